#pragma once

#include <QStringList>

namespace kestrin {

class Session;

// What the store still lacks of a schema file after an upgrade: one line for each database,
// table or field it names that does not exist, with the line of the schema file. The upgrade
// itself passes over what it cannot do without a word; the command line reports it from this.
QStringList MissingFromStore(Session& session, const QString& schemaFile);

// The lines of a schema file that the upgrade cannot read, each as "line N: ..." saying what
// was expected there; empty lines are not counted.
QStringList MalformedSchemaLines(const QString& schemaFile);

} // namespace kestrin

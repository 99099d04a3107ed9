#pragma once

#include <QString>

namespace kestrin {

class Session;

// Brings the store up to the schema file: creates missing databases, tables and fields, never
// removes or changes anything. A missing file, or a line that cannot be carried out, is passed
// over without a word, so a damaged file can never stop the start.
void UpgradeSchema(Session& session, const QString& schemaFile);

// The schema file of a working folder, "KESTRIN.DBT", found without regard to case.
QString schemaFilePath(const QString& workDir);

} // namespace kestrin

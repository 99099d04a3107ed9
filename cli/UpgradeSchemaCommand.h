#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace kestrin {

// kestrin upgrade-schema [--schema FILE]: creates what the store lacks of the schema file. A
// working folder without "KESTRIN.DBT" uses the one the package installs; a malformed line is
// named with its number and what was expected; what could not be created is named too.
int RunUpgradeSchemaCommand(const QCommandLineParser& parser, const QString& workDir,
                            QTextStream& out, QTextStream& err);

} // namespace kestrin

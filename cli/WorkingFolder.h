#pragma once

#include <QString>

namespace kestrin {

// The hotel-wide working folder, so that the desktop entry, the service and every command of a
// machine work on the same hotel without naming it: the first of
// 1. the --workdir option,
// 2. the environment variable KESTRIN_WORKDIR,
// 3. the key WorkDir of the configuration file "/etc/kestrin/kestrin.conf" (the environment
//    variable KESTRIN_CONF names another file, for tests and unusual installations),
// 4. the current folder.
QString ChooseWorkingFolder(const QString& workDirOption);

// The configuration file read for the working folder.
QString WorkingFolderConfFile();

} // namespace kestrin

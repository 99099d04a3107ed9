#pragma once

#include <QString>
#include <QStringList>

namespace kestrin {

// What Kestrin creates holds guests' personal data and the account password, so it is never
// readable by other users: the process's umask becomes 0007 (files and folders stay open to the
// owner and the group: in the hotel's folder, the reception staff's group). Called first thing.
void KeepNewFilesPrivate();

// Files of Kestrin's in the working folder that an earlier Kestrin (or a copy) left open to
// other users are closed to them. Returns a warning for each file that cannot be closed and one
// when the working folder itself is open to other users (its files can be listed), naming it.
QStringList MakeWorkingFolderPrivate(const QString& workDir);

} // namespace kestrin

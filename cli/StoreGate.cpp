#include "cli/StoreGate.h"

#include "cli/CommandLine.h"
#include "context/StoreConfigFile.h"
#include "store/StoreMarker.h"

#include <QDir>
#include <QFileInfo>

namespace kestrin {

StoreGate CheckStoreBeforeUse(const QString& workDir, bool mayCreate)
{
    StoreGate gate;
    // A server's store is looked after on the server.
    if (storeConfigFor(workDir).backend != StoreConfig::Backend::Sqlite)
        return gate;
    const StoreFileState state = InspectStoreFile(workDir);
    gate.warning = state.warning;
    if (!state.problem.isEmpty()) {
        gate.status = ExitStore;
        gate.problem = state.problem;
    } else if (!state.exists && !mayCreate) {
        gate.status = ExitStore;
        gate.problem = QStringLiteral("There is no store in %1: it is not a hotel's working "
                                      "folder (the window, \"kestrin download\" or \"kestrin "
                                      "upgrade-schema\" make one)")
                           .arg(QDir::toNativeSeparators(QFileInfo(workDir).absoluteFilePath()));
    }
    return gate;
}

} // namespace kestrin

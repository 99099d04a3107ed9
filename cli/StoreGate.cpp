/*
 * Decides whether the working folder's store may be opened, checking a Postgres store on the
 * server and any other store as a file in the folder. The gate is returned with status 0 to go on,
 * or with ExitStore and a problem for the staff. Only the file store can add a warning.
 */
#include "cli/StoreGate.h"

#include "cli/CommandLine.h"
#include "context/StoreConfigFile.h"
#include "store/ServerStoreState.h"
#include "store/StoreMarker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreGate)
};

} // namespace

StoreGate CheckStoreBeforeUse(const QString& workDir, bool mayCreate)
{
    StoreGate gate;
    const StoreConfig config = storeConfigFor(workDir);
    if (config.backend == StoreConfig::Backend::Postgres) {
        const ServerStoreState state = InspectServerStore(workDir, config.connection);
        // A problem found by the inspection comes before a missing store, whatever mayCreate is.
        if (!state.problem.isEmpty()) {
            gate.status = ExitStore;
            gate.problem = state.problem;
        } else if (state.reached && !state.hasStore && !mayCreate) {
            gate.status = ExitStore;
            gate.problem = Texts::tr("Nel database %1 non c'è un archivio di Kestrin: questa "
                                     "cartella non è quella di un albergo (la finestra, \"kestrin "
                                     "download\" o \"kestrin upgrade-schema\" ne creano uno)")
                               .arg(state.database);
        }
        // A server that cannot be reached is the command's own failure, not a lost store.
        return gate;
    }
    const StoreFileState state = InspectStoreFile(workDir);
    // The warning is copied even when a problem stops the command, so the caller can show both.
    gate.warning = state.warning;
    if (!state.problem.isEmpty()) {
        gate.status = ExitStore;
        gate.problem = state.problem;
    } else if (!state.exists && !mayCreate) {
        gate.status = ExitStore;
        gate.problem = Texts::tr("Nella cartella %1 non c'è un archivio: non è la cartella di "
                                 "lavoro di un albergo (la finestra, \"kestrin download\" o "
                                 "\"kestrin upgrade-schema\" ne creano uno)")
                           .arg(QDir::toNativeSeparators(QFileInfo(workDir).absoluteFilePath()));
    }
    return gate;
}

} // namespace kestrin

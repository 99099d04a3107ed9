/*
 * Sets up, once per process, the application object and a temporary working folder whose store is
 * brought to the schema, which every fuzz input then shares.
 */
#include "FuzzStore.h"

#include "store/SchemaUpgrade.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace kestrin::fuzz {

namespace {

QTemporaryDir& folder()
{
    // A function-local static, so the folder is made on first use, keeps one path for every input
    // and is removed only when the process ends.
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QString fuzzWorkDir()
{
    return folder().path();
}

const StoreConfig& fuzzStore()
{
    // The lambda runs only on the first call; later calls return the same config.
    static const StoreConfig config = [] {
        // Static because QCoreApplication keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "kestrin-fuzz";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        StoreConfig made;
        made.workDir = fuzzWorkDir();
        Session session(made);
        UpgradeSchema(session, QStringLiteral(":/schema/KESTRIN.DBT"));
        return made;
    }();
    return config;
}

} // namespace kestrin::fuzz

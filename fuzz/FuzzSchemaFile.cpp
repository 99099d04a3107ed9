// Any bytes as a schema file, applied to a store whose unit of work is then undone.
#include "FuzzStore.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>

using namespace kestrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StoreConfig& config = fuzz::fuzzStore();
    const QString file = QDir(fuzz::fuzzWorkDir()).filePath(QStringLiteral("FUZZ.DBT"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        out.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Session session(config);
    Transaction unit(session);
    UpgradeSchema(session, file);
    unit.rollback();
    return 0;
}

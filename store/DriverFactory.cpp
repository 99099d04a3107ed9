#include "store/DriverFactory.h"

#include "store/SqliteDriver.h"
#include "store/StoreError.h"

namespace kestrin {

std::unique_ptr<StoreDriver> makeStoreDriver(const StoreConfig& config)
{
    switch (config.backend) {
    case StoreConfig::Backend::Sqlite:
        return std::make_unique<SqliteDriver>(config.workDir, config.lockTimeoutSeconds);
    case StoreConfig::Backend::Postgres:
        break;
    }
    throw StoreError(QStringLiteral("The PostgreSQL backend is not available in this build"));
}

} // namespace kestrin

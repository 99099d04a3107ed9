/*
 * Picks the store driver for the configured backend, giving both drivers the work directory and
 * lock timeout; a backend value matching no case yields null.
 */
#include "store/DriverFactory.h"

#include "store/PostgresDriver.h"
#include "store/SqliteDriver.h"

namespace kestrin {

std::unique_ptr<StoreDriver> makeStoreDriver(const StoreConfig& config)
{
    switch (config.backend) {
    case StoreConfig::Backend::Sqlite:
        return std::make_unique<SqliteDriver>(config.workDir, config.lockTimeoutSeconds);
    case StoreConfig::Backend::Postgres:
        return std::make_unique<PostgresDriver>(config.connection, config.lockTimeoutSeconds,
                                                config.workDir);
    }
    return nullptr;
}

} // namespace kestrin

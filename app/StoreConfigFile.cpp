/*
 * Builds a folder's store configuration from its Kestrin.ini, read afresh on each call.
 */
#include "app/StoreConfigFile.h"

#include "app/KestrinIni.h"

namespace kestrin {

StoreConfig storeConfigFor(const QString& workDir)
{
    return KestrinIni::read(workDir).storeConfig(workDir);
}

} // namespace kestrin

/*
 * Derives the working folder's store configuration from its Kestrin.ini, read afresh at every
 * call.
 */
#include "context/StoreConfigFile.h"

#include "context/KestrinIni.h"

namespace kestrin {

StoreConfig storeConfigFor(const QString& workDir)
{
    return KestrinIni::read(workDir).storeConfig(workDir);
}

} // namespace kestrin

/*
 * Declares the factory building a store driver from its configuration.
 */
#pragma once

#include "store/StoreConfig.h"
#include "store/StoreDriver.h"

#include <memory>

namespace kestrin {

std::unique_ptr<StoreDriver> makeStoreDriver(const StoreConfig& config);

} // namespace kestrin

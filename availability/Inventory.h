#pragma once

#include <QString>

namespace kestrin {

struct KestrinContext;

// The two inventory requests, for yesterday and today, posted to the service address of the
// settings. The answer is only shown (through the context's observer and LastResponse).
QString ViewInventory(KestrinContext& context);
QString ModifyInventory(KestrinContext& context);

} // namespace kestrin

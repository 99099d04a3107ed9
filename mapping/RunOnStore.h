#pragma once

#include <QString>
#include <functional>

namespace kestrin {

class Session;
class StaffQuestions;
struct StoreConfig;

// Runs a piece of a window's work in one unit of work on the store. A store that cannot be
// opened, read or written is told to the staff under the window's title instead of ending the
// program; returns whether the work was done.
bool RunOnStore(const StoreConfig& config, StaffQuestions& questions, const QString& title,
                const std::function<void(Session&)>& work);

} // namespace kestrin

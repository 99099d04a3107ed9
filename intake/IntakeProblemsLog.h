#pragma once

#include <QString>

namespace kestrin {

struct IntakeSummary;
struct KestrinContext;

// Writes into the activity log what an intake could not take as it came: every reservation not
// read, with its reason (one without an identifier by its answer file and place in it, and the
// digest of its content that recognises it again), and the rooms beyond the fifth that must be
// entered by hand. An entry already in the log for the same reservation and reason is not
// written again, however often the reservation arrives.
void LogIntakeProblems(KestrinContext& context, const IntakeSummary& intake,
                       const QString& answerFile);

} // namespace kestrin

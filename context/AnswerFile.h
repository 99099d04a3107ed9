#pragma once

#include <QString>

namespace kestrin {

struct KestrinContext;

// Keeps the last answer in a file of the working folder, followed by CR LF ("Prenotazioni.xml"
// for the room list and the confirmation). When it cannot be written the staff are told,
// naming the file. Returns whether it was kept.
bool KeepLastAnswer(KestrinContext& context, const QString& fileName);

} // namespace kestrin

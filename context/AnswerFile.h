#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

namespace kestrin {

struct KestrinContext;

// Keeps the last answer in a file of the working folder, followed by CR LF ("Prenotazioni.xml"
// for the room list and the confirmation). When it cannot be written the staff are told,
// naming the file. Returns whether it was kept.
bool KeepLastAnswer(KestrinContext& context, const QString& fileName);

// Where an answer was kept, or what stopped it (the system's words).
struct KeptAnswer
{
    QString path;
    QString problem;
};

// Writes the answer and a CR LF into a file of its own, named by `name(copy)` (a name relative
// to the working folder): a name already taken (an answer in the same second, by this or
// another workstation) is never overwritten; the next free copy number is taken instead. The
// file's folder is made when missing.
KeptAnswer KeepAnswerInNewFile(KestrinContext& context, const std::function<QString(int)>& name,
                               const QByteArray& answer);

// The file of an AlpineBits answer: "AlpineBits/Risposta" + yyyyMMddHHmmss + "-" + the action
// (its ":" written "-") + ".xml"; copies 2, 3, ... of the same second end in "-2.xml", ...; the
// first part of an answer too large to read whole is kept as "-troncata" before those.
QString AlpineBitsAnswerFileName(const QDateTime& when, const QString& action, int copy = 1,
                                 bool firstPartOnly = false);

} // namespace kestrin

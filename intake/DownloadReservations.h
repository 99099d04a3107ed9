#pragma once

#include "intake/ParseReservations.h"

#include <QString>

namespace kestrin {

struct KestrinContext;

// What one download run did.
struct DownloadSummary
{
    bool started = false; // false: another run was still going on, nothing was done
    QString answerFile;   // where the answer was kept
    bool answerKept = false;
    QString exchangeError; // the "Error: ..." text of a failed exchange
    IntakeSummary intake;
};

// Asks the booking engine for the reservations of the day before and the day (today, or the
// manual download date of the context), keeps the answer in "Velmora/Risposta" + yyyyMMddHHmm
// + ".txt", and stores the reservations it holds. Problems are told to the staff; nothing that
// arrived is lost: an answer that cannot be kept in its file is still stored.
DownloadSummary DownloadReservations(KestrinContext& context);

// The answer file of a moment, relative to the working folder.
QString ResponseFileName(const QDateTime& when);

} // namespace kestrin

#pragma once

#include <QString>

namespace kestrin {

// Printing is the hotel program's: Kestrin writes the job file "Stampa2.pss" naming a report
// definition and starts the print program without waiting for it.
struct PrintOutcome
{
    enum class Result
    {
        Started,
        NoLayout,
        RefusedValue, // a value holds a line break or a control: nothing written or started
        JobFileFailed,
        ProgramFailed
    };
    Result result = Result::Started;
    QString message; // for the staff when something failed
};

// The reservation archive ("ArchPreno.st2").
PrintOutcome PrintArchive(const QString& workDir, const QString& printProgram);
// The card of one reservation ("WBSchPreno.st2" and its number); nothing is written or started
// when the working folder has no "WBSchPreno.st2" (the message says so).
PrintOutcome PrintReservationCard(const QString& workDir, const QString& printProgram,
                                  const QString& reservationId);

} // namespace kestrin

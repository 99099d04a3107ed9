#pragma once

#include "support/TextScannerAnswer.h"
#include "web/ReservationLookups.h"

#include <optional>

namespace kestrin::test {

// The reservations of an answer as the intake found them before it read answers as XML: by
// searching the answer's text (TextScannerAnswer), with the rules the XML reader keeps. Kept to
// prove that the reader stores, from every answer the booking engine writes, what this scanner
// stored. Where the intake mends what the scanner got wrong (a room type without a count is one
// room) the mend is applied here too; the places the scanner never read (the guest's and the
// company's profiles, the standard's fallbacks) it reads as it always did.
class TextScannerSource : public ReservationSource
{
public:
    explicit TextScannerSource(const QString& answer);

    const ReservationLookups* next() override;
    bool finish() override { return m_problem.isEmpty(); }
    QString problem() const override { return m_problem; }
    QString engineError() const override { return QString(); }

private:
    class Reservation;
    TextScannerAnswer m_answer;
    QString m_problem;
    qsizetype m_n = 0;
    std::shared_ptr<Reservation> m_current;
};

} // namespace kestrin::test

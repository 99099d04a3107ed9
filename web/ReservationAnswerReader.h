#pragma once

#include "base/XmlElementReader.h"
#include "web/ReservationElements.h"

#include <optional>

namespace kestrin {

// The reservations of a reservation answer, one HotelReservation element after another, read
// in one pass over the answer, which is checked for well-formedness on the way. An answer the
// engine sends with an Errors element holds its own error instead.
class ReservationAnswerReader : public ReservationSource
{
public:
    explicit ReservationAnswerReader(const QByteArray& answer) : m_reader(answer) {}
    explicit ReservationAnswerReader(const QString& answer) : m_reader(answer) {}

    const ReservationLookups* next() override { return nextReservation(); }
    // The same, as the elements of the reservation.
    const ReservationElements* nextReservation();
    bool finish() override { return m_reader.finish(); }
    // A fault inside a reservation names it: its number in the answer and its identifier when
    // one was read before the fault.
    QString problem() const override;
    // The engine's errors, one per Error element ("code: text"), joined by "; ".
    QString engineError() const override { return m_engineError; }

private:
    XmlElementReader m_reader;
    std::optional<ReservationElements> m_current;
    qsizetype m_count = 0;
    QString m_engineError;
    QString m_brokenReservation; // which reservation the fault lies in; empty: none
};

} // namespace kestrin

#pragma once

#include "web/ReservationAnswer.h"

#include <QString>

namespace kestrin {

// The values of reservation n of an answer as the intake takes them: found by the answer's
// look-ups, with entities and character references turned into the characters they stand for,
// and numbers checked to fit where they go. A value that cannot be taken throws
// UnreadableValue, so that the reservation is skipped instead of stored wrong.
class ReservationValues
{
public:
    ReservationValues(const ReservationAnswer& answer, qsizetype n) : m_answer(answer), m_n(n) {}

    const ReservationAnswer& answer() const { return m_answer; }
    qsizetype number() const { return m_n; }

    // GetReservationTag / GetReservationTagAt, unescaped; " " for nothing.
    QString value(const QString& tag, const QString& attr = {}) const;
    QString valueAt(qsizetype m, const QString& tag, const QString& attr) const;

    // NumberOfUnit of the m-th RoomType element: a count that does not fit a whole number
    // throws.
    double units(qsizetype m) const;
    // Count of the reservation's first GuestCount: a count that does not fit an amount throws.
    double guests() const;

private:
    const ReservationAnswer& m_answer;
    qsizetype m_n;
};

// A price as the store keeps it (FormatAmount mode 5: digits and a decimal comma; "0" for a
// price that is absent). A price that is there but holds no digit or does not read as one
// amount throws UnreadableValue: stored as 0 it would be charged as a free night.
QString StoredPrice(const QString& value);

} // namespace kestrin

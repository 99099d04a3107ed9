#pragma once

#include "web/ReservationLookups.h"

#include <QString>

namespace kestrin {

// The values of one reservation of an answer as the intake takes them, with numbers checked to
// fit where they go: a value that cannot be taken throws UnreadableValue, so that the
// reservation is not stored wrong. Where the engine's own place for a value holds nothing, the
// place the OTA standard gives it is read; the engine's place always wins.
class ReservationValues
{
public:
    explicit ReservationValues(const ReservationLookups& lookups) : m_lookups(lookups) {}

    const ReservationLookups& lookups() const { return m_lookups; }

    // GetReservationTag / GetReservationTagAt; " " for nothing.
    QString value(const QString& tag, const QString& attr = {}) const
    {
        return m_lookups.GetReservationTag(tag, attr);
    }
    QString valueAt(qsizetype m, const QString& tag, const QString& attr) const
    {
        return m_lookups.GetReservationTagAt(m, tag, attr);
    }
    // A value of the guest's profile (ResGuest ... Customer).
    QString guestValue(const QString& tag, const QString& attr = {}) const;

    QString created() const;
    // "Cancelled" for a UniqueID of Type 15 when neither ResStatus is given.
    QString status() const;
    QString country() const;
    QString agency() const;

    // NumberOfUnit of the m-th RoomType element; a room type without one is one room. A count
    // that does not fit a whole number throws.
    double units(qsizetype m) const;
    // The guests of the room of the m-th RoomType element: a count that does not fit an amount
    // throws.
    double guests(qsizetype m) const;

private:
    const ReservationLookups& m_lookups;
};

// A price as the store keeps it (FormatAmount mode 5: digits and a decimal comma; "0" for a
// price that is absent). A price that is there but holds no digit or does not read as one
// amount throws UnreadableValue: stored as 0 it would be charged as a free night.
QString StoredPrice(const QString& value);

} // namespace kestrin

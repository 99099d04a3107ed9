#pragma once

#include "web/ReservationAnswerReader.h"
#include "web/ReservationLookups.h"

#include <optional>

namespace kestrin {

// One guest request of an AlpineBits answer, looked up as the intake looks up a Velmora
// reservation. The standard puts some values elsewhere, and these look-ups answer with them:
// - each RoomStay is one room, with its own TimeSpan, GuestCounts, RatePlan and Total;
// - the reservation's total is the sum of its rooms' totals;
// - the messages carry no price per night: a room's Total is spread over its nights, whole
//   cents each, the cents left over going to the last night;
// - a room's guests are the sum of its GuestCount counts (adults and children alike);
// - a quote request gives a window instead of a stay: its arrival is the window's earliest
//   date and its departure that date plus the Duration's nights (one night without one).
// A room-type code longer than the books' room types is a reason to refuse the reservation.
class AlpineBitsReservation : public ReservationLookups
{
public:
    explicit AlpineBitsReservation(const ReservationElements& elements) : m_inner(elements) {}

    QString GetReservationTag(const QString& tag, const QString& attr) const override;
    QString GetReservationTagAt(qsizetype m, const QString& tag,
                                const QString& attr) const override;
    QString GetReservationTagIn(const QStringList& path, const QString& tag,
                                const QString& attr) const override
    {
        return m_inner.GetReservationTagIn(path, tag, attr);
    }
    QString OwnAttribute(const QString& tag, const QString& attr) const override
    {
        return m_inner.OwnAttribute(tag, attr);
    }
    bool RoomTypeLacksUnits(qsizetype m) const override { return m_inner.RoomTypeLacksUnits(m); }
    QList<qsizetype> UnreadableRoomStays() const override;
    QList<NightPrice> RoomStayNights(qsizetype m) const override;
    QString Fingerprint() const override { return m_inner.Fingerprint(); }
    QString RoomGuests(qsizetype m) const override;
    QString RefusalReason() const override;

private:
    const XmlElements& elements() const { return m_inner.elements(); }
    // The RoomStay elements, in order.
    QList<qsizetype> roomStays() const;
    // The RoomStay of the m-th RoomType element, or -1.
    qsizetype stayOfRoomType(qsizetype m) const;
    // An attribute of the first element named `name` inside the stay; null when none has it.
    const QString* inStay(qsizetype stay, QStringView name, QStringView attr) const;
    // The arrival ("Start") or departure ("End") of a stay, as the answer writes dates.
    QString stayDate(qsizetype stay, const QString& which) const;

    const ReservationElements& m_inner;
};

// The guest requests of an AlpineBits answer (OTA_ResRetrieveRS), one after another.
class AlpineBitsAnswerReader : public ReservationSource
{
public:
    explicit AlpineBitsAnswerReader(const QByteArray& answer) : m_reader(answer) {}
    explicit AlpineBitsAnswerReader(const QString& answer) : m_reader(answer) {}

    const ReservationLookups* next() override;
    bool finish() override { return m_reader.finish(); }
    QString problem() const override { return m_reader.problem(); }
    QString engineError() const override { return m_reader.engineError(); }

private:
    ReservationAnswerReader m_reader;
    std::optional<AlpineBitsReservation> m_current;
};

} // namespace kestrin

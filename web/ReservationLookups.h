#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kestrin {

// One night of a room as the booking engine priced it.
struct NightPrice
{
    QString day;      // YYYYMMDD
    QString price;    // AmountAfterTax of the night's room rate; " " when none
    QString ratePlan; // RatePlanCode of that room rate; " " when none
};

// The look-ups the intake makes in one reservation of an answer. Every value comes as the
// reservation means it (references resolved), trimmed of blanks (U+0020), and a single blank
// " " stands for an absent element, an empty element and an empty attribute alike.
//
// A tag names an element: exactly when it ends in a blank or ">" ("RoomType ", "RoomRates>") or
// when no attribute is asked; otherwise by the beginning of its name ("HotelReservation" finds
// HotelReservationID). The reservation's own element is never found. An attribute is named as
// the engine writes it, blanks and "=" included ("ID ="), and is taken from the first element
// at or after the one found that carries it. Without an attribute, the value is the element's
// text.
class ReservationLookups
{
public:
    virtual ~ReservationLookups() = default;

    // The first element of the reservation that tag names.
    virtual QString GetReservationTag(const QString& tag, const QString& attr) const = 0;
    // The m-th (from 1) element that tag names, counting only elements before the first one
    // after the reservation's own whose name begins with "HotelReservation".
    virtual QString GetReservationTagAt(qsizetype m, const QString& tag,
                                        const QString& attr) const = 0;
    // As GetReservationTag, inside the first element reached by path (each name an element
    // inside the one before, e.g. ResGuest, Customer); in the whole reservation when the
    // reservation has no such element.
    virtual QString GetReservationTagIn(const QStringList& path, const QString& tag,
                                        const QString& attr) const = 0;
    // The attribute attr of the first element named exactly tag, only if that element carries
    // it; of the reservation's own element when tag is empty. " " otherwise.
    virtual QString OwnAttribute(const QString& tag, const QString& attr) const = 0;
    // Whether there is an m-th RoomType element (counted as GetReservationTagAt does) and it
    // carries no NumberOfUnit of its own.
    virtual bool RoomTypeLacksUnits(qsizetype m) const = 0;
    // The room stays (from 1) whose room type cannot be read: no RoomType element, or one
    // without a RoomTypeCode of its own.
    virtual QList<qsizetype> UnreadableRoomStays() const = 0;
    // The nights of the room stay that holds the m-th RoomType element, each with the price
    // and the rate plan of its own room rate: one per night from the stay's TimeSpan Start up
    // to (not including) its End; a night repeated, outside the stay or up to 1 January 2016
    // left out. Empty when there is no m-th RoomType element or it lies in no RoomStay.
    virtual QList<NightPrice> RoomStayNights(qsizetype m) const = 0;
    // A digest (hex) of the reservation's whole content: the same each time the same
    // reservation arrives, whatever its place in the answer; another when anything in it
    // differs. It recognises a reservation that has no identifier.
    virtual QString Fingerprint() const = 0;

    // The guests of the room of the m-th RoomType element, as a Count: the engine gives one
    // count for the whole reservation, its first GuestCount's.
    virtual QString RoomGuests(qsizetype m) const
    {
        Q_UNUSED(m);
        return GetReservationTag(QStringLiteral("GuestCount "), QStringLiteral("Count"));
    }
    // Why the reservation, although it reads whole, cannot go into the books as it stands;
    // empty when it can.
    virtual QString RefusalReason() const { return {}; }
};

} // namespace kestrin

namespace kestrin {

// The reservations of one answer, read in order.
class ReservationSource
{
public:
    virtual ~ReservationSource() = default;

    // The next reservation, valid until the next call; null at the end of the answer, at an
    // error, or at the engine's own error report.
    virtual const ReservationLookups* next() = 0;
    // Reads the rest of the answer: false when it is not one whole, well-formed document.
    virtual bool finish() = 0;
    // Why the answer is not well-formed; empty while it is.
    virtual QString problem() const = 0;
    // What the engine reported instead of reservations ("code: text"); empty when nothing.
    virtual QString engineError() const = 0;
};

} // namespace kestrin

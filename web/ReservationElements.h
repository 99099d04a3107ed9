#pragma once

#include "base/XmlElements.h"
#include "web/ReservationLookups.h"

namespace kestrin {

// The look-ups of one HotelReservation element of an answer, on its elements, attributes and
// texts: whatever prefix, quoting, spacing, line breaks, CDATA or comments the answer uses, the
// same document gives the same values.
class ReservationElements : public ReservationLookups
{
public:
    explicit ReservationElements(XmlElements elements) : m_elements(std::move(elements)) {}

    const XmlElements& elements() const { return m_elements; }
    // The elements, taken away to be read over by the next reservation.
    XmlElements takeElements() { return std::move(m_elements); }

    QString GetReservationTag(const QString& tag, const QString& attr) const override;
    QString GetReservationTagAt(qsizetype m, const QString& tag,
                                const QString& attr) const override;
    QString GetReservationTagIn(const QStringList& path, const QString& tag,
                                const QString& attr) const override;
    QString OwnAttribute(const QString& tag, const QString& attr) const override;
    bool RoomTypeLacksUnits(qsizetype m) const override;
    QList<qsizetype> UnreadableRoomStays() const override;
    QList<NightPrice> RoomStayNights(qsizetype m) const override;
    QString Fingerprint() const override;

private:
    struct Search
    {
        QString name;
        bool exact = true;
        QString attr; // the attribute's name; empty: the element's text
    };
    static Search searchOf(const QString& tag, const QString& attr);
    static Search madeSearch(const QString& tag, const QString& attr);
    static bool matches(const XmlElements::Element& element, const Search& search);
    // The first element in [from, to) the search names, or -1.
    qsizetype find(const Search& search, qsizetype from, qsizetype to) const;
    // The m-th element the search names before the stop, or -1.
    qsizetype findAt(const Search& search, qsizetype m) const;
    qsizetype stop() const;
    // The elements the search names before the stop, in order: the intake asks for the k-th
    // RoomType or RoomRates many times per reservation.
    const QList<qsizetype>& positions(const Search& search) const;
    // The value of the search at element i: its text, or the attribute of the first element
    // in [i, to) that carries it.
    QString valueAt(qsizetype i, const QString& attr, qsizetype to) const;

    XmlElements m_elements;
    mutable qsizetype m_stop = -2; // found once: -2 not yet
    struct Found
    {
        QString name;
        bool exact;
        QList<qsizetype> at;
    };
    mutable QList<Found> m_found; // by search; a reservation asks for a few
    // The path GetReservationTagIn was last asked for (held, so that the same list is known by
    // its data) and the element it reaches, or -1.
    mutable QStringList m_scopePath;
    mutable qsizetype m_scope = -1;
};

} // namespace kestrin

#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <array>

namespace kestrin::test {

// A reservation answer with the start of every reservation found once, so that each look-up
// reads only the reservation it asks about. Reservations are numbered from 1 in the order of
// their "HotelReservation " texts (the trailing blank leaves out "HotelReservations",
// "HotelReservationID" and the closing tags). Reservation n runs from its own
// "HotelReservation " up to the next one, or to the end of the answer.
//
// The look-ups never see a later reservation: an element that reservation n lacks gives " ",
// not the value of the next guest's booking. Every result is trimmed of blanks, and a single
// blank " " stands for an absent element, an empty element and an empty attribute alike.
class TextScannerAnswer
{
public:
    explicit TextScannerAnswer(QString answer);

    const QString& text() const { return m_text; }
    qsizetype reservationCount() const { return m_starts.size(); }
    // The text of reservation n, from its own "HotelReservation " up to the next one (or the
    // end of the answer); empty when there is no reservation n.
    QStringView reservationText(qsizetype n) const;

    // The first start tag of reservation n that begins with "<" + tag, after the reservation's
    // own "HotelReservation " text, and then:
    //  - attr empty: the text between "<" + tag + ">" and the next "<";
    //  - attr given: the double-quoted value after the first occurrence of attr that follows.
    // attr is matched literally, blank and "=" included as the answer writes them ("ID =").
    // Because the search starts after the reservation's own start tag, the tag
    // "HotelReservation" takes the next start tag that begins with it ("HotelReservationIDs",
    // "HotelReservationID"), where the creation time and the status are.
    QString GetReservationTag(qsizetype n, const QString& tag, const QString& attr) const;

    // As GetReservationTag, with the m-th such start tag of reservation n. The search ends at
    // the first "HotelReservation" text after the reservation's own (also inside
    // "HotelReservationID" or a closing tag): an element met after it counts as absent.
    QString GetReservationTagAt(qsizetype n, qsizetype m, const QString& tag,
                                const QString& attr) const;

private:
    struct Span
    {
        qsizetype from =
            0; // first position searched: just after the "H" of the reservation's own text
        qsizetype end = 0; // start of the next reservation, or the end of the answer
    };
    bool findReservation(qsizetype n, Span& span) const;
    qsizetype lastSearchStart(qsizetype searchLength, qsizetype attrLength, const Span& span) const;
    QString valueAfter(qsizetype found, qsizetype searchLength, const QString& attr,
                       const Span& span) const;
    // Where reservation n's stop text lies (-1: nowhere); asked for every room it has.
    qsizetype stopOf(qsizetype n, const Span& span) const;
    // The first place of search ("<" and a tag) in [from, to), to within reservation n's span.
    qsizetype findTag(qsizetype n, const Span& span, QStringView search, qsizetype from,
                      qsizetype to) const;

    QString m_text;
    QList<qsizetype> m_starts;
    mutable qsizetype m_stopReservation = 0; // the reservation whose stop m_stop is
    mutable qsizetype m_stop = -1;
    // Every "<" of one reservation, grouped by the two characters after it, each group in text
    // order: a tag is looked for only where it could begin. A reservation's values are read one
    // after another, so one is kept.
    static constexpr int TagGroups = 256;
    static int tagGroup(QChar first, QChar second)
    {
        return (first.unicode() * 31 + second.unicode()) & (TagGroups - 1);
    }
    void groupTagStarts(qsizetype n, const Span& span) const;
    mutable qsizetype m_taggedReservation = 0;
    mutable QList<qsizetype> m_tagStarts;
    mutable std::array<qsizetype, TagGroups + 1> m_tagGroupStart{};
};

// The same look-ups on a text of its own. Each call finds the reservations anew: code that
// reads many values from one answer builds a TextScannerAnswer once instead.
QString GetReservationTag(qsizetype n, const QString& text, const QString& tag,
                          const QString& attr);
QString GetReservationTagAt(qsizetype n, const QString& text, qsizetype m, const QString& tag,
                            const QString& attr);

} // namespace kestrin::test

/*
 * Turns two versions of a reservation row into lines the staff can read. Dates are shown as
 * day/month/year and quantities with a decimal comma. Each pair of values is compared after
 * trimming, so padding alone never counts as a change. ReservationChanges builds every line
 * through one comparing lambda, in a fixed order: arrival, departure, then each of the five rooms'
 * type, count and guests, then the total.
 */
#include "books/ReservationChanges.h"

#include "store/FieldNames.h"
#include "store/Record.h"

#include <QDate>
#include <QStringList>

namespace kestrin {

namespace {

QString staffDate(const QString& booksDate)
{
    // A books date that does not parse as yyyyMMdd is passed on unchanged, so an empty or
    // malformed date still compares as plain text. For example, 20300110 becomes 10/01/2030.
    const QDate date = QDate::fromString(booksDate, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : booksDate;
}

// A number as the staff read it: "2", "2,5".
QString staffNumber(double value)
{
    // Twelve significant digits in 'g' form drop trailing zeros before the point is swapped for a
    // comma: 2.0 gives "2" and 2.5 gives "2,5".
    return QString::number(value, 'g', 12).replace(u'.', u',');
}

} // namespace

QString ReservationChanges(const Record& before, const Record& after)
{
    QStringList lines;
    const auto compare = [&](const QString& label, const QString& old, const QString& now) {
        // Both sides are trimmed before they are compared and printed, and an empty side is shown
        // as "-". A room type that appears only in the new version reads "Tipo camera 2: - → "
        // followed by the new type.
        if (old.trimmed() != now.trimmed())
            lines.append(QStringLiteral("%1: %2 → %3")
                             .arg(label,
                                  old.trimmed().isEmpty() ? QStringLiteral("-") : old.trimmed(),
                                  now.trimmed().isEmpty() ? QStringLiteral("-") : now.trimmed()));
    };
    compare(QStringLiteral("Arrivo"), staffDate(before.text(fields::DataFrom)),
            staffDate(after.text(fields::DataFrom)));
    compare(QStringLiteral("Partenza"), staffDate(before.text(fields::DataTo)),
            staffDate(after.text(fields::DataTo)));
    // Only rooms 1 to 5 are compared. Room k is read from Room k for the type, Room k_Q for the
    // count and Room k_QP for the guests.
    for (int k = 1; k <= 5; ++k) {
        const QString room = QStringLiteral("Room%1").arg(k);
        compare(QStringLiteral("Tipo camera %1").arg(k), before.text(room), after.text(room));
        const QString quantity = room + QStringLiteral("_Q");
        compare(QStringLiteral("Camere %1").arg(k), staffNumber(before.number(quantity)),
                staffNumber(after.number(quantity)));
        const QString guests = room + QStringLiteral("_QP");
        compare(QStringLiteral("Ospiti camera %1").arg(k), staffNumber(before.number(guests)),
                staffNumber(after.number(guests)));
    }
    // The total is compared as stored text, with no number formatting, under the label held in
    // fields::Totale.
    compare(fields::Totale, before.text(fields::Amount), after.text(fields::Amount));
    return lines.join(u'\n');
}

} // namespace kestrin

/*
 * Gathers what the staff's detail view shows about one web reservation and renders it as plain
 * text. ReadWebReservationDetails finds the Reservations row, takes its state through
 * ReadWebReservation, then adds the night count, the row's room slots, the nightly prices and the
 * activity history; WebReservationDetailsText turns that struct into lines.
 */
#include "books/WebReservationDetails.h"

#include "base/Money.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <algorithm>

namespace kestrin {

namespace {

const QString StaffDateForm = QStringLiteral("dd/MM/yyyy");

// Every dot in Money's short string becomes a comma, so an amount written as 120.50 shows as
// 120,50.
QString commaAmount(const Money& amount)
{
    return amount.toShortString().replace(u'.', u',');
}

QList<WebReservationRoom> roomsOf(const Record& row)
{
    QList<WebReservationRoom> rooms;
    // The row has five fixed slots, Room1 to Room5, each with _D, _Q, _QP and _P fields; a slot
    // with a blank type is skipped, so the list holds up to five entries, with gaps dropped.
    for (int k = 1; k <= 5; ++k) {
        const QString room = QStringLiteral("Room%1").arg(k);
        const QString type = row.text(room).trimmed();
        if (type.isEmpty())
            continue;
        rooms.append({type, row.text(room + QStringLiteral("_D")).trimmed(),
                      QString::number(row.number(room + QStringLiteral("_Q")), 'g', 12),
                      commaAmount(row.money(room + QStringLiteral("_QP"))),
                      commaAmount(row.money(room + QStringLiteral("_P")))});
    }
    return rooms;
}

QList<WebReservationNight> pricesOf(Session& session, const QString& NPren)
{
    QList<WebReservationNight> nights;
    // Ordered by DayDate and filtered by NPren alone, not by hotel number.
    for (const Record& price : session.findAll(
             tables::ReservationsPrice, Criteria().eq(fields::NPren, NPren), {fields::DayDate}))
        nights.append({QDate::fromString(price.text(fields::DayDate), QStringLiteral("yyyyMMdd")),
                       price.text(fields::Room).trimmed(), price.text(fields::Price).trimmed(),
                       price.text(fields::RatePlan).trimmed()});
    return nights;
}

} // namespace

std::optional<WebReservationDetails> ReadWebReservationDetails(Session& session,
                                                               const QString& NPren)
{
    const auto row = session.findFirst(
        tables::Reservations,
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::NPren, NPren));
    if (!row)
        return std::nullopt;
    WebReservationDetails details;
    details.reservation = ReadWebReservation(session, *row);
    const WebReservation& r = details.reservation;
    // Counted only when both dates are valid, and clamped to 0 when the departure precedes the
    // arrival.
    if (r.arrival.isValid() && r.departure.isValid())
        details.nights = int(std::max<qint64>(0, r.arrival.daysTo(r.departure)));
    details.rooms = roomsOf(*row);
    details.prices = pricesOf(session, NPren);
    ActivityFilter filter;
    filter.NPren = NPren;
    details.history = ReadActivity(session, filter);
    return details;
}

QString WebReservationDetailsText(const WebReservationDetails& details)
{
    const WebReservation& r = details.reservation;
    QStringList lines;
    lines << QCoreApplication::translate("WebReservationDetails",
                                         "Prenotazione web %1 (ID motore %2)")
                 .arg(r.NPren.trimmed(), r.NPren1)
          << QCoreApplication::translate("WebReservationDetails", "Ospite: %1").arg(r.guest)
          << QCoreApplication::translate("WebReservationDetails", "Dal %1 al %2, notti: %3")
                 .arg(r.arrival.toString(StaffDateForm), r.departure.toString(StaffDateForm))
                 .arg(details.nights)
          << QCoreApplication::translate("WebReservationDetails", "Totale: %1").arg(r.total)
          << QCoreApplication::translate("WebReservationDetails", "Stato: %1").arg(r.stateText);
    if (!r.problem.isEmpty())
        lines
            << QCoreApplication::translate("WebReservationDetails", "Problema: %1").arg(r.problem);
    if (!r.changes.isEmpty())
        lines << QCoreApplication::translate("WebReservationDetails", "Modifiche:") << r.changes;
    lines << QString() << QCoreApplication::translate("WebReservationDetails", "Camere:");
    for (const WebReservationRoom& room : details.rooms)
        lines << QCoreApplication::translate("WebReservationDetails",
                                             "  %1 × %2 %3, ospiti %4, prezzo %5")
                     .arg(room.quantity, room.bookingRoomType, room.description, room.guests,
                          room.price);
    // The room numbers assigned in the books follow the rooms requested in the row.
    if (!r.rooms.isEmpty())
        lines << QCoreApplication::translate("WebReservationDetails", "  assegnate: %1")
                     .arg(r.rooms.join(QStringLiteral(", ")));
    lines << QString() << QCoreApplication::translate("WebReservationDetails", "Prezzi per notte:");
    for (const WebReservationNight& night : details.prices)
        lines << QStringLiteral("  %1 %2 %3 %4")
                     .arg(night.day.toString(StaffDateForm), night.bookingRoomType, night.price,
                          night.ratePlan);
    lines << QString() << QCoreApplication::translate("WebReservationDetails", "Storia:");
    for (const ActivityEntry& entry : details.history)
        lines << QStringLiteral("  %1 %2 %3: %4")
                     .arg(entry.at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), entry.host,
                          activity::kindLabel(entry.kind), entry.description);
    // The empty QString entries become blank separator lines between sections.
    return lines.join(u'\n');
}

} // namespace kestrin

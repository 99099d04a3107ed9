/*
 * Backs the window that maps booking-engine room types and rate plans to hotel arrangements and
 * charge items. It builds the text entries of the window's four choices, lays out the hotel's
 * RatesSet rows, and writes one mapping row. It also finds which entries match a listed line.
 * Entries and list lines are fixed-width text, so codes are read back by slicing them at the
 * widths used to build them.
 */
#include "mapping/RatesMapping.h"

#include "base/FormatAmount.h"
#include "base/NumericValue.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

Criteria ofHotel()
{
    return Criteria().eq(fields::NumeroHotel, tables::HotelNumber);
}

QStringList entries(const QList<Record>& rows, const QString& code, int width,
                    const QString& description)
{
    QStringList result;
    // The code is trimmed, then padded to the width; a code longer than the width is not cut, so
    // its description is pushed further right.
    for (const Record& row : rows)
        result.append(row.text(code).trimmed().leftJustified(width) + u' ' + row.text(description));
    return result;
}

std::optional<int> firstEntry(const QStringList& entries,
                              const std::function<bool(const QString&)>& matches)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (matches(entries[i]))
            return i;
    }
    return std::nullopt;
}

std::optional<int> firstByCode(const QStringList& entries, const QString& code, int width)
{
    // Both sides are trimmed, so padding never prevents a match; the first matching entry wins.
    const QString wanted = code.trimmed();
    return firstEntry(entries,
                      [&](const QString& entry) { return entry.left(width).trimmed() == wanted; });
}

double chargeCode(const QString& chargeEntry)
{
    // The first six characters of a charge entry hold its right-aligned code.
    return NumericValue(chargeEntry.left(6));
}

} // namespace

QStringList KestrinRoomEntries(Session& session)
{
    // Only level-1 room types of this hotel are listed, ordered by identifier, after a single
    // blank entry.
    const auto rows =
        session.findAll(tables::Rooms, ofHotel().eq(fields::RoomsLevel, 1), {fields::RoomsId});
    return QStringList{QStringLiteral(" ")} + entries(rows, fields::RoomsId, 20, fields::DesRooms);
}

QStringList KestrinRateEntries(Session& session)
{
    const auto rows = session.findAll(tables::Rates, ofHotel(), {fields::Sigla});
    // "DEFAULT" is always the first rate entry, ahead of the stored codes.
    return QStringList{QStringLiteral("DEFAULT")} +
           entries(rows, fields::Sigla, 50, fields::Description);
}

QStringList ArrangementEntries(Session& books)
{
    const auto rows = books.findAll(tables::NomiArrangiamenti, ofHotel(), {fields::Sigla});
    return entries(rows, fields::Sigla, 6, fields::Descrizione);
}

QStringList ChargeItemEntries(Session& books)
{
    const auto rows = books.findAll(tables::VociFattura,
                                    ofHotel().eq(QStringLiteral("Reparto"), QStringLiteral("ARR")),
                                    {fields::Codice});
    QStringList result;
    for (const Record& row : rows) {
        // The code is right-aligned in six characters so that chargeCode and ChoicesForRatesLine
        // can read it from left(6).
        result.append(row.text(fields::Codice).rightJustified(6) + u' ' +
                      row.text(fields::Descrizione));
    }
    return result;
}

ListColumns RatesListColumns()
{
    ListColumns columns;
    ResetListColumns(columns);
    // Each caption is marked with QT_TRANSLATE_NOOP and translated here at run time. No column
    // sets total, so the list has no summed column.
    const auto set = [&](int i, const char* caption, const char16_t* field, qint16 width,
                         const char16_t* alignment) {
        columns[i].caption = QCoreApplication::translate("RatesMapping", caption);
        columns[i].field = QString::fromUtf16(field);
        columns[i].width = width;
        columns[i].alignment = QString::fromUtf16(alignment);
    };
    set(0, QT_TRANSLATE_NOOP("RatesMapping", "Camera"), u"Rooms", 20, u"L");
    set(1, QT_TRANSLATE_NOOP("RatesMapping", "Sigla"), u"Sigla", 30, u"L");
    set(2, QT_TRANSLATE_NOOP("RatesMapping", "Arran"), u"ArranTamsa", 7, u"L");
    set(3, QT_TRANSLATE_NOOP("RatesMapping", "Voce"), u"CodeTamsa", 7, u"R");
    set(4, QT_TRANSLATE_NOOP("RatesMapping", "Descrizione"), u"Description", 40, u"L");
    return columns;
}

QString MissingValuesMessage()
{
    return QCoreApplication::translate("RatesMapping", "Devono essere assegnati tutti i valori!");
}

QString MissingValuesTitle()
{
    return QCoreApplication::translate("RatesMapping", "Assegnazione tariffe");
}

FormattedList LoadRatesList(Session& session)
{
    // The limit of 9999 lines is meant to cover every mapping row, listed by room and then by
    // rate.
    return FormatListLine(session, tables::RatesSet, ofHotel(), {fields::Rooms, fields::Sigla},
                          RatesListColumns(), 9999);
}

bool RatesChoiceComplete(const QString& arrangementEntry, const QString& chargeEntry)
{
    // A charge code that reads as 0 counts as not chosen, as does an arrangement whose first six
    // characters are blank.
    return chargeCode(chargeEntry) != 0 && !arrangementEntry.left(6).trimmed().isEmpty();
}

void SaveRatesRow(Session& session, const QString& roomEntry, const QString& rateEntry,
                  const QString& arrangementEntry, const QString& chargeEntry)
{
    // Only the code part of each entry is kept: 20 characters for a room and 50 for a rate, the
    // widths their entries are padded to.
    const QString room = FormatAmount(roomEntry.left(20), 0);
    const QString rate = FormatAmount(rateEntry.left(50), 0);
    const Fields fields{{fields::NumeroHotel, tables::HotelNumber},
                        {fields::Rooms, room},
                        {fields::Sigla, rate},
                        {QStringLiteral("ArranTamsa"), FormatAmount(arrangementEntry.left(6), 0)},
                        {QStringLiteral("CodeTamsa"), chargeCode(chargeEntry)},
                        {fields::Description, chargeEntry.mid(7)}};
    // The look-up and the write share one transaction; the row is matched by room and rate alone.
    Transaction transaction(session);
    const auto row = session.findFirstForUpdate(
        tables::RatesSet, Criteria().eq(fields::Rooms, room).eq(fields::Sigla, rate));
    if (row)
        session.update(tables::RatesSet, row->rowKey(), fields);
    else
        session.insert(tables::RatesSet, fields);
    transaction.commit();
}

RatesChoices ChoicesForRatesLine(const QString& line, const QStringList& rooms,
                                 const QStringList& rates, const QStringList& arrangements,
                                 const QStringList& chargeItems)
{
    RatesChoices choices;
    // The offsets follow RatesListColumns: the room at 0 (20 wide), the rate at 21 (30 wide), the
    // arrangement at 52, each column followed by one blank.
    choices.room = firstByCode(rooms, line.mid(0, 20), 20);
    choices.rate = firstByCode(rates, line.mid(21, 30), 50);
    choices.arrangement = firstByCode(arrangements, line.mid(52, 6), 6);
    // The charge column starts at 60 and is 7 wide, right-aligned; mid(61, 6) takes its last six
    // characters.
    const double code = NumericValue(line.mid(61, 6));
    // Charge items are compared as numbers, so "    12" in an entry matches "12" in the line.
    choices.chargeItem = firstEntry(
        chargeItems, [&](const QString& entry) { return NumericValue(entry.left(6)) == code; });
    return choices;
}

} // namespace kestrin

/*
 * Downloads the booking engine's room types and stores each one the store lacks as a level-1 Rooms
 * row. The request is posted, the answer is kept, and the answer is scanned for <room> elements.
 * Each new identifier is inserted in its own nested step inside one unit of work. A StoreError on
 * one room is reported and the other rooms are kept. A StoreError on the whole unit resets the
 * count of added rooms and warns the staff. When an observer is set, it sees the request and the
 * outcome.
 */
#include "mapping/RoomList.h"

#include "base/FieldText.h"
#include "base/ScanToken.h"
#include "base/XmlText.h"
#include "context/AnswerFile.h"
#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"
#include "mapping/RoomListOutcome.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "web/ExchangeObserver.h"

#include <QCoreApplication>
#include <QDir>

namespace kestrin {

namespace {

struct ListedRoom
{
    QString id;
    QString description;
};

// Each room's identifier and description are read inside its own room element, so that a
// room without an identifier can never borrow the next room's.
QList<ListedRoom> listedRooms(const QString& answer)
{
    const QString marker = QStringLiteral("<room>");
    QList<ListedRoom> rooms;
    // Each element runs from one <room> marker to the next, or to the end of the answer, so a
    // room's fields come only from its own text.
    for (qsizetype p = answer.indexOf(marker); p >= 0;) {
        // The search starts at p + 1 so that the marker just found is not found again.
        const qsizetype next = answer.indexOf(marker, p + 1);
        const QString element = answer.mid(p, next < 0 ? -1 : next - p);
        // The identifier is element text (its references stand for characters); the
        // description is a CDATA section, taken as it is.
        rooms.append({UnescapeXml(ScanToken(element, 1, QStringLiteral("<id>"), u'>', u'<')),
                      ScanToken(element, 1, QStringLiteral("CDATA["), u'[', u']')});
        p = next;
    }
    return rooms;
}

} // namespace

RoomListSummary DownloadRoomList(KestrinContext& context)
{
    RoomListSummary summary;
    const OtaRequest request = BuildRoomListRequest(context.otaAccount(), context.now());
    if (context.observer)
        context.observer->requestSent(request.shown);
    context.LastResponse = PostRequest(
        OtaServiceUrl(context.ini.OtaBaseUrl, QStringLiteral("/otaserver/getRooms.php")), QString(),
        request.text, context.exchangeOptions(), context.observer);
    KeepLastAnswer(context, QStringLiteral("Prenotazioni.xml"));
    // An answer starting with "Error: " is recorded as the exchange error, but the scan below
    // still runs over it.
    if (context.LastResponse.startsWith(QStringLiteral("Error: ")))
        summary.exchangeError = context.LastResponse;
    // Told's destructor reports the outcome whenever the function leaves, whether by one of the
    // returns or by an exception.
    struct Told
    {
        KestrinContext& context;
        RoomListSummary& summary;
        ~Told()
        {
            if (context.observer)
                context.observer->exchangeEnded(RoomListOutcome(summary, context.now()));
        }
    } told{context, summary};

    const QList<ListedRoom> rooms = listedRooms(context.LastResponse);
    summary.listed = int(rooms.size());
    // Each value is kept as wide as its field; a row is found again by what was stored.
    const QString hotel = FieldText(context.settings.HotelCode, 50);
    try {
        Session session(context.storeConfig());
        Transaction unit(session);
        for (const ListedRoom& room : rooms) {
            // A room without an identifier counts in listed but is never stored.
            if (room.id.isEmpty())
                continue;
            const QString id = FieldText(room.id, 50);
            const Criteria known =
                Criteria().eq(QStringLiteral("HotelId"), hotel).eq(fields::RoomsId, id);
            // A room already stored for this hotel is left as it is, description included.
            if (session.findFirst(tables::Rooms, known))
                continue;
            // A room that cannot be stored is undone alone; the others are kept.
            try {
                Transaction step(session);
                session.insert(tables::Rooms,
                               EngineRoomTypeRow(context.settings.HotelCode, room.id,
                                                 room.description, QStringLiteral(" ")));
                step.commit();
                // A room is counted only once its own step has committed.
                ++summary.added;
            } catch (const StoreError& e) {
                summary.problems.append(
                    QCoreApplication::translate("RoomList", "Tipologia %1 non registrata: %2")
                        .arg(id, e.message()));
            }
        }
        unit.commit();
        summary.stored = true;
    } catch (const StoreError& e) {
        // The failed unit undoes every insert, so nothing counts as added, and stored stays false.
        summary.added = 0;
        context.questions->warn(
            QCoreApplication::translate("RoomList",
                                        "Le tipologie di camera non sono state registrate: %1")
                .arg(e.message()),
            QCoreApplication::translate("RoomList", "Velmora"));
        return summary;
    }
    // The problems of single rooms are shown together, one per line.
    if (!summary.problems.isEmpty())
        context.questions->warn(summary.problems.join(u'\n'),
                                QCoreApplication::translate("RoomList", "Velmora"));
    return summary;
}

Fields EngineRoomTypeRow(const QString& hotelCode, const QString& roomsId,
                         const QString& description, const QString& tamsaRooms)
{
    // Each text is cut to its field's width. NumeroHotel and level 1 make the row appear among
    // KestrinRoomEntries.
    return {{fields::NumeroHotel, tables::HotelNumber},
            {QStringLiteral("HotelId"), FieldText(hotelCode, 50)},
            {fields::RoomsLevel, 1},
            {fields::RoomsId, FieldText(roomsId, 50)},
            {fields::DesRooms, FieldText(description, 255)},
            {fields::TamsaRooms, tamsaRooms}};
}

} // namespace kestrin

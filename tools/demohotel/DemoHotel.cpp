/*
 * Builds a complete demo hotel inside an empty working folder and fills its books through one
 * store session. FillDemoHotel checks the options, writes the settings files and upgrades the
 * store with two bundled schema files. Then, inside a single Transaction, it runs
 * DemoHotelWriter::write. The writer keeps the rooms, holds and stays it generates in its members
 * and works in a fixed order: rooms and types, catalogues, booking-engine mapping, holds, planned
 * stays, cards with their room rows, the allotment, then out-of-order periods and guest records.
 * Random choices come from an mt19937 seeded by the options, and when asked, every card is
 * afterwards added to the planning board through UpdateAvailability.
 */
#include "tools/demohotel/DemoHotel.h"

#include "availability/UpdateAvailability.h"
#include "base/Calendar.h"
#include "books/ReservationCard.h"
#include "context/SettingsFile.h"
#include "context/StaffQuestions.h"
#include "context/StoreConfigFile.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <algorithm>
#include <random>
#include <stdexcept>

namespace kestrin {

namespace {

// A room type of the hotel books as written to TipiCamere, with the share that
// writeRoomTypesAndRooms uses to apportion the rooms.
struct DemoRoomType
{
    // Code written as TipoCamera on every room and reserved-room row of this type.
    QString sigla;
    QString description;
    QString tipologia; // "C" room, "A" apartment
    // Bed count, also the upper bound of the persons drawn for a stay in such a room.
    int beds;
    int weight; // share of the hotel's rooms, in percent
};

// The weights here add up to 100. The order matters: planHolds finds the double rooms by type
// index 2, which is DBL.
QList<DemoRoomType> demoRoomTypes()
{
    return {
        {QStringLiteral("SGL"), QStringLiteral("Camera singola"), QStringLiteral("C"), 1, 10},
        {QStringLiteral("DUS"), QStringLiteral("Doppia uso singola"), QStringLiteral("C"), 2, 5},
        {QStringLiteral("DBL"), QStringLiteral("Camera doppia"), QStringLiteral("C"), 2, 30},
        {QStringLiteral("TWN"), QStringLiteral("Doppia letti separati"), QStringLiteral("C"), 2,
         15},
        {QStringLiteral("TRP"), QStringLiteral("Camera tripla"), QStringLiteral("C"), 3, 12},
        {QStringLiteral("QDP"), QStringLiteral("Camera quadrupla"), QStringLiteral("C"), 4, 6},
        {QStringLiteral("JSU"), QStringLiteral("Junior suite"), QStringLiteral("C"), 2, 6},
        {QStringLiteral("SUI"), QStringLiteral("Suite"), QStringLiteral("C"), 2, 4},
        {QStringLiteral("APP"), QStringLiteral("Appartamento"), QStringLiteral("A"), 4, 8},
        {QStringLiteral("BIL"), QStringLiteral("Bilocale"), QStringLiteral("A"), 4, 4},
    };
}

// Booking-engine room types and the room types of the books they stand for, level 1 first.
struct BookingRoomType
{
    // Booking-engine room type code, written as RoomsId.
    QString id;
    QString description;
    // Book room types in level order; one book type may serve several engine types, as JSU does
    // for DBL and SUI.
    QStringList levels;
};

// Gives 13 Rooms rows in all, one per level: 2 + 3 + 2 + 2 + 2 + 2.
QList<BookingRoomType> bookingRoomTypes()
{
    return {
        {QStringLiteral("SGL"),
         QStringLiteral("Single room"),
         {QStringLiteral("SGL"), QStringLiteral("DUS")}},
        {QStringLiteral("DBL"),
         QStringLiteral("Double room"),
         {QStringLiteral("DBL"), QStringLiteral("TWN"), QStringLiteral("JSU")}},
        {QStringLiteral("TRP"),
         QStringLiteral("Triple room"),
         {QStringLiteral("TRP"), QStringLiteral("QDP")}},
        {QStringLiteral("FAM"),
         QStringLiteral("Family room"),
         {QStringLiteral("QDP"), QStringLiteral("APP")}},
        {QStringLiteral("SUI"),
         QStringLiteral("Suite"),
         {QStringLiteral("SUI"), QStringLiteral("JSU")}},
        {QStringLiteral("APT"),
         QStringLiteral("Apartment"),
         {QStringLiteral("APP"), QStringLiteral("BIL")}},
    };
}

// A charge item of the books; writeMapping looks items up by code to describe each rate plan.
struct ChargeItem
{
    int code;
    QString description;
    QString department;
};

// Codes 1 and 2 must stay in this list, because writeMapping uses the item it finds for each plan
// code.
QList<ChargeItem> chargeItems()
{
    return {
        {1, QStringLiteral("SOGGIORNO"), QStringLiteral("ARR")},
        {2, QStringLiteral("MEZZA PENSIONE"), QStringLiteral("ARR")},
        {3, QStringLiteral("PENSIONE COMPLETA"), QStringLiteral("ARR")},
        {10, QStringLiteral("BAR"), QStringLiteral("BAR")},
        {11, QStringLiteral("MINIBAR"), QStringLiteral("BAR")},
        {20, QStringLiteral("PARCHEGGIO"), QStringLiteral("SER")},
        {21, QStringLiteral("TASSA DI SOGGIORNO"), QStringLiteral("TAS")},
    };
}

// A single space, written into text fields that carry no value.
const QString Blank = QStringLiteral(" ");
// Arrangement of every reserved room and of each rate plan other than HB; also a field of the
// settings form.
const QString DefaultArrangement = QStringLiteral("BB");
// Charge code of the DEFAULT plan and of the settings form; code 1 is SOGGIORNO in chargeItems.
const int DefaultChargeCode = 1;
// Hotel id shared by the booking-engine room rows and the settings form.
const QString HotelCode = QStringLiteral("DEMO01");

// Dates in the books are eight-digit text (year, month, day), so they also sort correctly as text.
QString day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// A generated room: its number as written to NumeriCamere and its type as an index into m_types.
struct DemoRoom
{
    QString number;
    int type; // index into the room types
};

// One reserved room; every card of the demo holds one, except the allotment's.
struct Stay
{
    QDate arrival;
    QDate departure;
    // Index into m_rooms, not the room number.
    int room;
    QString kind; // TipoPrenotazione
    // Drawn between 1 and the beds of the room's type.
    int persons;
    // Card number, zero until writeCard assigns one.
    qint64 number = 0;
};

// A span of days [from, to) that the ordinary reservations of a room leave alone.
struct Hold
{
    QDate from;
    QDate to;
};

// Generates the demo books in memory and writes them through the session. write() is meant to run
// once per writer, since the lists it builds are only appended to.
class DemoHotelWriter
{
public:
    // The seed of the options fixes every pick, so equal options give equal draws.
    DemoHotelWriter(const DemoHotelOptions& options, Session& session)
        : m_options(options), m_session(session), m_random(options.seed)
    {}

    DemoHotelSummary write();

private:
    // Uniform integer in [from, to], with both ends included.
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    void writeRoomTypesAndRooms();
    void writeCatalogues();
    void writeMapping();
    void planHolds();
    void planStays();
    void writeStays();
    void writeAllotment();
    void writeGuests();
    qint64 writeCard(const Stay& stay, const QString& guest, qint64 allotment);
    void writeRoomRow(const Stay& stay, const QString& guest);

    // Held by reference, so the options must outlive the writer, as they do in FillDemoHotel.
    const DemoHotelOptions& m_options;
    Session& m_session;
    std::mt19937 m_random;
    QList<DemoRoomType> m_types = demoRoomTypes();
    // Rooms per type, indexed like m_types; filled while the rooms are apportioned and written as
    // Quantita.
    QList<int> m_typeCounts;
    QList<DemoRoom> m_rooms;
    QHash<int, QList<Hold>> m_holds; // room index -> spans kept free of ordinary stays
    // Out-of-order periods by room index, written later by writeGuests; each one is also in
    // m_holds.
    QList<std::pair<int, Hold>> m_outOfOrder;
    QList<Stay> m_stays;
    QList<int> m_allotmentRooms; // two rooms held by the allotment, then the drawn room
    Hold m_allotment;
    Hold m_drawn;
    DemoHotelSummary m_summary;
    // Next card number; numbers run consecutively from 1, and the last one goes to Contatori.
    qint64 m_nextNumber = 1;
};

// Each room i goes to the type whose target, weight × (i + 1) / 100, most exceeds the rooms it
// already has; ties go to the earlier type. Example: room 0 goes to DBL (0.30), room 1 to TWN
// (0.30, since DBL is now at 0.60 − 1), room 2 to TRP (0.36) and room 3 to SGL (0.40).
void DemoHotelWriter::writeRoomTypesAndRooms()
{
    // Largest-deficit apportionment: every type appears among the first rooms, shares hold.
    m_typeCounts = QList<int>(m_types.size(), 0);
    // Room numbers carry a floor. With 20 rooms a floor, index 0 is 101, index 19 is 120 and index
    // 20 is 201; hotels above 200 rooms use 50 a floor, so index 50 is 201.
    const int perFloor = m_options.rooms <= 200 ? 20 : 50;
    // Features cycle with the room index, so one room in six gets none.
    const QStringList features{
        QStringLiteral("vista mare"),        QStringLiteral("balcone"),
        QStringLiteral("vista giardino"),    Blank,
        QStringLiteral("aria condizionata"), QStringLiteral("idromassaggio")};
    for (int i = 0; i < m_options.rooms; ++i) {
        int best = 0;
        double bestDeficit = -1e9;
        for (int t = 0; t < m_types.size(); ++t) {
            const double deficit = m_types[t].weight * (i + 1) / 100.0 - m_typeCounts[t];
            if (deficit > bestDeficit) {
                bestDeficit = deficit;
                best = t;
            }
        }
        ++m_typeCounts[best];
        const QString number = QString::number((i / perFloor + 1) * 100 + i % perFloor + 1);
        m_rooms.append({number, best});
        m_session.insert(tables::NumeriCamere,
                         {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                          {QStringLiteral("NumeroCamera"), number},
                          {QStringLiteral("TipoCamera"), m_types[best].sigla},
                          {QStringLiteral("PostiLetto"), m_types[best].beds},
                          {QStringLiteral("Attributi"), features[i % features.size()]}});
    }
    // Type rows are written after the rooms because Quantita needs the final counts.
    for (int t = 0; t < m_types.size(); ++t)
        m_session.insert(tables::TipiCamere,
                         {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                          {QStringLiteral("Sigla"), m_types[t].sigla},
                          {QStringLiteral("Descrizione"), m_types[t].description},
                          {QStringLiteral("Quantita"), m_typeCounts[t]},
                          {QStringLiteral("Tipologia"), m_types[t].tipologia}});
    m_summary.roomTypes = int(m_types.size());
    m_summary.rooms = int(m_rooms.size());
}

void DemoHotelWriter::writeCatalogues()
{
    for (const ChargeItem& item : chargeItems())
        m_session.insert(tables::VociFattura, {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                                               {QStringLiteral("Codice"), item.code},
                                               {QStringLiteral("Descrizione"), item.description},
                                               {QStringLiteral("Reparto"), item.department}});
    const QList<std::pair<QString, QString>> arrangements{
        {QStringLiteral("RO"), QStringLiteral("Solo pernottamento")},
        {QStringLiteral("BB"), QStringLiteral("Pernottamento e prima colazione")},
        {QStringLiteral("HB"), QStringLiteral("Mezza pensione")},
        {QStringLiteral("FB"), QStringLiteral("Pensione completa")},
    };
    for (const auto& [sigla, description] : arrangements)
        m_session.insert(tables::NomiArrangiamenti,
                         {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                          {QStringLiteral("Sigla"), sigla},
                          {QStringLiteral("Descrizione"), description}});
    struct Colour
    {
        QString kind;
        int red, green, blue;
    };
    const QList<Colour> colours{{QStringLiteral("CONFE"), 0, 160, 0},
                                {QStringLiteral("OPZIO"), 255, 165, 0},
                                {QStringLiteral("ALLOT"), 0, 120, 215}};
    for (const Colour& colour : colours)
        m_session.insert(tables::Colori, {{QStringLiteral("Tipo"), colour.kind},
                                          {QStringLiteral("Utente"), Blank},
                                          {QStringLiteral("Codice"), 0},
                                          {QStringLiteral("Rosso"), colour.red},
                                          {QStringLiteral("Verde"), colour.green},
                                          {QStringLiteral("Blu"), colour.blue}});
}

// Maps the booking engine onto the books. It writes a Rooms row for each level of each engine room
// type and a RatesSet row for each engine room type and plan, 6 × 3 = 18 rows. The DEFAULT plan
// gets RatesSet rows but no Rates row.
void DemoHotelWriter::writeMapping()
{
    const QList<ChargeItem> items = chargeItems();
    // BB charges item 1, HB item 2 and DEFAULT the default charge code.
    const QList<std::pair<QString, int>> plans{{QStringLiteral("BB"), 1},
                                               {QStringLiteral("HB"), 2},
                                               {QStringLiteral("DEFAULT"), DefaultChargeCode}};
    for (const auto& [plan, code] : plans) {
        if (plan != u"DEFAULT")
            m_session.insert(tables::Rates, {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                                             {QStringLiteral("Sigla"), plan},
                                             {QStringLiteral("Description"), Blank}});
    }
    for (const BookingRoomType& type : bookingRoomTypes()) {
        for (int level = 0; level < type.levels.size(); ++level)
            m_session.insert(tables::Rooms, {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                                             {QStringLiteral("HotelId"), HotelCode},
                                             {QStringLiteral("RoomsId"), type.id},
                                             {QStringLiteral("RoomsLevel"), level + 1},
                                             {QStringLiteral("DesRooms"), type.description},
                                             {QStringLiteral("TamsaRooms"), type.levels[level]}});
        for (const auto& [plan, code] : plans) {
            // clang before 16 cannot capture a structured binding in a lambda.
            const int wanted = code;
            // Finds the charge item for the plan's code so its description can be copied; codes 1
            // and 2 are both in chargeItems.
            const auto item =
                std::find_if(items.cbegin(), items.cend(),
                             [wanted](const ChargeItem& i) { return i.code == wanted; });
            // Only code 2 gets the HB arrangement; BB and DEFAULT get DefaultArrangement.
            m_session.insert(tables::RatesSet,
                             {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                              {QStringLiteral("Rooms"), type.id},
                              {QStringLiteral("Sigla"), plan},
                              {QStringLiteral("ArranTamsa"),
                               code == 2 ? QStringLiteral("HB") : DefaultArrangement},
                              {QStringLiteral("CodeTamsa"), code},
                              {QStringLiteral("Description"), item->description}});
        }
    }
}

// Out-of-order periods and the allotment are placed first; ordinary stays go around them.
void DemoHotelWriter::planHolds()
{
    const QDate today = m_options.today;
    // At most three out-of-order periods, fewer when the hotel has fewer rooms.
    const int periods = std::min<int>(3, int(m_rooms.size()));
    for (int k = 0; k < periods; ++k) {
        // In a 60-room hotel these are rooms 0, 7 and 14. In a hotel of 7 rooms or fewer the index
        // wraps, and one room can get several periods; they never overlap, being 5 days long and 9
        // days apart.
        const int room = (k * 7) % int(m_rooms.size());
        // Five days each, starting 5, 14 and 23 days after today.
        const Hold hold{today.addDays(5 + 9 * k), today.addDays(10 + 9 * k)};
        m_holds[room].append(hold);
        m_outOfOrder.append({room, hold});
    }
    // The allotment holds two double rooms for a week; a third double room is drawn on it.
    const int dbl = 2;
    // Takes the first three DBL rooms in index order. With fewer than three, writeAllotment writes
    // nothing, though the rooms found still keep their hold.
    for (int i = 0; i < m_rooms.size() && m_allotmentRooms.size() < 3; ++i) {
        if (m_rooms[i].type == dbl)
            m_allotmentRooms.append(i);
    }
    // Seven nights from 40 days after today; the drawn stay takes nights 41 to 43 of them.
    m_allotment = {today.addDays(40), today.addDays(47)};
    m_drawn = {today.addDays(41), today.addDays(44)};
    // The drawn room is also held for the whole allotment week, so no ordinary stay can overlap
    // the drawn reservation.
    for (const int room : std::as_const(m_allotmentRooms))
        m_holds[room].append(m_allotment);
}

// Spreads the target over the rooms. Each room takes the remaining target divided by the rooms
// still to plan, so a shortfall in one room passes on to the rooms after it.
void DemoHotelWriter::planStays()
{
    const QDate first = m_options.firstDay;
    const QDate end = first.addYears(m_options.years);
    const qint64 days = first.daysTo(end);
    const int rooms = int(m_rooms.size());
    // The default is about one stay a week per room: 60 rooms over a 365-day year give 60 × 365 /
    // 7 = 3128.
    const qint64 target = m_options.reservations > 0 ? m_options.reservations : rooms * days / 7;
    qint64 left = target;
    for (int room = 0; room < rooms; ++room) {
        const qint64 quota = left / (rooms - room);
        if (quota <= 0)
            continue;
        // Days per stay plus gap. With a quota of 52 over 365 days the cycle is about 7.02. Stays
        // run from 1 to longest days and gaps from 0 to widestGap, both drawn uniformly, so their
        // means add up to about the cycle.
        const double cycle = double(days) / double(quota);
        // In that example 0.6 × 7.02 = 4.21 clamps to 3.5. That gives longest 6 (mean stay 3.5)
        // and widestGap int(2 × (7.02 − 3.5)) = 7 (mean gap 3.5).
        const double meanStay = std::clamp(cycle * 0.6, 1.0, 3.5);
        const int longest = std::max(1, int(2 * meanStay - 1));
        const int widestGap = std::max(0, int(2 * (cycle - (1 + longest) / 2.0)));
        // The first arrival is also offset by a gap, so the rooms do not all fill from the first
        // day.
        QDate cursor = first.addDays(pick(0, widestGap));
        qint64 made = 0;
        const QList<Hold> holds = m_holds.value(room);
        while (made < quota && cursor < end) {
            const QDate departure = cursor.addDays(pick(1, longest));
            // Stays end by the last day; planning for the room stops at the first departure drawn
            // past it.
            if (departure > end)
                break;
            // Two half-open spans overlap when each one starts before the other ends.
            const auto clash = std::find_if(holds.cbegin(), holds.cend(), [&](const Hold& h) {
                return cursor < h.to && departure > h.from;
            });
            if (clash != holds.cend()) {
                // On a clash the cursor jumps to the end of the hold and a new length is drawn;
                // the clash does not count toward the quota.
                cursor = clash->to;
                continue;
            }
            // 84 stays in 100 are C, 10 are O and 6 are A.
            const int roll = pick(1, 100);
            const QString kind = roll <= 84   ? QStringLiteral("C")
                                 : roll <= 94 ? QStringLiteral("O")
                                              : QStringLiteral("A");
            m_stays.append(
                {cursor, departure, room, kind, pick(1, m_types[m_rooms[room].type].beds)});
            ++made;
            cursor = departure.addDays(pick(0, widestGap));
        }
        left -= made;
    }
    // Numbers follow the arrival, as a desk that books in order of arrival would give them.
    std::stable_sort(m_stays.begin(), m_stays.end(),
                     [](const Stay& a, const Stay& b) { return a.arrival < b.arrival; });
}

// Gives a fixed name for each number. The surname cycles every 12 numbers and the first name every
// 12 × 7 = 84, so 13 gives Bianchi Giulia. writeGuests relies on the same number always giving the
// same name.
QString guestName(int n)
{
    static const QStringList surnames{
        QStringLiteral("Rossi"),   QStringLiteral("Bianchi"), QStringLiteral("Esposito"),
        QStringLiteral("Ricci"),   QStringLiteral("Marino"),  QStringLiteral("Colombo"),
        QStringLiteral("Bruno"),   QStringLiteral("Gallo"),   QStringLiteral("Conti"),
        QStringLiteral("De Luca"), QStringLiteral("Müller"),  QStringLiteral("Lefèvre")};
    static const QStringList names{QStringLiteral("Mario"),  QStringLiteral("Giulia"),
                                   QStringLiteral("Luca"),   QStringLiteral("Chiara"),
                                   QStringLiteral("Paolo"),  QStringLiteral("Anna"),
                                   QStringLiteral("Niccolò")};
    return surnames[n % surnames.size()] + u' ' + names[(n / surnames.size()) % names.size()];
}

// Writes one SchedaPrenotazione row built by ReservationCardFields and returns the number it used.
// Every fifth number of a C stay is marked as a web booking in the user, comment, voucher and
// customer-type fields.
qint64 DemoHotelWriter::writeCard(const Stay& stay, const QString& guest, qint64 allotment)
{
    const qint64 number = m_nextNumber++;
    const bool fromWeb = number % 5 == 0 && stay.kind == u"C";
    // Every card is registered 30 days before arrival, at 10:30.
    const QDate booked = stay.arrival.addDays(-30);
    CardValues values;
    values.idUser = fromWeb ? QStringLiteral("WEB") : QStringLiteral("DESK");
    values.number = number;
    values.registered = day(booked);
    values.time = QStringLiteral("1030");
    values.guest = guest;
    values.agency = Blank;
    values.street = QStringLiteral("Via Roma 1");
    values.city = QStringLiteral("Firenze");
    values.phone = QStringLiteral("+39 055 123456");
    values.email = Blank;
    // Ninety per night, so a three-night stay costs 270.
    values.price = 90 * stay.arrival.daysTo(stay.departure);
    values.persons = stay.persons;
    values.kind = stay.kind;
    // Only A cards get an expiry, three days after registration.
    values.expiry = stay.kind == u"A" ? day(booked.addDays(3)) : Blank;
    values.allotment = allotment;
    values.comment = fromWeb ? QStringLiteral("*WEB* ") : Blank;
    // The number is padded to ten digits, so card 5 gets DEMO0000000005.
    values.voucher =
        fromWeb ? QStringLiteral("DEMO%1").arg(number, 10, 10, QLatin1Char('0')) : Blank;
    values.country = QStringLiteral("Italia");
    values.customerType = fromWeb ? QStringLiteral("WEB") : Blank;
    const Fields card = ReservationCardFields(values);
    m_session.insert(tables::SchedaPrenotazione, card);
    ++m_summary.reservationCards;
    return number;
}

// Writes the reserved-room row of a stay and its guest-list row. Both are keyed by the stay's card
// number, which must already be set.
void DemoHotelWriter::writeRoomRow(const Stay& stay, const QString& guest)
{
    const DemoRoom& room = m_rooms[stay.room];
    const QDate booked = stay.arrival.addDays(-30);
    // The registration date repeats writeCard's, so the card and the room row agree.
    m_session.insert(tables::CamerePrenotazione,
                     {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                      {QStringLiteral("NumeroPrenotazione"), stay.number},
                      {QStringLiteral("DataRegistrazione"), day(booked)},
                      {QStringLiteral("DataModifica"), day(booked)},
                      {QStringLiteral("OraRegistrazione"), QStringLiteral("1030")},
                      {QStringLiteral("TipoPrenotazione"), stay.kind},
                      {QStringLiteral("DataArrivo"), day(stay.arrival)},
                      {QStringLiteral("DataPartenza"), day(stay.departure)},
                      {QStringLiteral("TipoCamera"), m_types[room.type].sigla},
                      {QStringLiteral("NumeroCamera"), room.number},
                      {QStringLiteral("QuantitàCamere"), 1},
                      {QStringLiteral("Trattamento"), DefaultArrangement},
                      {QStringLiteral("NumeroPersone"), stay.persons},
                      {QStringLiteral("GiorniTariffa"), 1},
                      {QStringLiteral("Note"), Blank},
                      {QStringLiteral("Prezzo"), 90},
                      {QStringLiteral("Totale"), 90},
                      {QStringLiteral("CodiceAllotment"), 0},
                      {QStringLiteral("OffertaS"), Blank},
                      {QStringLiteral("Food"), 1},
                      {QStringLiteral("Beverage"), 1}});
    m_session.insert(tables::ListaClientiPrenotazione,
                     {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                      {QStringLiteral("NumeroPrenotazione"), stay.number},
                      {QStringLiteral("NumeroCamera"), room.number},
                      {QStringLiteral("NomeCliente"), guest}});
    ++m_summary.reservationRooms;
}

// Runs in arrival order, so card numbers follow arrival.
void DemoHotelWriter::writeStays()
{
    for (Stay& stay : m_stays) {
        // The name comes from the number writeCard is about to assign, so writeGuests can rebuild
        // it from stay.number.
        const QString guest = guestName(int(m_nextNumber));
        stay.number = writeCard(stay, guest, 0);
        writeRoomRow(stay, guest);
    }
}

// Writes the allotment as an R card, with the agency as guest and two room rows, then a D card
// drawn on it, their link row and one Riserva row per allotment night. It runs after writeStays,
// so these two cards take the last numbers.
void DemoHotelWriter::writeAllotment()
{
    // Needs three DBL rooms; otherwise allotmentNumber and drawnOnAllotmentNumber stay 0.
    if (m_allotmentRooms.size() < 3)
        return;
    const QString agency = QStringLiteral("Agenzia Viaggi Sole");
    Stay held{m_allotment.from, m_allotment.to, m_allotmentRooms[0], QStringLiteral("R"), 2};
    held.number = writeCard(held, agency, 0);
    m_summary.allotmentNumber = held.number;
    // Both held rooms share the R card's number; only the room changes between the rows.
    for (int i = 0; i < 2; ++i) {
        held.room = m_allotmentRooms[i];
        writeRoomRow(held, agency);
    }
    Stay drawn{m_drawn.from, m_drawn.to, m_allotmentRooms[2], QStringLiteral("D"), 2};
    const QString guest = guestName(int(m_nextNumber));
    drawn.number = writeCard(drawn, guest, held.number);
    writeRoomRow(drawn, guest);
    m_summary.drawnOnAllotmentNumber = drawn.number;
    // Type of the drawn room, DBL, the same as the two held rooms.
    const QString type = m_types[m_rooms[drawn.room].type].sigla;
    m_session.insert(tables::RifAllotPrenotazione,
                     {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                      {QStringLiteral("NumeroPrenotazione"), drawn.number},
                      {QStringLiteral("NumeroCamera"), m_rooms[drawn.room].number},
                      {QStringLiteral("TipoCameraAll"), type}});
    // The allotment holds two rooms a day; the drawn reservation takes one of them.
    for (QDate d = m_allotment.from; d < m_allotment.to; d = d.addDays(1)) {
        // Nights 41 to 43 after today leave one room unused; the other four nights leave two.
        const bool taken = d >= m_drawn.from && d < m_drawn.to;
        m_session.insert(tables::Riserva, {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                                           {QStringLiteral("NumeroPrenotazione"), held.number},
                                           {QStringLiteral("DataAllotments"), day(d)},
                                           {QStringLiteral("TipoCamere"), type},
                                           {QStringLiteral("TotaleCamere"), 2},
                                           {QStringLiteral("CamereNonUtilizzate"), taken ? 1 : 2},
                                           {QStringLiteral("Scaduto"), Blank}});
    }
}

// Writes the out-of-order periods and the guest records. It needs the card numbers that writeStays
// set on m_stays.
void DemoHotelWriter::writeGuests()
{
    // Periods are stored with their last day included, so the span [today + 5, today + 10) ends on
    // today + 9.
    for (const auto& [room, hold] : std::as_const(m_outOfOrder))
        m_session.insert(tables::CamereInagibili,
                         {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                          {QStringLiteral("NumeroCamera"), m_rooms[room].number},
                          {QStringLiteral("DataInizio"), day(hold.from)},
                          {QStringLiteral("DataFine"), day(hold.to.addDays(-1))}});
    m_summary.outOfOrderPeriods = int(m_outOfOrder.size());

    // Guests of confirmed stays that cover today, and those who left during the last week.
    const QDate today = m_options.today;
    // Guest records are numbered from 1, in arrival order.
    qint64 card = 0;
    for (const Stay& stay : std::as_const(m_stays)) {
        // Keeps only C stays that arrived by today and left no more than a week ago: a departure
        // on today − 7 is left out, one on today − 6 is kept.
        if (stay.kind != u"C" || stay.arrival > today || stay.departure <= today.addDays(-7))
            continue;
        // A stay that departs today already counts as departed.
        const bool inHouse = stay.departure > today;
        m_session.insert(
            tables::SchedaCliente,
            {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
             {QStringLiteral("NumeroProgressivo"), ++card},
             {QStringLiteral("NumeroPrenotazione"), stay.number},
             {QStringLiteral("NumeroCamera"), m_rooms[stay.room].number},
             {QStringLiteral("Cognome"), guestName(int(stay.number)).section(u' ', 0, 0)},
             {QStringLiteral("Nome"), guestName(int(stay.number)).section(u' ', -1)},
             {QStringLiteral("Partito"), inHouse ? Blank : QStringLiteral("S")},
             {QStringLiteral("DataArrivo"), day(stay.arrival)},
             {QStringLiteral("DataPartenza"), day(stay.departure)}});
        if (inHouse)
            ++m_summary.guestsInHouse;
    }
}

// This order is required. The holds need the rooms, the stays go around the holds, the allotment
// takes the numbers after the ordinary cards, and the guest records need those numbers.
DemoHotelSummary DemoHotelWriter::write()
{
    writeRoomTypesAndRooms();
    writeCatalogues();
    writeMapping();
    planHolds();
    planStays();
    writeStays();
    writeAllotment();
    writeGuests();
    // The counter holds the last card number given.
    m_session.insert(tables::Contatori, {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                                         {QStringLiteral("PrenotazioniHotel"), m_nextNumber - 1}});
    m_summary.lastReservationNumber = m_nextNumber - 1;
    return m_summary;
}

// The availability update asks nobody here: any message means the demo wrote a stay wrongly.
class NobodyToAsk : public StaffQuestions
{
public:
    // Every question goes unanswered.
    std::optional<QString> askText(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<bool> askYesNo(const QString&, const QString&) override { return std::nullopt; }
    void tell(const QString&, const QString&) override {}
    // A warning stops the fill by throwing, before FillDemoHotel reaches its commit.
    void warn(const QString& message, const QString&) override
    {
        throw std::logic_error(message.toStdString());
    }
};

// Every card of the demo on the planning board and in the day counts.
void fillAvailability(Session& session, qint64 lastNumber)
{
    NobodyToAsk nobody;
    DaysInMonth daysInMonth;
    // Cards are numbered 1 to lastNumber with no gaps, so each one is added once.
    for (qint64 N = 1; N <= lastNumber; ++N)
        UpdateAvailability(session, nobody, daysInMonth, QStringLiteral("P"), qint32(N),
                           AvailabilityDirection::Add);
}

// Copies a schema file bundled as a Qt resource into the working folder, overwriting any file
// already there. Returns the written path for UpgradeSchema.
QString copySchema(const QString& workDir, const QString& name)
{
    QFile source(QStringLiteral(":/schema/") + name);
    const QString target = QDir(workDir).filePath(name);
    QFile out(target);
    // Throws when either file cannot be opened; the message names only the target.
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Cannot write the schema file %1").arg(target).toStdString());
    out.write(source.readAll());
    return target;
}

// Writes both settings files: the settings form through SettingsFile, then Kestrin.ini with the
// booking-engine keys.
void writeSettings(const DemoHotelOptions& options)
{
    // Written as the settings window writes it: readable by its owner only (it holds the
    // account password), in the code page the file is read in.
    SettingsForm form;
    form.active = true;
    form.fields = {
        options.serviceUrl,     QStringLiteral("443"),  QStringLiteral("/wbservices/"),
        QStringLiteral("demo"), QStringLiteral("demo"), HotelCode,
        QStringLiteral("DEMO"), DefaultArrangement,     QString::number(DefaultChargeCode)};
    Settings settings;
    // save reports a failure by returning a message, which is thrown here.
    if (const auto problem = SettingsFile(options.workDir).save(form, settings))
        throw std::runtime_error(problem->toStdString());

    QSettings ini(QDir(options.workDir).filePath(QStringLiteral("Kestrin.ini")),
                  QSettings::IniFormat);
    ini.setValue(QStringLiteral("BookingEngine/OtaBaseUrl"), options.otaBaseUrl);
    ini.setValue(QStringLiteral("BookingEngine/TimeoutSeconds"), 10);
    // velmora is left out of the file; any other protocol is written as given.
    if (options.protocol != u"velmora")
        ini.setValue(QStringLiteral("BookingEngine/Protocol"), options.protocol);
    if (!options.caCertificates.isEmpty())
        ini.setValue(QStringLiteral("BookingEngine/CaCertificates"), options.caCertificates);
    // sync flushes the file so that status reports a failed write.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(
            QStringLiteral("Cannot write %1").arg(ini.fileName()).toStdString());
}

} // namespace

// Works on a copy, so the caller's options keep their unset dates.
DemoHotelSummary FillDemoHotel(const DemoHotelOptions& given)
{
    DemoHotelOptions options = given;
    if (!options.today.isValid())
        options.today = QDate::currentDate();
    // firstDay defaults from today, so today must be settled first.
    if (!options.firstDay.isValid())
        options.firstDay = options.today.addDays(-30);
    if (options.rooms < 1 || options.rooms > 20000)
        throw std::invalid_argument("The demo hotel needs between 1 and 20000 rooms");
    if (options.years < 1 || options.years > 20)
        throw std::invalid_argument("The demo hotel's reservations span 1 to 20 years");
    if (options.reservations < 0)
        throw std::invalid_argument("The number of reservations cannot be negative");
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(options.workDir))
        throw std::invalid_argument(
            QStringLiteral("Cannot create the folder %1").arg(options.workDir).toStdString());

    Session session(storeConfigFor(options.workDir));
    // A folder with a hotel in it is left exactly as it is, settings files included.
    if (session.tableExists(tables::NumeriCamere) && session.count(tables::NumeriCamere) > 0)
        throw std::invalid_argument(QStringLiteral("The books in %1 already hold rooms")
                                        .arg(options.workDir)
                                        .toStdString());
    // Settings are written only after the books are found to hold no rooms.
    writeSettings(options);
    // Both schema upgrades run before the transaction opens.
    UpgradeSchema(session, copySchema(options.workDir, QStringLiteral("KESTRIN.DBT")));
    UpgradeSchema(session, copySchema(options.workDir, QStringLiteral("BOOKS.DBT")));

    // The writer's rows and the availability updates all go into this one unit; an exception
    // thrown before commit skips the commit.
    Transaction unit(session);
    DemoHotelWriter writer(options, session);
    const DemoHotelSummary summary = writer.write();
    if (options.fillAvailability)
        fillAvailability(session, summary.lastReservationNumber);
    unit.commit();
    return summary;
}

} // namespace kestrin

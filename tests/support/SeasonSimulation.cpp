/*
 * Simulates a season of a demo hotel that sells rooms both through a simulated booking engine and
 * by phone, then measures how far the rooms are overbooked. RunSeason builds a Season. Its setUp()
 * starts the simulator's AlpineBits side, fills the demo hotel, and either turns push on or writes
 * the engine a one-off count of free rooms. Each day, run() books by phone, then for each run
 * moves the pinned clock, downloads reservations, posts web sales to the engine and books more by
 * phone. Every booking is logged as a Taking tagged with the current run epoch. count() finally
 * reads the books for room-nights beyond each type's rooms, and reads the simulator's log for
 * exchanges and push sizes.
 */
#include "support/SeasonSimulation.h"

#include "availability/FreeRoomsFigure.h"
#include "availability/UpdateAvailability.h"
#include "base/BooksDate.h"
#include "base/Calendar.h"
#include "books/FreeRoomNumbers.h"
#include "books/FreeRoomSearch.h"
#include "books/ReservationNumber.h"
#include "books/RoomAssignments.h"
#include "context/KestrinContext.h"
#include "context/RoomQuestion.h"
#include "context/SettingsFile.h"
#include "intake/DownloadReservations.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"
#include "tools/demohotel/DemoHotel.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSettings>
#include <stdexcept>

namespace kestrin::test {

using namespace Qt::StringLiterals;

namespace {

const QString Day = QStringLiteral("yyyyMMdd");

// Staff who give each room the first free room, print nothing, and answer nothing else.
class DeskStaff : public ScriptedQuestions
{
public:
    // The first room the search offers is taken, so assignments follow the search's order. When no
    // room is free the answer is "-".
    std::optional<QString> askRoom(const RoomQuestion& question) override
    {
        return question.freeRooms.isEmpty() ? QStringLiteral("-")
                                            : question.freeRooms.first().number;
    }
    // Every yes/no question is answered no, without using up a scripted answer.
    std::optional<bool> askYesNo(const QString&, const QString&) override { return false; }
};

// Nights of one type taken by a booking, and when (the number of runs before it).
struct Taking
{
    // The number of program runs before the booking was made. Two takings with the same epoch fall
    // between the same pair of runs.
    int epoch = 0;
    QStringList tamsaTypes; // the types it may take: a phone booking's own, a sale's level 1
    QDate arrival;
    QDate departure;
    bool byPhone = false;
};

class Season
{
public:
    Season(const QString& workDir, const QString& stateDir, SimulatorProcess& standIn,
           const SeasonOptions& options)
        : m_workDir(workDir), m_stateDir(stateDir), m_standIn(standIn), m_options(options),
          m_random(options.seed)
    {}

    SeasonReport run()
    {
        setUp();
        for (int d = 0; d < m_options.days; ++d) {
            const QDate day = m_options.first.addDays(d);
            phoneBooking(day);
            // Runs are spread evenly over ten hours from 08:00. For example, 4 runs a day give a
            // 150-minute step, so runs at 08:00, 10:30, 13:00 and 15:30.
            const int step = 10 * 60 / m_options.runsPerDay;
            for (int r = 0; r < m_options.runsPerDay; ++r) {
                m_now = QDateTime(day, QTime(8, 0).addSecs(qint64(r) * step * 60));
                kestrinRun();
                for (int s = 0; s < m_options.salesPerRun; ++s)
                    webSale(day, u"S%1-%2-%3"_qs.arg(d).arg(r).arg(s));
                // One phone booking comes before the first run, and one more follows run r while
                // r+1 is below phonePerDay. For example, phonePerDay 3 gives one booking before
                // the runs and one after each of runs 0 and 1.
                if (r + 1 < m_options.phonePerDay)
                    phoneBooking(day);
            }
        }
        // A final run on the morning after the season picks up the sales made after the last day's
        // runs.
        m_now = QDateTime(m_options.first.addDays(m_options.days), QTime(8, 0));
        kestrinRun();
        count();
        return m_report;
    }

private:
    void setUp()
    {
        QDir().mkpath(m_workDir);
        const QStringList listening{QStringLiteral("--user"),     QStringLiteral("demo"),
                                    QStringLiteral("--password"), QStringLiteral("demo"),
                                    QStringLiteral("--hotel"),    QStringLiteral("DEMO01")};
        // The engine accepts demo/demo for hotel DEMO01, the same credentials webSale() sends.
        if (const QString problem = m_standIn.startAlpineBits(m_stateDir, listening);
            !problem.isEmpty())
            throw std::runtime_error(problem.toStdString());
        DemoHotelOptions hotel;
        hotel.workDir = m_workDir;
        hotel.rooms = m_options.rooms;
        hotel.reservations = 1;
        // The books start 90 days before the season, with today set to the season's first day.
        hotel.firstDay = m_options.first.addDays(-90);
        hotel.today = m_options.first;
        hotel.seed = m_options.seed;
        hotel.serviceUrl = m_standIn.httpsUrl(QStringLiteral("/alpinebits"));
        hotel.protocol = QStringLiteral("alpinebits");
        hotel.caCertificates = SimulatorProcess::caCertificatesFile();
        FillDemoHotel(hotel);
        {
            QSettings ini(QDir(m_workDir).filePath(QStringLiteral("Kestrin.ini")),
                          QSettings::IniFormat);
            // These values are set inside their own scope so QSettings writes them out before
            // KestrinIni::read below loads the file.
            ini.setValue(QStringLiteral("AlpineBits/Push"),
                         m_options.push ? QStringLiteral("on") : QStringLiteral("off"));
            ini.setValue(QStringLiteral("AlpineBits/HorizonDays"), m_options.stayDays + 10);
        }
        m_context.workDir = m_workDir;
        m_context.ini = KestrinIni::read(m_workDir);
        SettingsFile(m_workDir).load(m_context.settings);
        m_context.questions = &m_staff;
        // The context reads m_now on every call, so the program's clock follows each time run()
        // moves it.
        m_context.now = [this] { return m_now; };
        m_session = std::make_unique<Session>(m_context.storeConfig());
        // Each level-1 row adds its type to the list for its engine id, so one engine type may map
        // to several types in the books.
        for (const Record& row : m_session->findAll(
                 tables::Rooms, Criteria().eq(fields::RoomsLevel, 1), {fields::RoomsId}))
            m_levelOne[row.text(fields::RoomsId).trimmed()].append(
                row.text(fields::TamsaRooms).trimmed());
        m_engineTypes = {QStringLiteral("DBL"), QStringLiteral("SGL"), QStringLiteral("TRP"),
                         QStringLiteral("SUI")};
        if (!m_options.push)
            tellFullCountOnce();
    }

    // Without the push the engine sells from the hotel's count as it stood at the start.
    void tellFullCountOnce()
    {
        // The count covers every season day plus the furthest arrival and 10 more nights, so every
        // sale's stay lies inside it.
        const int nights = m_options.days + m_options.stayDays + 10;
        const FreeRoomsFigure figure = ComputeFreeRooms(*m_session, m_options.first, nights, {});
        QJsonObject types;
        for (auto type = figure.free.cbegin(); type != figure.free.cend(); ++type) {
            QJsonObject counts;
            for (int n = 0; n < nights; ++n)
                counts.insert(m_options.first.addDays(n).toString(Qt::ISODate), type->at(n));
            types.insert(type.key(), counts);
        }
        QFile file(QDir(m_stateDir).filePath(QStringLiteral("free-rooms.json")));
        // A failed open, or a write of no bytes, throws and ends the season.
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(types).toJson()) <= 0)
            throw std::runtime_error("cannot write the engine's free rooms");
    }

    void kestrinRun()
    {
        DownloadReservations(m_context);
        // Each download closes an epoch, so the takings recorded after it belong to the next gap
        // between runs.
        ++m_epoch;
    }

    QPair<QDate, QDate> stay(const QDate& day)
    {
        // Arrival falls 1 to stayDays days after the day, and the stay lasts 1 to 3 nights,
        // because the upper bound of bounded() is exclusive.
        const QDate arrival = day.addDays(m_random.bounded(1, m_options.stayDays + 1));
        return {arrival, arrival.addDays(m_random.bounded(1, 4))};
    }

    void webSale(const QDate& day, const QString& id)
    {
        const QString type = m_engineTypes[int(m_random.bounded(m_engineTypes.size()))];
        const auto [arrival, departure] = stay(day);
        const QJsonObject sale{{QStringLiteral("id"), id},
                               {QStringLiteral("type"), type},
                               {QStringLiteral("arrival"), arrival.toString(Qt::ISODate)},
                               {QStringLiteral("departure"), departure.toString(Qt::ISODate)},
                               {QStringLiteral("surname"), QStringLiteral("Web")},
                               {QStringLiteral("total"), 100.0 * arrival.daysTo(departure)}};
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(m_standIn.httpUrl(QStringLiteral("/sell"))));
        // Basic authorization uses the demo account the engine was started with.
        request.setRawHeader("Authorization", "Basic " + QByteArray("demo:demo").toBase64());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QNetworkReply* reply = network.post(request, QJsonDocument(sale).toJson());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Blocks in a local event loop until the reply finishes, so each sale is settled before
        // the next step.
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        // Only status 200 counts as sold. Any other status, including 0 when no status arrived,
        // counts as refused.
        if (status == 200) {
            ++m_report.webSold;
            // A sale may take any level-1 type mapped to its engine type; an unmapped type gives
            // an empty list, which never matches in soldBetweenRuns().
            m_takings.append({m_epoch, m_levelOne.value(type), arrival, departure, false});
        } else {
            ++m_report.webRefused;
        }
    }

    // A guest on the phone: the receptionist books a room free in the books, as Tamsa does.
    void phoneBooking(const QDate& day)
    {
        const QString type = m_engineTypes[int(m_random.bounded(m_engineTypes.size()))];
        const auto [arrival, departure] = stay(day);
        const QString from = arrival.toString(Day);
        const QString to = departure.toString(Day);
        FreeRoomNumbers numbers;
        // The search starts with no rooms already chosen, and the first free room it finds is the
        // one booked.
        const QList<FreeRoom> free = FindFreeRooms(*m_session, type, toStaffDate(from),
                                                   toStaffDate(to), RoomAssignments(), numbers);
        if (free.isEmpty()) {
            ++m_report.phoneRefused;
            return;
        }
        const qint64 number = NextReservationNumber(*m_session);
        m_session->insert(tables::SchedaPrenotazione,
                          {{QStringLiteral("NumeroHotel"), 1},
                           {QStringLiteral("NumeroPrenotazione"), number},
                           {QStringLiteral("TipoPrenotazione"), QStringLiteral("C")},
                           {QStringLiteral("NomeCliente"), QStringLiteral("Telefono")},
                           {QStringLiteral("Commento"), QStringLiteral(" ")},
                           {QStringLiteral("CodiceDitta"), 0},
                           {QStringLiteral("DataScadenza"), QStringLiteral(" ")},
                           {QStringLiteral("CodiceAllotment"), 0}});
        m_session->insert(tables::CamerePrenotazione,
                          {{QStringLiteral("NumeroHotel"), 1},
                           {QStringLiteral("NumeroPrenotazione"), number},
                           {QStringLiteral("TipoPrenotazione"), QStringLiteral("C")},
                           {QStringLiteral("DataArrivo"), from},
                           {QStringLiteral("DataPartenza"), to},
                           {QStringLiteral("TipoCamera"), free.first().type},
                           {QStringLiteral("NumeroCamera"), free.first().number},
                           {QStringLiteral("QuantitàCamere"), 1},
                           {QStringLiteral("NumeroPersone"), 2}});
        ScriptedQuestions desk;
        // The booking reaches the day counts right after its rows are inserted, and any result
        // other than Updated aborts the season.
        if (UpdateAvailability(*m_session, desk, m_daysInMonth, QStringLiteral("P"), qint32(number),
                               AvailabilityDirection::Add) != AvailabilityResult::Updated)
            throw std::runtime_error("a phone booking did not reach the day counts");
        ++m_report.phoneBooked;
        // A phone booking takes only the type of the room it was given.
        m_takings.append({m_epoch, {free.first().type.trimmed()}, arrival, departure, true});
    }

    // Rooms booked beyond each Tamsa type's rooms, night by night, from the books.
    void count()
    {
        QHash<QString, int> rooms;
        for (const Record& type : m_session->findAll(tables::TipiCamere))
            rooms.insert(type.text(fields::Sigla).trimmed(), int(type.integer(u"Quantita"_qs)));
        // Reservations whose card has type A are skipped, together with all their rooms.
        QSet<qint64> cancelled;
        for (const Record& card : m_session->findAll(
                 tables::SchedaPrenotazione, Criteria().eq(fields::TipoPrenotazione, u"A"_qs)))
            cancelled.insert(card.integer(fields::NumeroPrenotazione));
        QHash<QString, QHash<QDate, int>> booked;
        for (const Record& room : m_session->findAll(tables::CamerePrenotazione)) {
            if (cancelled.contains(room.integer(fields::NumeroPrenotazione)))
                continue;
            const QDate arrival = fromBooksDate(room.text(fields::DataArrivo));
            const QDate departure = fromBooksDate(room.text(fields::DataPartenza));
            // Each night from arrival up to, but not including, departure counts once per room in
            // QuantitàCamere. An arrival that cannot be parsed counts no nights.
            for (QDate night = arrival; night.isValid() && night < departure;
                 night = night.addDays(1))
                booked[room.text(fields::TipoCamera).trimmed()][night] +=
                    int(room.integer(u"QuantitàCamere"_qs));
        }
        for (auto type = booked.cbegin(); type != booked.cend(); ++type) {
            for (auto night = type->cbegin(); night != type->cend(); ++night) {
                // Nights before the season come from the demo hotel's history and are not
                // reported.
                if (night.key() < m_options.first)
                    continue;
                // A type missing from TipiCamere counts as having 0 rooms, so every booked night
                // of it is over.
                const int over = night.value() - rooms.value(type.key());
                if (over <= 0)
                    continue;
                m_report.overbookedRoomNights += over;
                // Once any such phone-then-sale pair exists for that night, the whole excess of
                // the night is counted as overbooked between runs.
                if (soldBetweenRuns(type.key(), night.key()))
                    m_report.overbookedBetweenRuns += over;
            }
        }
        const QStringList received =
            QString::fromUtf8([this] {
                QFile log(QDir(m_stateDir).filePath(u"received.log"_qs));
                return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
            }())
                .split(u'\n', Qt::SkipEmptyParts);
        m_report.exchanges = int(received.size());
        for (const QString& line : received) {
            // Each log line is read as a number, a space and an exchange name. The number picks
            // the saved file, zero-padded to four digits, so 7 gives received/0007.xml.
            if (line.section(u' ', 1, 1) != u"OTA_HotelInvCountNotif:FreeRooms")
                continue;
            ++m_report.pushes;
            m_report.pushBytes +=
                QFileInfo(QDir(m_stateDir)
                              .filePath(u"received/%1.xml"_qs.arg(line.section(u' ', 0, 0).toInt(),
                                                                  4, 10, QLatin1Char('0'))))
                    .size();
        }
    }

    // Whether a web sale of that type and night came after a phone booking of it with no run
    // between: the engine could not have known.
    bool soldBetweenRuns(const QString& type, const QDate& night) const
    {
        for (qsizetype p = 0; p < m_takings.size(); ++p) {
            const Taking& phone = m_takings[p];
            if (!phone.byPhone || !phone.tamsaTypes.contains(type) || night < phone.arrival ||
                night >= phone.departure)
                continue;
            for (qsizetype i = p + 1; i < m_takings.size(); ++i) {
                const Taking& sale = m_takings[i];
                // The sale must come later in the list and share the phone booking's epoch, so no
                // run fell between the two to tell the engine.
                if (!sale.byPhone && sale.epoch == phone.epoch && night >= sale.arrival &&
                    night < sale.departure && sale.tamsaTypes.contains(type))
                    return true;
            }
        }
        return false;
    }

    QString m_workDir;
    QString m_stateDir;
    SimulatorProcess& m_standIn;
    SeasonOptions m_options;
    QRandomGenerator m_random;
    KestrinContext m_context;
    DeskStaff m_staff;
    DaysInMonth m_daysInMonth;
    std::unique_ptr<Session> m_session;
    QHash<QString, QStringList> m_levelOne; // engine type -> Tamsa types at level 1
    QStringList m_engineTypes;
    QDateTime m_now;
    int m_epoch = 0;
    QList<Taking> m_takings;
    SeasonReport m_report;
};

} // namespace

SeasonReport RunSeason(const QString& workDir, const QString& stateDir, SimulatorProcess& standIn,
                       const SeasonOptions& options)
{
    // The whole season runs inside this call, and a setup failure comes out as std::runtime_error.
    return Season(workDir, stateDir, standIn, options).run();
}

} // namespace kestrin::test

#pragma once

#include "books/RoomAssignments.h"
#include "context/KestrinContext.h"
#include "store/Session.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"

#include <QMap>
#include <memory>
#include <ostream>

namespace kestrin::test {

// Kestrin's store and small hotel books in the test's working folder, the booking-engine
// simulator as a real process, and a context that points at both. Room types DBL (10 rooms)
// and SGL (5), counter at 41, charge item 7 "Pernottamento", and the rate plan BAR of DBL
// mapped to HB / charge 3 / "Mezza pensione". Default arrangement BB, default charge code 7.
class RegistrationTest : public TempWorkDirTest
{
public:
    void SetUp() override;

    // Lets a case change the books' schema file before the tables are made.
    virtual QByteArray booksSchema(QByteArray schema) const { return schema; }

    struct Reservation
    {
        QString NPren = QStringLiteral("4711001234");
        QString NPren1 = QStringLiteral("4711001234");
        QString Status = QStringLiteral("Book");
        QString LastName = QStringLiteral("Rossi");
        QString FirstName = QStringLiteral("Mario");
        QString DataFrom = QStringLiteral("20260310");
        QString DataTo = QStringLiteral("20260313");
        QString Amount = QStringLiteral("1.234,50");
        QList<double> flags{1, 1, 1, 1, 1}; // Room1_Q … Room5_Q
    };
    // Stores the reservation (replacing one with the same NPren) and returns its row.
    Record storeReservation(const Reservation& reservation);
    // The reservation's row as it stands now (a registration marks it handled).
    Record current(const Record& reservation);
    void addPrice(const QString& NPren, const QString& room, const QString& day,
                  const QString& price, const QString& ratePlan = QStringLiteral("BAR"));
    // One price row per night from `from`, all with the same price.
    void addPrices(const QString& NPren, const QString& room, const QString& from, int nights,
                   const QString& price, const QString& ratePlan = QStringLiteral("BAR"));
    static void assign(RoomAssignments& rooms, int row, const QString& bookingType,
                       const QString& roomNumber, const QString& type, const QString& persons,
                       const QString& price = QString());

    // Every row of the books the registration may touch, as texts: card, rooms, charge lines,
    // counter, day counts and planning board.
    QMap<QString, QStringList> booksSnapshot();
    static QMap<QString, QStringList> booksSnapshot(Session& session);
    // Makes Kestrin's store and the books of the fixture in `session`.
    void fillStore(Session& session);
    QList<Record> rows(const TableRef& table);
    QString countSlots(const QString& amt, const QString& field, int firstDay, int days);
    QList<RecordedRequest> confirmations() const;
    QString expectedConfirmation(const QString& reservationId) const;

    std::unique_ptr<Session> m_session;
    SimulatorProcess m_simulator;
    ScriptedQuestions m_staff;
    KestrinContext m_context;
};

// The number of a process that was started and has ended: free, as far as anyone can tell.
qint64 EndedProcessNumber();

} // namespace kestrin::test

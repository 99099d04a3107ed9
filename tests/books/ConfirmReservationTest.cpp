/*
 * Checks that confirming a web reservation sends the confirmation request as expected, hands the
 * observer a copy with the password masked, and keeps the engine's answer both in
 * `m_context.LastResponse` and in `Prenotazioni.xml`. It also covers replacing that answer file
 * and what happens when the file's place is taken by a folder. A confirmation that fails goes into
 * a pending list whose attempt counts and times can be read with `ListPendingConfirmations` and
 * with the `pending` command line. `SendPendingConfirmations` resends the pending confirmations
 * until they go through and leave the list.
 */
#include "books/ConfirmReservation.h"

#include "books/RegisterReservation.h"
#include "cli/CommandLine.h"
#include "support/RecordingObserver.h"
#include "support/RegistrationFixture.h"

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

// Adds nothing to `RegistrationTest`; it only gives these tests their own name.
class ConfirmReservationTest : public RegistrationTest
{
};

TEST_F(ConfirmReservationTest, TheRequestIsSentByteForByteAndTheAnswerKept)
{
    RecordingObserver observer;
    m_context.observer = &observer;
    // The empty id and the one with `&`, `<`, `"` and `>` show that the id goes into the request
    // XML-escaped, even when it is empty.
    const QList<QString> ids{u"4711001234"_s, u""_s, u"A&B<\"7>"_s};
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(ConfirmReservation(m_context, *m_session, id));
        const auto sent = confirmations();
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(QString::fromUtf8(sent.last().req),
                  expectedConfirmation(id.toHtmlEscaped().replace(u"&quot;"_s, u"&quot;"_s)));
        // The observer's copy is the escaped request with `Pwd="s&amp;cret"` replaced by eight
        // asterisks, so the real password never reaches it.
        EXPECT_EQ(observer.requests.last(),
                  QString(expectedConfirmation(id.toHtmlEscaped()))
                      .replace(u"Pwd=\"s&amp;cret\""_s, u"Pwd=\"********\""_s));
        // The file holds the last answer, UTF-8 encoded and followed by CRLF, so the next id's
        // confirmation overwrites what the previous one wrote.
        EXPECT_EQ(readFile(u"Prenotazioni.xml"_s), m_context.LastResponse.toUtf8() + "\r\n");
        EXPECT_EQ(observer.answers.last().trimmed(), m_context.LastResponse.trimmed());
    }
    // Exactly one request goes out per id, including the empty one, and none is left pending.
    EXPECT_EQ(confirmations().size(), ids.size());
    EXPECT_TRUE(ListPendingConfirmations(*m_session).isEmpty());
}

// The last answer replaces the one before whole and leaves nothing beside it; when its place is
// taken (here by a folder) the staff are told, naming the file, and the confirmation still
// counts as sent.
TEST_F(ConfirmReservationTest, TheLastAnswerReplacesTheOneBeforeOrTheStaffAreTold)
{
    // 100000 bytes with owner-only permissions: the answer must shrink the file and keep its
    // permissions.
    writeFile(u"Prenotazioni.xml"_s, QByteArray(100000, 'x'));
    ASSERT_TRUE(QFile::setPermissions(path(u"Prenotazioni.xml"_s),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_TRUE(ConfirmReservation(m_context, *m_session, u"4711001234"_s));
    EXPECT_EQ(readFile(u"Prenotazioni.xml"_s), m_context.LastResponse.toUtf8() + "\r\n");
    // The permissions the file had stay.
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    // Masks out every other bit, so this fails if any group or other permission was added by
    // rewriting.
    EXPECT_EQ(QFile::permissions(path(u"Prenotazioni.xml"_s)) & (owner | others), owner);
    // Only `Prenotazioni.xml` may match, so no side file with a longer name may be left next to
    // it.
    EXPECT_EQ(QDir(workDir()).entryList({u"Prenotazioni.xml*"_s}, QDir::AllEntries),
              QStringList{u"Prenotazioni.xml"_s});
    EXPECT_TRUE(m_staff.shown().isEmpty());
    // A shorter file before: the answer replaces it all the same.
    writeFile(u"Prenotazioni.xml"_s, "x");
    EXPECT_TRUE(ConfirmReservation(m_context, *m_session, u"4711001234"_s));
    EXPECT_EQ(readFile(u"Prenotazioni.xml"_s), m_context.LastResponse.toUtf8() + "\r\n");

    // Removing the file first lets `mkdir` create a folder of the same name, which the answer
    // cannot be written over.
    ASSERT_TRUE(QFile::remove(path(u"Prenotazioni.xml"_s)));
    ASSERT_TRUE(QDir(workDir()).mkdir(u"Prenotazioni.xml"_s));
    EXPECT_TRUE(ConfirmReservation(m_context, *m_session, u"4711001235"_s));
    // Exactly one message, starting with the Italian "cannot write the file" text and naming the
    // file.
    ASSERT_EQ(m_staff.shown().size(), 1);
    EXPECT_TRUE(m_staff.shown()[0].text.startsWith(u"Impossibile scrivere il file "_s))
        << m_staff.shown()[0].text.toStdString();
    EXPECT_TRUE(m_staff.shown()[0].text.contains(u"Prenotazioni.xml"_s));
    EXPECT_EQ(QDir(workDir()).entryList({u"Prenotazioni.xml*"_s}, QDir::AllEntries),
              QStringList{u"Prenotazioni.xml"_s});
    // Even though the answer was not saved, the confirmation is not added to the pending list.
    EXPECT_TRUE(ListPendingConfirmations(*m_session).isEmpty());
}

TEST_F(ConfirmReservationTest, AFailedConfirmationIsKeptAndSentAgainUntilItGoesThrough)
{
    SimulatorProcess failing;
    // An empty string from `start` means the simulator came up; `--fault http500` makes it answer
    // each request with HTTP 500.
    ASSERT_EQ(failing.start({u"--fault"_s, u"http500"_s}), QString());
    const QString working = m_context.ini.OtaBaseUrl;
    m_context.ini.OtaBaseUrl = failing.httpUrl(QString());

    // A registration whose confirmation fails is registered all the same, and remembered.
    Reservation reservation;
    RoomAssignments rooms;
    assign(rooms, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s);
    const auto result =
        RegisterReservation(m_context, *m_session, storeReservation(reservation), rooms);
    ASSERT_EQ(result.outcome, RegistrationResult::Outcome::Registered);
    // The registration succeeds although its confirmation failed; that failure is the first
    // attempt for 4711001234.
    EXPECT_FALSE(result.confirmed);
    EXPECT_FALSE(ConfirmReservation(m_context, *m_session, u"4711009999"_s));
    // Moving the clock to 10:00 sets `lastTried` for the next attempt, while `firstTried` keeps
    // the fixture's 09:05:30.
    m_context.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0)); };
    EXPECT_FALSE(ConfirmReservation(m_context, *m_session, u"4711001234"_s));

    auto pending = ListPendingConfirmations(*m_session);
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending[0].NPren, u"4711001234"_s);
    // Two attempts: the one during registration and the one just above.
    EXPECT_EQ(pending[0].attempts, 2);
    EXPECT_EQ(pending[0].firstTried, u"20260301090530"_s);
    EXPECT_EQ(pending[0].lastTried, u"20260301100000"_s);
    EXPECT_TRUE(pending[0].lastError.startsWith(u"Error: 500"_s))
        << pending[0].lastError.toStdString();
    EXPECT_EQ(pending[1].NPren, u"4711009999"_s);
    EXPECT_EQ(pending[1].attempts, 1);

    QString listed;
    QString errors;
    QTextStream out(&listed);
    QTextStream err(&errors);
    // `pending` prints each entry on one line as tab-separated NPren, first try, last try, attempt
    // count and last error.
    EXPECT_EQ(runCommandLine({u"pending"_s, u"--workdir"_s, workDir()}, out, err), 0);
    out.flush();
    EXPECT_TRUE(listed.contains(u"4711001234\t20260301090530\t20260301100000\t2\tError: 500"_s))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(u"4711009999"_s));

    // Still failing at the next download: both stay, one attempt more each.
    auto run = SendPendingConfirmations(m_context, *m_session);
    EXPECT_EQ(run.sent, 0);
    EXPECT_EQ(run.stillPending, 2);
    // Another failed resend adds one attempt, taking 4711001234 from 2 to 3.
    EXPECT_EQ(ListPendingConfirmations(*m_session).value(0).attempts, 3);

    // The booking engine answers again: both go through and leave the list.
    m_context.ini.OtaBaseUrl = working;
    run = SendPendingConfirmations(m_context, *m_session);
    EXPECT_EQ(run.sent, 2);
    EXPECT_EQ(run.stillPending, 0);
    EXPECT_TRUE(ListPendingConfirmations(*m_session).isEmpty());
    const auto sent = confirmations();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(QString::fromUtf8(sent[0].req),
              QString(expectedConfirmation(u"4711001234"_s)).replace(u"09:05:30"_s, u"10:00:00"_s));
    EXPECT_TRUE(QString::fromUtf8(sent[1].req).contains(u"ReservationId =\"4711009999\""_s));
    // With nothing pending, a run sends nothing and reports nothing left, and no further request
    // reaches the engine.
    run = SendPendingConfirmations(m_context, *m_session);
    EXPECT_EQ(run.sent + run.stillPending, 0);
    EXPECT_EQ(confirmations().size(), 2);
}

} // namespace
} // namespace kestrin::test

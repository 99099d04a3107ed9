/*
 * Runs full downloads against the demo hotel and the booking-engine simulator, with the staff's
 * answers scripted in advance. SetUp writes a layout file and an executable print.sh that copies
 * Stampa2.pss to printed.txt, and every download points PrintProgram at that script, so a yes to
 * the print question leaves a file the test can read. Each test offers fixture reservations and
 * runs one or more downloads. It then opens a new Session to check the card, its rooms, the charge
 * lines, the day counts and the Registrata flag, and reads the simulator's recorded requests for
 * the confirmations sent back. Offered fixture files stay in place between downloads, so tests
 * that loop remove them by hand.
 */
#include "context/KestrinContext.h"
#include "context/SettingsFile.h"
#include "intake/DownloadReservations.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"
#include "support/WaitForFile.h"

#include <QFile>

using namespace kestrin;
using namespace kestrin::fixtures;
using namespace Qt::StringLiterals;

namespace {

// The demo hotel and the simulator, a print program stand-in, and the staff's answers given in
// advance.
class ReviewEndToEndTest : public test::DemoHotelTest
{
protected:
    void SetUp() override
    {
        DemoHotelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The print program stand-in copies the job it finds.
        writeFile(QStringLiteral("WBSchPreno.st2"), "layout");
        // The script names Stampa2.pss and printed.txt by relative path, while the test reads
        // printed.txt from the work directory. The print program must therefore run there.
        writeFile(QStringLiteral("print.sh"), "#!/bin/sh\ncat Stampa2.pss > printed.txt\n");
        // setPermissions sets exactly the given bits. The owner execute bit lets the script be
        // launched, and group and others get no rights at all.
        QFile::setPermissions(path(QStringLiteral("print.sh")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A new ScriptedQuestions is made on each call, so shown() and remainingAnswers() report only
    // this run. The clock is fixed at 10:10 today, and PrintProgram is overridden after the ini is
    // read.
    DownloadSummary download(const QStringList& answers)
    {
        questions = std::make_unique<test::ScriptedQuestions>(answers);
        KestrinContext context;
        context.workDir = workDir();
        context.ini = KestrinIni::read(workDir());
        context.ini.PrintProgram = QStringLiteral("print.sh");
        SettingsFile(workDir()).load(context.settings);
        context.questions = questions.get();
        context.now = [] { return QDateTime(today(), QTime(10, 10)); };
        return DownloadReservations(context);
    }

    // Returns an empty optional when no card carries the voucher. Tests use that to show that
    // nothing was written.
    std::optional<Record> card(Session& session, const QString& voucher)
    {
        return session.findFirst(tables::SchedaPrenotazione,
                                 Criteria().eq(QStringLiteral("NVoucher"), voucher));
    }
    qint64 registrata(Session& session, const QString& npren)
    {
        // The result of findFirst is dereferenced without a check, so a Reservations row for the
        // identifier must already exist.
        return session
            .findFirst(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), npren))
            ->integer(QStringLiteral("Registrata"));
    }
    QList<test::RecordedRequest> confirmations()
    {
        QList<test::RecordedRequest> found;
        // Keeps only the confirmReservation calls, in the order the simulator recorded them. Tests
        // read the first and the last of them.
        for (const auto& r : simulator.requests()) {
            if (r.path == u"/otaserver/confirmReservation.php")
                found.append(r);
        }
        return found;
    }
    int dayCount(Session& session, const QString& type, const char* field, int day)
    {
        // Reads one day's slot of the named field, Libere or Confermate, from the type's
        // DisponibilitaTipi row. It returns -1 when the row is absent, which the three-rooms test
        // clamps to zero.
        const auto row = session.findFirst(
            tables::DisponibilitaTipi,
            Criteria().eq(QStringLiteral("AMT"), QStringLiteral("203001") + type));
        return row ? test::DaySlot(row->text(QString::fromLatin1(field)), day) : -1;
    }

    // Puts every room of the given types of the books out of order for January 2030.
    void blockRoomsOf(const QStringList& types)
    {
        Session session(storeConfig());
        // Inserts one CamereInagibili row for hotel 1 for each room of a listed type. Nothing
        // removes these rows, so the rooms stay blocked for the rest of the test, including later
        // cases of a loop.
        for (const Record& room : session.findAll(tables::NumeriCamere)) {
            if (types.contains(room.text(QStringLiteral("TipoCamera"))))
                session.insert(tables::CamereInagibili,
                               Fields{{QStringLiteral("NumeroHotel"), 1},
                                      {QStringLiteral("NumeroCamera"),
                                       room.text(QStringLiteral("NumeroCamera"))},
                                      {QStringLiteral("DataInizio"), QStringLiteral("20300101")},
                                      {QStringLiteral("DataFine"), QStringLiteral("20300131")}});
        }
    }
    // The kinds seen in these tests are "text" for room questions, "warn" for warnings and "tell"
    // for information such as the assigned number.
    QStringList shownOfKind(const QString& kind) const
    {
        QStringList texts;
        for (const auto& s : questions->shown()) {
            if (s.kind == kind)
                texts.append(s.text);
        }
        return texts;
    }
    Record reservationRow(Session& session, const QString& npren)
    {
        return *session.findFirst(tables::Reservations,
                                  Criteria().eq(QStringLiteral("NPren"), npren));
    }

    std::unique_ptr<test::ScriptedQuestions> questions;
};

TEST_F(ReviewEndToEndTest, ADownloadedReservationIsReviewedWrittenCountedConfirmedAndPrinted)
{
    offer(booking(QStringLiteral("4711000001"), {QStringLiteral("DBL")}));
    const QString room = freeRooms(QStringLiteral("DBL")).value(0);
    ASSERT_FALSE(room.isEmpty());
    // The counter is read before the download. The run must give the card counter + 1 and store
    // that value back in Contatori.
    qint64 counter = 0;
    {
        Session session(storeConfig());
        counter =
            session.findFirst(tables::Contatori)->integer(QStringLiteral("PrenotazioniHotel"));
    }

    // The room answer goes to the room question, and "s" says yes to printing, which starts
    // print.sh.
    const DownloadSummary summary = download({room, QStringLiteral("s")});
    EXPECT_EQ(summary.intake.added, 1);
    EXPECT_EQ(summary.review.reviewed, 1);
    EXPECT_EQ(summary.review.registered, 1);

    // What the staff saw: the summary with the free rooms, then the number, then the print
    // question.
    const auto& shown = questions->shown();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0].title, QStringLiteral("Prenotazioni on-line"));
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral(
        "NUOVA PRENOTAZIONE DAL WEB!\r\n\r\nNr.Pren. 4711000001\r\n\r\nSig./Sig.ra Rossi\r\n"
        "dal 10/01/2030 al 12/01/2030\r\n\r\nArrivo dopo le 22\r\n\r\nn. 1 Double room\r\n")));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("\r\n") + room + u' '));
    EXPECT_TRUE(
        shown[0].text.endsWith(QStringLiteral("Scegli la camera da assegnare alla prenotazione!")));
    // The second item shown is the assigned number, one above the counter read before the run.
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Numero assegnato alla prenotazione : %1").arg(counter + 1));
    EXPECT_EQ(shown.last().text, QStringLiteral("Stampo la scheda prenotazione?"));

    Session session(storeConfig());
    const auto written = card(session, QStringLiteral("4711000001"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->integer(QStringLiteral("NumeroPrenotazione")), counter + 1);
    EXPECT_EQ(written->text(QStringLiteral("TipoPrenotazione")), QStringLiteral("C"));
    EXPECT_EQ(session.findFirst(tables::Contatori)->integer(QStringLiteral("PrenotazioniHotel")),
              counter + 1);
    const auto rooms =
        session.findAll(tables::CamerePrenotazione,
                        Criteria().eq(QStringLiteral("NumeroPrenotazione"), counter + 1));
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0].text(QStringLiteral("NumeroCamera")), room);
    // The type is read from the written room row, so the counts are looked up under the type the
    // mapping chose.
    const QString tamsaType = rooms[0].text(QStringLiteral("TipoCamera"));
    // One charge line for each of the two nights.
    EXPECT_EQ(session.count(tables::Arrangiamento,
                            Criteria().eq(QStringLiteral("CodiceCliente"), counter + 1)),
              2);
    EXPECT_EQ(registrata(session, QStringLiteral("4711000001")), 1);

    // Counted and on the board for the two nights, not the departure day.
    const int capacity = dayCount(session, tamsaType, "Libere", 13);
    EXPECT_EQ(dayCount(session, tamsaType, "Libere", 10), capacity - 1);
    EXPECT_EQ(dayCount(session, tamsaType, "Confermate", 11), 1);
    EXPECT_EQ(dayCount(session, tamsaType, "Confermate", 12), 0);
    const auto board = session.findFirst(
        tables::Monitor, Criteria().eq(QStringLiteral("AMC"), QStringLiteral("203001") + room));
    ASSERT_TRUE(board);
    // The three characters from offset 9 must read "CC ": two marks for the nights and a blank for
    // the departure day, as the comment above states.
    EXPECT_EQ(board->text(QStringLiteral("Uso")).mid(9, 3), QStringLiteral("CC "));

    const auto confirmed = confirmations();
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_TRUE(confirmed[0].req.contains("ReservationId =\"4711000001\" />"));
    // The printed job holds the layout file name and the voucher, each ended by CRLF.
    EXPECT_EQ(test::WaitForWholeFile(path(QStringLiteral("printed.txt"))),
              QByteArray("WBSchPreno.st2\r\n4711000001\r\n"));
}

TEST_F(ReviewEndToEndTest, TwoRoomsOfOneTypeAreAskedApartAndGetDifferentRooms)
{
    offer(booking(QStringLiteral("4711000002"), {QStringLiteral("DBL"), QStringLiteral("DBL")}));
    const QString first = freeRooms(QStringLiteral("DBL")).value(0);
    // The second room is taken from the free DBL rooms once the first is excluded, so the two
    // answers name different rooms.
    const QString second = freeRooms(QStringLiteral("DBL"), {first}).value(0);
    ASSERT_NE(first, second);
    download({first, second, QStringLiteral("n")});

    const auto& shown = questions->shown();
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("n. 2 Double room\r\n")));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("\r\n") + first + u' '));
    // By the second question the first room is already given, so it no longer appears among the
    // free rooms.
    EXPECT_FALSE(shown[1].text.contains(QStringLiteral("\r\n") + first + u' '));
    Session session(storeConfig());
    const auto written = card(session, QStringLiteral("4711000002"));
    ASSERT_TRUE(written);
    QStringList numbers;
    for (const Record& r :
         session.findAll(tables::CamerePrenotazione,
                         Criteria().eq(QStringLiteral("NumeroPrenotazione"),
                                       written->integer(QStringLiteral("NumeroPrenotazione")))))
        numbers.append(r.text(QStringLiteral("NumeroCamera")));
    EXPECT_EQ(numbers, (QStringList{first, second}));
    // The print question was answered "n", so no job file was written.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Stampa2.pss"))));
}

TEST_F(ReviewEndToEndTest, RoomsBeyondTheFifthAreNamedInTheQuestionForTheStaffToEnter)
{
    offer(booking(QStringLiteral("4711000007"),
                  {QStringLiteral("DBL"), QStringLiteral("DBL"), QStringLiteral("DBL"),
                   QStringLiteral("DBL"), QStringLiteral("DBL"), QStringLiteral("SGL"),
                   QStringLiteral("DBL")}));
    // Only five room answers are given, one per question. The sixth and seventh rooms are never
    // asked, and "n" answers the print question.
    download({QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
              QStringLiteral("-"), QStringLiteral("n")});

    const auto& shown = questions->shown();
    ASSERT_GE(shown.size(), 5);
    // The first five rooms are all DBL, so the summary counts five. The SGL and the last DBL are
    // named by position and type instead.
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("n. 5 Double room\r\n")));
    EXPECT_TRUE(shown[0].text.contains(
        QStringLiteral("Camere oltre la quinta, da inserire a mano: 6 SGL, 7 DBL\r\n")))
        << shown[0].text.toStdString();
}

TEST_F(ReviewEndToEndTest, AnswersThatGiveNoRoom)
{
    struct Case
    {
        const char* name;
        QStringList answers; // "<free>" stands for the first free room
        int questions;       // room questions asked
        bool registered;
    };
    const QList<Case> cases{
        {"declined with -", {QStringLiteral("-"), QStringLiteral("n")}, 1, false},
        {"a blank answer is asked again",
         {QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("n")},
         2,
         false},
        {"a room that is not free is asked again",
         {QStringLiteral("999"), QStringLiteral("<free>"), QStringLiteral("n")},
         2,
         true},
    };
    for (int i = 0; i < cases.size(); ++i) {
        // Gives each case its own identifier, for example i = 0 gives "4711000100", so the loop's
        // cases do not collide.
        const QString id = QStringLiteral("47110001%1").arg(i, 2, 10, QLatin1Char('0'));
        offer(booking(id, {QStringLiteral("DBL")}));
        QStringList answers = cases[i].answers;
        // The placeholder is swapped for the first free DBL room, computed before this case's
        // download.
        answers.replaceInStrings(QStringLiteral("<free>"),
                                 freeRooms(QStringLiteral("DBL")).value(0));
        download(answers);
        int asked = 0;
        for (const auto& s : questions->shown())
            asked += s.kind == u"text" ? 1 : 0;
        EXPECT_EQ(asked, cases[i].questions) << cases[i].name;
        // Every scripted answer must be used up, which proves that each repeated question took the
        // next answer.
        EXPECT_EQ(questions->remainingAnswers(), 0) << cases[i].name;
        Session session(storeConfig());
        EXPECT_EQ(card(session, id).has_value(), cases[i].registered) << cases[i].name;
        // Registrata becomes 1 even when the room is declined and no card is written.
        EXPECT_EQ(registrata(session, id), 1) << cases[i].name;
        // Removing the offered file keeps the next case's download from seeing this reservation
        // again.
        QFile::remove(path(QStringLiteral("fixtures/reservations/%1.xml").arg(id)));
    }
    // "-" confirms the reservation to the booking engine at once.
    const auto confirmed = confirmations();
    ASSERT_GE(confirmed.size(), 2);
    // The first case declined with "-" and wrote no card, yet its confirmation is the first one
    // recorded.
    EXPECT_TRUE(confirmed[0].req.contains("ReservationId =\"4711000100\""));
}

TEST_F(ReviewEndToEndTest, WithoutAFreeRoomTheStaffAreWarnedAndTheReservationIsStillWritten)
{
    struct Case
    {
        const char* name;
        QString type;
        // Only the DBL case blocks rooms. The unmapped XXL type finds no room whatever is blocked.
        bool hotelFull; // every room the type maps to is out of order for the stay
    };
    const QList<Case> cases{{"no room free", QStringLiteral("DBL"), true},
                            {"a room type without mapping", QStringLiteral("XXL"), false}};
    for (int i = 0; i < cases.size(); ++i) {
        const QString id = QStringLiteral("47110003%1").arg(i, 2, 10, QLatin1Char('0'));
        if (cases[i].hotelFull) {
            // Blocks every room of the three listed types, and the ASSERT checks that no DBL room
            // is left free. The blocks remain for the XXL case.
            blockRoomsOf({QStringLiteral("DBL"), QStringLiteral("TWN"), QStringLiteral("JSU")});
            ASSERT_TRUE(freeRooms(QStringLiteral("DBL")).isEmpty());
        }
        offer(booking(id, {cases[i].type}));
        // No room question is asked, so the only answer goes to the print question.
        download({QStringLiteral("n")});
        const auto& shown = questions->shown();
        ASSERT_FALSE(shown.isEmpty()) << cases[i].name;
        EXPECT_EQ(shown[0].kind, QStringLiteral("warn")) << cases[i].name;
        EXPECT_EQ(shown[0].title, QStringLiteral("Velmora")) << cases[i].name;
        // The room line "n. 1 " appears in the warning only when the type is mapped. The unmapped
        // XXL gives no such line.
        EXPECT_EQ(shown[0].text.contains(QStringLiteral("\r\nn. 1 ")), cases[i].hotelFull)
            << cases[i].name;
        EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("\r\nNon ci sono camere disponibili!")))
            << cases[i].name;
        Session session(storeConfig());
        const auto written = card(session, id);
        ASSERT_TRUE(written) << cases[i].name;
        const auto rooms =
            session.findAll(tables::CamerePrenotazione,
                            Criteria().eq(QStringLiteral("NumeroPrenotazione"),
                                          written->integer(QStringLiteral("NumeroPrenotazione"))));
        ASSERT_EQ(rooms.size(), 1) << cases[i].name;
        // The room row keeps the type as the engine sent it, even when that type has no mapping.
        EXPECT_EQ(rooms[0].text(QStringLiteral("TipoCamera")), cases[i].type) << cases[i].name;
        EXPECT_EQ(registrata(session, id), 1) << cases[i].name;
        bool confirmed = false;
        // The reservation is confirmed to the engine even though no room was given.
        for (const auto& request : confirmations())
            confirmed |=
                request.req.contains(QStringLiteral("ReservationId =\"%1\"").arg(id).toUtf8());
        EXPECT_TRUE(confirmed) << cases[i].name;
        QFile::remove(path(QStringLiteral("fixtures/reservations/%1.xml").arg(id)));
    }
}

TEST_F(ReviewEndToEndTest, ACancellationTakesARegisteredReservationOutOfTheBooks)
{
    FixtureReservation original = booking(QStringLiteral("4711000004"), {QStringLiteral("DBL")});
    offer(original);
    const QString room = freeRooms(QStringLiteral("DBL")).value(0);
    download({room, QStringLiteral("n")});
    QString tamsaType;
    qint64 number = 0;
    int freeBefore = 0;
    {
        Session session(storeConfig());
        number = card(session, original.id)->integer(QStringLiteral("NumeroPrenotazione"));
        tamsaType = session
                        .findFirst(tables::CamerePrenotazione,
                                   Criteria().eq(QStringLiteral("NumeroPrenotazione"), number))
                        ->text(QStringLiteral("TipoCamera"));
        freeBefore = dayCount(session, tamsaType, "Libere", 13);
    }

    // The copy keeps the guest and the stay of the original but carries its own identifier, set in
    // both id and resIdValue.
    FixtureReservation cancellation = original;
    cancellation.id = QStringLiteral("471100000X");
    cancellation.resIdValue = cancellation.id;
    cancellation.status = QStringLiteral("Cancelled");
    offer(cancellation);
    // No answers are needed: the cancellation is carried and only shown, under the title checked
    // below.
    const DownloadSummary summary = download({});
    EXPECT_EQ(summary.review.cancellations, 1);
    ASSERT_FALSE(questions->shown().isEmpty());
    EXPECT_EQ(questions->shown().last().title, QStringLiteral("Cancellazione"));

    Session session(storeConfig());
    // "A" replaces "C" on both the card and its room row once the cancellation is carried.
    EXPECT_EQ(card(session, original.id)->text(QStringLiteral("TipoPrenotazione")),
              QStringLiteral("A"));
    EXPECT_EQ(session
                  .findFirst(tables::CamerePrenotazione,
                             Criteria().eq(QStringLiteral("NumeroPrenotazione"), number))
                  ->text(QStringLiteral("TipoPrenotazione")),
              QStringLiteral("A"));
    // freeBefore was read from day 13, outside the stay, so this checks that day 10 is back to
    // full capacity.
    EXPECT_EQ(dayCount(session, tamsaType, "Libere", 10), freeBefore);
    EXPECT_EQ(dayCount(session, tamsaType, "Confermate", 10), 0);
    // The flag is set on the cancellation's own Reservations row, not on the original's.
    EXPECT_EQ(registrata(session, cancellation.id), 1);
    EXPECT_TRUE(confirmations().last().req.contains("ReservationId =\"471100000X\""));
}

TEST_F(ReviewEndToEndTest, EndOfInputLeavesTheReservationInHandForTheNextRun)
{
    offer(booking(QStringLiteral("4711000005"), {QStringLiteral("DBL")}));
    offer(booking(QStringLiteral("4711000006"), {QStringLiteral("SGL")}));
    const QString room = freeRooms(QStringLiteral("DBL")).value(0);
    // Answers are scripted only for the first reservation. The second room question finds no
    // answer left, which interrupts the review.
    const DownloadSummary first = download({room, QStringLiteral("n")});
    EXPECT_TRUE(first.review.interrupted);
    EXPECT_EQ(first.review.reviewed, 1);
    {
        Session session(storeConfig());
        EXPECT_EQ(registrata(session, QStringLiteral("4711000005")), 1);
        // The unanswered reservation keeps Registrata 0 and has no card, so the next run reviews
        // it again.
        EXPECT_EQ(registrata(session, QStringLiteral("4711000006")), 0);
        EXPECT_FALSE(card(session, QStringLiteral("4711000006")));
    }
    // On the second run "-" declines a room for the SGL reservation and "n" answers the print
    // question.
    const DownloadSummary second = download({QStringLiteral("-"), QStringLiteral("n")});
    EXPECT_FALSE(second.review.interrupted);
    EXPECT_EQ(second.review.reviewed, 1);
    Session session(storeConfig());
    EXPECT_EQ(registrata(session, QStringLiteral("4711000006")), 1);
}

TEST_F(ReviewEndToEndTest, ThreeRoomsWithNoRoomFreeAreAllWrittenUnderOneNumberAndToldOnce)
{
    blockRoomsOf({QStringLiteral("DBL"), QStringLiteral("TWN"), QStringLiteral("JSU")});
    ASSERT_TRUE(freeRooms(QStringLiteral("DBL")).isEmpty());
    const QString id = QStringLiteral("4711000401");
    offer(booking(id, {QStringLiteral("DBL"), QStringLiteral("DBL"), QStringLiteral("DBL")}));
    int confirmedBefore = 0;
    {
        Session session(storeConfig());
        // dayCount returns -1 when the type has no row yet, and max turns that into zero.
        confirmedBefore = std::max(
            0, dayCount(session, QStringLiteral("DBL"), "Confermate", 10)); // no row yet: none
    }

    // No room is free, so no room question is asked and the only answer goes to the print
    // question.
    const DownloadSummary summary = download({QStringLiteral("n")});

    EXPECT_EQ(summary.review.registered, 1);
    const QStringList told = shownOfKind(QStringLiteral("tell"));
    // The three rooms share one card, so the assigned number is told once, not once per room.
    EXPECT_EQ(told.filter(QStringLiteral("Numero assegnato alla prenotazione")).size(), 1)
        << told.join(u'|').toStdString();
    Session session(storeConfig());
    EXPECT_EQ(session.count(tables::SchedaPrenotazione, Criteria().eq(u"NVoucher"_s, id)), 1);
    const qint64 number = card(session, id)->integer(QStringLiteral("NumeroPrenotazione"));
    const auto rooms = session.findAll(tables::CamerePrenotazione,
                                       Criteria().eq(QStringLiteral("NumeroPrenotazione"), number));
    ASSERT_EQ(rooms.size(), 3);
    for (const Record& room : rooms)
        EXPECT_TRUE(room.text(QStringLiteral("NumeroCamera")).trimmed().isEmpty());
    // Each room counted once, for each of the two nights; its own charge lines.
    EXPECT_EQ(dayCount(session, QStringLiteral("DBL"), "Confermate", 10), confirmedBefore + 3);
    EXPECT_EQ(dayCount(session, QStringLiteral("DBL"), "Confermate", 11), confirmedBefore + 3);
    // Three rooms for two nights give six charge lines.
    EXPECT_EQ(session.count(tables::Arrangiamento,
                            Criteria().eq(QStringLiteral("CodiceCliente"), number)),
              6);
}

TEST_F(ReviewEndToEndTest, CancelOnARoomQuestionStillCarriesTheRunsCancellations)
{
    FixtureReservation original = booking(QStringLiteral("4711000501"), {QStringLiteral("DBL")});
    offer(original);
    download({freeRooms(QStringLiteral("DBL")).value(0), QStringLiteral("n")});
    // Removing the offered file keeps the original from being sent again next to its cancellation.
    QFile::remove(path(QStringLiteral("fixtures/reservations/4711000501.xml")));

    offer(booking(QStringLiteral("4711000502"), {QStringLiteral("SGL")}));
    FixtureReservation cancellation = original;
    cancellation.id = QStringLiteral("471100050X");
    cancellation.resIdValue = cancellation.id;
    cancellation.status = QStringLiteral("Cancelled");
    offer(cancellation);
    // With no scripted answers, the room question for 4711000502 returns nothing, which acts as
    // cancel. The cancellation must still be carried in the same run.
    const DownloadSummary summary = download({}); // the first room question is cancelled

    EXPECT_TRUE(summary.review.interrupted);
    EXPECT_EQ(summary.review.cancellations, 1);
    Session session(storeConfig());
    EXPECT_EQ(card(session, original.id)->text(QStringLiteral("TipoPrenotazione")), u"A"_s);
    EXPECT_EQ(registrata(session, cancellation.id), 1);
    // The interrupted reservation keeps Registrata 0, so it is asked again next run.
    EXPECT_EQ(registrata(session, QStringLiteral("4711000502")), 0);
    // No ReservationClaims row may remain once the interrupted review ends.
    EXPECT_EQ(session.count(tables::ReservationClaims), 0) << "a claim outlived the review";
}

TEST_F(ReviewEndToEndTest, ACancellationThatCannotBeCarriedIsToldWithGuestAndReasonEveryRun)
{
    FixtureReservation original = booking(QStringLiteral("4711000601"), {QStringLiteral("DBL")});
    original.surname = QStringLiteral("Bianchi");
    offer(original);
    download({freeRooms(QStringLiteral("DBL")).value(0), QStringLiteral("n")});
    QFile::remove(path(QStringLiteral("fixtures/reservations/4711000601.xml")));
    {
        // The card's room holds a stay the counts cannot take back.
        Session session(storeConfig());
        const qint64 number = card(session, original.id)->integer(u"NumeroPrenotazione"_s);
        // The departure is overwritten with letters in place of digits, so the counts cannot take
        // the stay back.
        session.updateWhere(tables::CamerePrenotazione,
                            Criteria().eq(QStringLiteral("NumeroPrenotazione"), number),
                            {{QStringLiteral("DataPartenza"), QStringLiteral("2030XX12")}});
    }
    FixtureReservation cancellation = original;
    cancellation.id = QStringLiteral("471100060X");
    cancellation.resIdValue = cancellation.id;
    cancellation.status = QStringLiteral("Cancelled");
    offer(cancellation);

    // Both runs must give the same result, since the cancellation is left for later and retried
    // each time.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const DownloadSummary summary = download({});
        EXPECT_EQ(summary.review.cancellations, 0);
        EXPECT_EQ(summary.review.leftForLater, 1);
        const QStringList warnings = shownOfKind(QStringLiteral("warn"));
        const QStringList told = warnings.filter(QStringLiteral("471100060X"));
        ASSERT_EQ(told.size(), 1) << warnings.join(u'|').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("cancellazione")));
        EXPECT_TRUE(told[0].contains(QStringLiteral("Bianchi")));
        Session session(storeConfig());
        EXPECT_EQ(card(session, original.id)->text(QStringLiteral("TipoPrenotazione")), u"C"_s);
        // Registrata stays 0 on the cancellation's row, which is why the next run tries again.
        EXPECT_EQ(registrata(session, cancellation.id), 0);
        // The Problem field holds exactly the warning text shown to the staff.
        EXPECT_EQ(reservationRow(session, cancellation.id).text(QStringLiteral("Problem")),
                  told[0]);
    }
}

TEST_F(ReviewEndToEndTest, ADepartureBeforeTheArrivalIsRefusedBeforeAskingAndToldOnce)
{
    FixtureReservation backwards = booking(QStringLiteral("4711000701"), {QStringLiteral("DBL")});
    // The departure is set two days before the arrival.
    backwards.departure = backwards.arrival.addDays(-2);
    offer(backwards);

    const DownloadSummary first = download({});
    EXPECT_FALSE(first.review.interrupted);
    EXPECT_EQ(first.review.refused, 1);
    // The stay is refused before any room question, so no "text" item is shown.
    EXPECT_TRUE(shownOfKind(QStringLiteral("text")).isEmpty()) << "the staff were asked a room";
    const QStringList warnings = shownOfKind(QStringLiteral("warn"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("prima dell'arrivo")));
    {
        Session session(storeConfig());
        EXPECT_FALSE(card(session, backwards.id));
        const Record row = reservationRow(session, backwards.id);
        // A refused reservation gets Registrata 2, and no card is written.
        EXPECT_EQ(row.integer(QStringLiteral("Registrata")), 2);
        EXPECT_EQ(row.text(QStringLiteral("Problem")), warnings[0]);
    }
    // The second run shows nothing, so the refusal is told only once.
    const DownloadSummary second = download({});
    EXPECT_EQ(second.review.refused, 0);
    EXPECT_TRUE(questions->shown().isEmpty());
}

TEST_F(ReviewEndToEndTest, EachRoomGetsTheChargeLinesOfItsOwnStay)
{
    // Two double rooms: one for the first night only, one for all three nights.
    FixtureReservation r =
        booking(QStringLiteral("4711000801"), {QStringLiteral("DBL"), QStringLiteral("DBL")}, 3);
    // The first room keeps only its first night and gets its own one-night arrival and departure.
    // The second room keeps all three nights.
    r.rooms[0].nights = r.rooms[0].nights.mid(0, 1);
    r.rooms[0].arrival = arrival();
    r.rooms[0].departure = arrival().addDays(1);
    offer(r);
    const QString first = freeRooms(QStringLiteral("DBL")).value(0);
    const QString second = freeRooms(QStringLiteral("DBL"), {first}).value(0);
    download({first, second, QStringLiteral("n")});

    Session session(storeConfig());
    const auto written = card(session, r.id);
    ASSERT_TRUE(written);
    const qint64 number = written->integer(QStringLiteral("NumeroPrenotazione"));
    // In Arrangiamento the room is matched with a '*' before its number. Each room yields the
    // DataInizio of its own charge lines.
    const auto linesOf = [&](const QString& room) {
        QStringList days;
        for (const Record& line : session.findAll(
                 tables::Arrangiamento, Criteria()
                                            .eq(QStringLiteral("CodiceCliente"), number)
                                            .eq(QStringLiteral("NumeroCamera"), u'*' + room)))
            days.append(line.text(QStringLiteral("DataInizio")));
        return days;
    };
    EXPECT_EQ(linesOf(first), QStringList{u"20300110"_s});
    EXPECT_EQ(linesOf(second), (QStringList{u"20300110"_s, u"20300111"_s, u"20300112"_s}));
}

TEST_F(ReviewEndToEndTest, ARoomTypeLongerThanTheReservationsRoomFieldIsStillMapped)
{
    // The type is 26 characters, longer than the reservation's room field, so the mapping must be
    // found from the full identifier.
    const QString longType = QStringLiteral("DOUBLE_DELUXE_SEA_VIEW_026");
    ASSERT_EQ(longType.size(), 26);
    {
        Session session(storeConfig());
        // Maps the long RoomsId to the books' DBL type with the description "Deluxe", which the
        // room question then shows.
        session.insert(tables::Rooms, {{QStringLiteral("NumeroHotel"), 1},
                                       {QStringLiteral("HotelId"), QStringLiteral("H1")},
                                       {QStringLiteral("RoomsId"), longType},
                                       {QStringLiteral("RoomsLevel"), 1},
                                       {QStringLiteral("DesRooms"), QStringLiteral("Deluxe")},
                                       {QStringLiteral("TamsaRooms"), QStringLiteral("DBL")}});
    }
    offer(booking(QStringLiteral("4711000901"), {longType}));
    const QString room = freeRooms(QStringLiteral("DBL")).value(0);
    const DownloadSummary summary = download({room, QStringLiteral("n")});

    EXPECT_EQ(summary.review.registered, 1);
    ASSERT_FALSE(shownOfKind(QStringLiteral("text")).isEmpty());
    // The room question names the room by its mapped description.
    EXPECT_TRUE(shownOfKind(QStringLiteral("text"))[0].contains(u"n. 1 Deluxe"_s));
    Session session(storeConfig());
    const auto written = card(session, QStringLiteral("4711000901"));
    ASSERT_TRUE(written);
    const auto rooms =
        session.findAll(tables::CamerePrenotazione,
                        Criteria().eq(QStringLiteral("NumeroPrenotazione"),
                                      written->integer(QStringLiteral("NumeroPrenotazione"))));
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0].text(QStringLiteral("NumeroCamera")), room);
}

} // namespace

/*
 * Tests three things: how the desk reads tray messages, the manual download's date question and
 * its run, and the timer tick that starts downloads. ScriptedQuestions gives the staff's answers
 * in order and records each question shown. When its answers run out it acts as a cancel, as the
 * case with no answers shows.
 */
#include "desk/DeskTopActions.h"

#include "context/KestrinContext.h"
#include "desk/TrayMessage.h"
#include "support/ScriptedQuestions.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kestrin;
using kestrin::test::ScriptedQuestions;

TEST(TrayMessageTest, LeftAndRightButtonReleaseOpenTheMenu)
{
    struct Case
    {
        double x;
        int scaleMode;
        double twipsPerPixel;
        int code;
        bool opens;
    };
    // In pixel mode x is the code itself; in the other mode x is divided by twipsPerPixel, so 7710
    // / 15 = 514 and 7725 / 15 = 515. Fractions go to the nearest code with halves to the even
    // one, so 513.5 gives 514 and 516.5 gives 516. Of these codes only 514 and 517 open the menu.
    const QList<Case> cases{
        {514, ScaleModePixels, 15, 514, true},
        {517, ScaleModePixels, 15, 517, true},
        {7710, 1, 15, 514, true},
        {7755, 1, 15, 517, true},
        {515, ScaleModePixels, 15, 515, false},
        {7725, 1, 15, 515, false},
        {512, ScaleModePixels, 1, 512, false},
        {520, ScaleModePixels, 1, 520, false},
        {514.4, ScaleModePixels, 1, 514, true},
        {516.5, ScaleModePixels, 1, 516, false},
        {513.5, ScaleModePixels, 1, 514, true},
        {0, ScaleModePixels, 1, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrayMessageCode(c.x, c.scaleMode, c.twipsPerPixel), c.code) << c.x;
        EXPECT_EQ(TrayMessageOpensMenu(c.x, c.scaleMode, c.twipsPerPixel), c.opens) << c.x;
    }
}

TEST(ManualDownloadTest, AskedUntilAValidDateAndAbandonedByCancel)
{
    struct Case
    {
        const char* name;
        QStringList answers;
        std::optional<QString> date;
        int asked;
    };
    // 7/12/2026 is refused where 07/12/2026 is taken, 31/04/2026 falls past April's thirty days,
    // and 29/02/2024 passes as a leap day. Each refusal asks again, so four answers mean four
    // questions.
    const QList<Case> cases{
        {"valid at once", {u"07/12/2026"_qs}, u"07/12/2026"_qs, 1},
        {"blanks trimmed", {u" 07/12/2026 "_qs}, u"07/12/2026"_qs, 1},
        {"asked again",
         {u""_qs, u"7/12/2026"_qs, u"31/04/2026"_qs, u"29/02/2024"_qs},
         u"29/02/2024"_qs,
         4},
        {"cancel at once", {}, std::nullopt, 1},
        {"cancel after a wrong date", {u"32/01/2026"_qs}, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        ScriptedQuestions questions(c.answers);
        DaysInMonth days;
        EXPECT_EQ(AskManualDownloadDate(questions, days, QDate(2026, 12, 11)), c.date) << c.name;
        ASSERT_EQ(questions.shown().size(), c.asked) << c.name;
        EXPECT_EQ(questions.shown()[0].title, u"Scarico manuale"_qs);
        EXPECT_EQ(questions.shown()[0].text,
                  u"Inserire la data da scaricare nel formato GG/MM/YYYY"_qs);
    }
}

TEST(ManualDownloadTest, RunsForTheDayAndClearsItAfterwards)
{
    ScriptedQuestions questions({u"05/01/2027"_qs});
    KestrinContext context;
    context.questions = &questions;
    QString seen;
    EXPECT_TRUE(ManualDownload(context, [&](KestrinContext& c) { seen = c.ManualDownloadDate; }));
    EXPECT_EQ(seen, u"05/01/2027"_qs);
    EXPECT_TRUE(context.ManualDownloadDate.isEmpty());

    ScriptedQuestions cancelling;
    context.questions = &cancelling;
    bool ran = false;
    // With no answer scripted the question is cancelled, so the action never runs and false comes
    // back.
    EXPECT_FALSE(ManualDownload(context, [&](KestrinContext&) { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(ScheduleTest, TicksRunInTheDownloadMinutesOnlyAndNeverTwiceAtOnce)
{
    KestrinContext context;
    QDateTime now;
    context.now = [&] { return now; };
    int runs = 0;
    bool nestedRan = true;
    // The download itself ticks the timer. That nested tick must find the guard held, return false
    // and count no run.
    const DeskTopActions::Action download = [&](KestrinContext& c) {
        ++runs;
        // A tick while the staff answer the review.
        nestedRan = Timer1_Timer(c, [&](KestrinContext&) { ++runs; });
    };
    // Each pair is a tick time and the total runs expected after it. Of these, the ticks in
    // minutes 10 and 59 run a download, two ticks in the same minute both run, and minutes 9, 20
    // and 0 do not.
    const QList<std::pair<QTime, int>> ticks{{QTime(14, 9, 59), 0},  {QTime(14, 10, 5), 1},
                                             {QTime(14, 10, 30), 2}, {QTime(14, 20, 0), 2},
                                             {QTime(14, 59, 10), 3}, {QTime(15, 0, 0), 3}};
    for (const auto& [time, expectedRuns] : ticks) {
        now = QDateTime(QDate(2026, 12, 11), time);
        Timer1_Timer(context, download);
        EXPECT_EQ(runs, expectedRuns) << time.toString().toStdString();
    }
    EXPECT_FALSE(nestedRan);

    // A download that fails lets the next one run.
    now = QDateTime(QDate(2026, 12, 11), QTime(16, 30));
    // The exception passes through RunDownload but must leave the guard released, or the next
    // download would be refused.
    EXPECT_THROW(RunDownload(context, [](KestrinContext&) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_FALSE(context.downloadGuard.isRunning());
    EXPECT_TRUE(RunDownload(context, [](KestrinContext&) {}));
}

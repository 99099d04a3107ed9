// kestrin-review-child: one review (or one whole download run) of a working folder, answered by
// automatic staff at a fixed time, as a process of its own that a test can kill.
//
//   kestrin-review-child --workdir DIR [--download] [--kill-after-sync N]
//
// The review first sends the confirmations still pending, as a download run does. At the end
// the program prints what the run did and how many file syncs it made:
//   reviewed R registered G cancellations C elsewhere E left L
//   syncs S

#include "AutomaticStaff.h"
#include "SyncKillPoint.h"
#include "books/ConfirmReservation.h"
#include "books/ReviewNewReservations.h"
#include "context/KestrinContext.h"
#include "context/SettingsFile.h"
#include "intake/DownloadReservations.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace kestrin;

namespace {

// The moment every run of the tests takes place at, so that runs can be compared row for row.
const QDateTime FixedNow(QDate(2026, 12, 12), QTime(10, 10));

ReviewSummary review(KestrinContext& context)
{
    Session session(context.storeConfig());
    SendPendingConfirmations(context, session);
    return ReviewNewReservations(context, session);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption workDir(QStringLiteral("workdir"), QStringLiteral("Working folder."),
                                     QStringLiteral("dir"));
    const QCommandLineOption download(QStringLiteral("download"),
                                      QStringLiteral("A whole download run, not only the review."));
    const QCommandLineOption killAfter(QStringLiteral("kill-after-sync"),
                                       QStringLiteral("Die by SIGKILL right after the n-th sync."),
                                       QStringLiteral("n"));
    parser.addOptions({workDir, download, killAfter});
    parser.process(app);
    test::KillAfterSync(parser.value(killAfter).toLong());

    QTextStream staffOut(stderr);
    test::AutomaticStaff staff(staffOut);
    KestrinContext context;
    context.workDir = parser.value(workDir);
    context.ini = KestrinIni::read(context.workDir);
    SettingsFile(context.workDir).load(context.settings);
    context.questions = &staff;
    context.now = [] { return FixedNow; };

    ReviewSummary summary;
    int status = 0;
    try {
        summary = parser.isSet(download) ? DownloadReservations(context).review : review(context);
    } catch (const StoreError& e) {
        staffOut << "store error: " << e.message() << Qt::endl;
        status = 3;
    }
    std::printf("reviewed %d registered %d cancellations %d elsewhere %d left %d\nsyncs %ld\n",
                summary.reviewed, summary.registered, summary.cancellations,
                summary.handledElsewhere, summary.leftForLater, test::SyncsSoFar());
    return status;
}

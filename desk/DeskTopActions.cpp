/*
 * Assembles the main window's exchange actions by wrapping each exchange in guards: the AlpineBits
 * refusal comes first, then the settings check, and only then the exchange itself. Downloads,
 * started by the timer or by hand, go through RunDownload, which holds the context's download
 * guard for the whole run. The manual download sets the context's ManualDownloadDate only for the
 * length of its run and clears it afterwards, so later timer ticks work around today again.
 */
#include "desk/DeskTopActions.h"

#include "availability/Inventory.h"
#include "base/Calendar.h"
#include "books/ReviewNewReservations.h"
#include "context/KestrinContext.h"
#include "context/SettingsCheck.h"
#include "context/StaffQuestions.h"
#include "context/VelmoraOnly.h"
#include "intake/DownloadOutcome.h"
#include "intake/DownloadReservations.h"
#include "mapping/RoomList.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "web/ExchangeObserver.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace kestrin {

namespace {

// An exchange with the booking engine starts only on settings it can use; otherwise the staff
// are told what is wrong and nothing is sent or written.
template <typename Exchange> DeskTopActions::Action checked(Exchange exchange)
{
    // The exchange is copied into the lambda, so the returned action stays usable after the
    // argument is gone.
    return [exchange](KestrinContext& context) {
        if (ExchangeSettingsUsable(context))
            exchange(context);
    };
}

// A request only Velmora's form offers: under AlpineBits the staff are told why it is not made,
// before any settings are judged, and nothing is sent or written.
DeskTopActions::Action velmoraOnly(VelmoraOnlyRequest request, DeskTopActions::Action action)
{
    return [request, action](KestrinContext& context) {
        if (const auto refusal = NotOfferedOverAlpineBits(context.ini, request))
            context.questions->tell(*refusal, VelmoraOnlyTitle());
        else
            action(context);
    };
}

} // namespace

bool ExchangeSettingsUsable(KestrinContext& context)
{
    const QStringList problems = SettingsProblems(context.workDir, context.ini, true);
    if (problems.isEmpty())
        return true;
    // All problems appear in a single warning, one per line.
    context.questions->warn(problems.join(u'\n'),
                            QCoreApplication::translate("DeskTopActions", "Parametri"));
    return false;
}

DeskTopActions ProgramDeskTopActions()
{
    DeskTopActions actions;
    actions.DownloadReservations =
        checked([](KestrinContext& context) { DownloadReservations(context); });
    // velmoraOnly wraps checked, so under AlpineBits the refusal is shown before any settings are
    // judged.
    actions.DownloadRoomList =
        velmoraOnly(VelmoraOnlyRequest::RoomList,
                    checked([](KestrinContext& context) { DownloadRoomList(context); }));
    actions.ViewInventory =
        velmoraOnly(VelmoraOnlyRequest::Inventory,
                    checked([](KestrinContext& context) { ViewInventory(context); }));
    actions.ModifyInventory =
        velmoraOnly(VelmoraOnlyRequest::Inventory,
                    checked([](KestrinContext& context) { ModifyInventory(context); }));
    // The review talks to the booking engine too (confirmations), so it needs its settings.
    actions.ReviewReservations = checked([](KestrinContext& context) {
        ReviewSummary summary;
        {
            // The session lives only in this block, so it is destroyed before the observer hears
            // the outcome.
            Session session(context.storeConfig());
            summary = ReviewNewReservations(context, session);
        }
        // The observer is optional; without one the summary is simply dropped.
        if (context.observer)
            context.observer->exchangeEnded(ReviewOutcome(summary, context.now()));
    });
    actions.DownloadInSteps = true;
    return actions;
}

void PrepareStore(const KestrinContext& context)
{
    Session session(context.storeConfig());
    UpgradeSchema(session, schemaFilePath(context.workDir));
}

std::optional<QString> AskManualDownloadDate(StaffQuestions& questions, DaysInMonth& daysInMonth,
                                             const QDate& today)
{
    const QString prompt = QCoreApplication::translate(
        "DeskTopActions", "Inserire la data da scaricare nel formato GG/MM/YYYY");
    // The first default is today as dd/MM/yyyy; after a refusal the default becomes the rejected
    // text so the staff can correct it.
    QString date = today.toString(QStringLiteral("dd/MM/yyyy"));
    QString reason;
    for (;;) {
        // The reason for the last refusal is put above the prompt, separated from it by a blank
        // line.
        const auto answer = questions.askText(
            reason.isEmpty() ? prompt : reason + QStringLiteral("\n\n") + prompt,
            QCoreApplication::translate("DeskTopActions", "Scarico manuale"), date);
        // Cancel ends the loop at once with no value; nothing more is asked.
        if (!answer)
            return std::nullopt;
        date = *answer;
        if (IsValidDate(date, daysInMonth))
            return date;
        // Every refused answer says why, and which form is expected.
        reason = QCoreApplication::translate("DeskTopActions",
                                             "\"%1\" non è una data valida: scrivere giorno, "
                                             "mese e anno come GG/MM/AAAA, per esempio %2.")
                     .arg(date.trimmed(), today.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

bool RunDownload(KestrinContext& context, const DeskTopActions::Action& download)
{
    // An empty action, or a download already running, returns false without calling anything.
    if (!download || !context.downloadGuard.tryStart())
        return false;
    const auto finished = qScopeGuard([&context] { context.downloadGuard.finish(); });
    download(context);
    return true;
}

bool Timer1_Timer(KestrinContext& context, const DeskTopActions::Action& download)
{
    // Outside the download minutes the tick does nothing, not even try the guard.
    if (!IsDownloadMinute(context.now().time()))
        return false;
    return RunDownload(context, download);
}

bool ManualDownload(KestrinContext& context, const DeskTopActions::Action& download)
{
    // Checked before the date is asked, so the staff are not questioned while a run is under way;
    // RunDownload still checks again through tryStart.
    if (context.downloadGuard.isRunning())
        return false;
    const auto date =
        AskManualDownloadDate(*context.questions, context.daysInMonth, context.now().date());
    if (!date)
        return false;
    context.ManualDownloadDate = *date;
    // Cleared on every exit, also when RunDownload refuses or the download throws, so a later
    // timer tick downloads around today again.
    const auto cleared = qScopeGuard([&context] { context.ManualDownloadDate.clear(); });
    return RunDownload(context, download);
}

} // namespace kestrin

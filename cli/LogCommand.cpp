/*
 * Prints the activity log of the working folder's store, optionally starting from a --since date,
 * as one tab-separated line per entry: time, host, kind, NPren and description. The description is
 * simplified so that embedded line breaks cannot split an entry across lines.
 */
#include "cli/LogCommand.h"

#include "activity/ActivityLog.h"
#include "base/HarmlessText.h"
#include "context/StoreConfigFile.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(LogCommand)
};

} // namespace

int RunLogCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                  QTextStream& err)
{
    ActivityFilter filter;
    if (parser.isSet(QStringLiteral("since"))) {
        // fromString gives an invalid date for text that is not a real dd/MM/yyyy day, for example
        // a 31 February; the command then ends with usage status 2 before the store is opened.
        filter.from =
            QDate::fromString(parser.value(QStringLiteral("since")), QStringLiteral("dd/MM/yyyy"));
        if (!filter.from.isValid()) {
            err << Texts::tr("Data non valida (GG/MM/AAAA): %1")
                       .arg(parser.value(QStringLiteral("since")))
                << "\n";
            return 2;
        }
    }
    try {
        Session session(storeConfigFor(workDir));
        const QList<ActivityEntry> entries = ReadActivity(session, filter);
        // An empty result still exits with 0, and the message says whether the --since filter
        // narrowed it.
        if (entries.isEmpty()) {
            out << (filter.from.isValid()
                        ? Texts::tr("Il registro attività non ha voci da quel giorno")
                        : Texts::tr("Il registro attività non ha voci"))
                << "\n";
            return 0;
        }
        // Names and texts can come from the booking engine: shown so that they cannot steer
        // the terminal.
        for (const ActivityEntry& entry : entries)
            out << entry.at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << '\t'
                << HarmlessText(entry.host) << '\t' << activity::kindLabel(entry.kind) << '\t'
                << HarmlessText(entry.NPren) << '\t' << HarmlessText(entry.description.simplified())
                << '\n';
        return 0;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin

#include "cli/LogCommand.h"

#include "activity/ActivityLog.h"
#include "base/HarmlessText.h"
#include "context/StoreConfigFile.h"
#include "store/Session.h"
#include "store/StoreError.h"

namespace kestrin {

int RunLogCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                  QTextStream& err)
{
    ActivityFilter filter;
    if (parser.isSet(QStringLiteral("since"))) {
        filter.from =
            QDate::fromString(parser.value(QStringLiteral("since")), QStringLiteral("dd/MM/yyyy"));
        if (!filter.from.isValid()) {
            err << "Not a valid date (DD/MM/YYYY): " << parser.value(QStringLiteral("since"))
                << "\n";
            return 2;
        }
    }
    try {
        Session session(storeConfigFor(workDir));
        const QList<ActivityEntry> entries = ReadActivity(session, filter);
        if (entries.isEmpty()) {
            out << "The activity log has no entries" << (filter.from.isValid() ? " since then" : "")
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

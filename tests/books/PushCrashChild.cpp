// A registration that dies at the first exchange after its unit of work: the moment its free
// rooms would be told to the engine. The test's stand-in for a crash or a power cut there.
//
//   kestrin-push-crash-child WORKDIR ENGINE_URL CA_FILE NPREN

#include "books/RegisterReservation.h"
#include "books/RoomAssignments.h"
#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "web/ExchangeObserver.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

using namespace kestrin;
using namespace Qt::StringLiterals;

namespace {

// Gives no answer to any question and shows nothing, so the registration runs with nobody at the
// screen.
struct SilentStaff : StaffQuestions
{
    std::optional<QString> askText(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<bool> askYesNo(const QString&, const QString&) override { return std::nullopt; }
    void tell(const QString&, const QString&) override {}
    void warn(const QString&, const QString&) override {}
};

struct DieAtFirstRequest : ExchangeObserver
{
    // SIGKILL cannot be caught. The process ends at once when the first request goes out, with no
    // destructors, no rollback and no flushing. Only what the store already committed survives.
    void requestSent(const QString&) override { std::raise(SIGKILL); }
    void answerReceived(const QString&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name plus exactly four arguments.
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: kestrin-push-crash-child WORKDIR ENGINE_URL CA_FILE NPREN\n");
        // Exit code 2 marks bad usage or an unknown reservation. Exit code 3 marks a run that was
        // never stopped.
        return 2;
    }
    SilentStaff staff;
    DieAtFirstRequest observer;
    KestrinContext context;
    context.workDir = args[1];
    context.ini = KestrinIni::read(context.workDir);
    // The protocol, the CA file and the engine URL are set from the code and the command line,
    // whatever the ini file holds.
    context.ini.Protocol = KestrinIni::EngineProtocol::AlpineBits;
    context.ini.CaCertificates = args[3];
    context.settings.ServiceUrl = args[2];
    context.settings.AccountName = u"kestrin"_s;
    context.settings.AccountPassword = u"kestrin"_s;
    context.settings.HotelCode = u"H7"_s;
    context.settings.DefaultArrangement = u"BB"_s;
    context.settings.DefaultChargeCode = 7;
    context.questions = &staff;
    context.observer = &observer;
    // A fixed clock, so every run writes the same times.
    context.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(9, 5, 30)); };

    Session session(context.storeConfig());
    const auto reservation =
        session.findFirst(tables::Reservations, Criteria().eq(u"NPren"_s, args[4]));
    // No reservation has the NPREN given on the command line.
    if (!reservation)
        return 2;
    RoomAssignments rooms;
    rooms.setCell(1, RoomAssignments::BookingRoomType, u"DBL"_s);
    rooms.setCell(1, RoomAssignments::RoomNumber, u"101"_s);
    rooms.setCell(1, RoomAssignments::TamsaRoomType, u"DBL"_s);
    rooms.setCell(1, RoomAssignments::Arrangement, u"BB"_s);
    rooms.setCell(1, RoomAssignments::Persons, u"2"_s);
    const RegistrationResult result = RegisterReservation(context, session, *reservation, rooms);
    // This is reached only if no request was ever sent, because the observer would otherwise have
    // killed the process.
    std::fprintf(stderr, "not stopped: outcome %d, %s\n", int(result.outcome),
                 qPrintable(result.message));
    return 3;
}

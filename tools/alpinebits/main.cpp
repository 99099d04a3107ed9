// alpinebits-standin: a stand-in for an AlpineBits HotelData server on loopback, for tests and
// the demo (not part of the product). Options and state folder: README.md.

#include "StandInServer.h"
#include "StandInState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <array>
#include <cstdio>

using namespace kestrin::alpinebits;
using namespace Qt::StringLiterals;

namespace {

// An unreadable path gives an empty array. The certificate or key built from it is then null, and
// main fails on that.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Prints with the program's prefix and returns 2, which main passes on as the exit status. The
// same status is used for bad options, listen failures and a refused cancel.
int fail(const QString& message)
{
    std::fprintf(stderr, "alpinebits-standin: %s\n", qPrintable(message));
    return 2;
}

// For example, "a, b,,c " gives ["a", "b", "c"]: empty parts are dropped and each part is trimmed.
QStringList listOf(const QString& text)
{
    QStringList items = text.split(u',', Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

// Web sales made at once on the state folder, for the demo: one room each, of a type the
// engine was told has rooms, arriving within 60 days for one to four nights. Prints each one.
int sellAtRandom(StandInState& state, int count, quint32 seed)
{
    // Room types are taken from the free rooms last pushed to the state. Whether a sale fits is
    // left to sell, which checks every night.
    const StandInState::FreeRooms rooms = state.freeRooms();
    if (rooms.isEmpty())
        return fail(u"the engine has not been told any free rooms yet"_s);
    const QStringList types = rooms.keys();
    const QStringList surnames{u"Rossi"_s, u"Bianchi"_s, u"Gruber"_s,  u"Esposito"_s,
                               u"Huber"_s, u"Romano"_s,  u"Colombo"_s, u"Pichler"_s};
    QRandomGenerator random(seed);
    const QDate today = QDate::currentDate();
    int sold = 0;
    for (int i = 0; i < count; ++i) {
        // The id is "AB", today's yyMMdd and the 1-based index padded to three digits, so a second
        // run on the same day produces the same ids again.
        const QString id =
            u"AB%1%2"_s.arg(today.toString(u"yyMMdd"_s)).arg(i + 1, 3, 10, QLatin1Char('0'));
        const QString& type = types[int(random.bounded(types.size()))];
        // bounded(low, high) excludes high, so arrival is 1 to 59 days ahead and the stay lasts 1
        // to 4 nights.
        const QDate arrival = today.addDays(random.bounded(1, 60));
        const QDate departure = arrival.addDays(random.bounded(1, 5));
        const QString& surname = surnames[int(random.bounded(surnames.size()))];
        // 90.0 a night plus 0 to 39. For example, 3 nights with a draw of 12 gives 282.
        const double total = 90.0 * arrival.daysTo(departure) + random.bounded(0, 40);
        const QString problem = state.sell(id, type, arrival, departure, surname, total);
        std::printf("%s %s %s %s %s\n", qPrintable(id), qPrintable(type),
                    qPrintable(arrival.toString(Qt::ISODate)),
                    qPrintable(departure.toString(Qt::ISODate)),
                    problem.isEmpty() ? "sold" : qPrintable(problem));
        sold += problem.isEmpty() ? 1 : 0;
    }
    // Exit status is 0 when at least one sale went through. It is 1 when none did, including a
    // count of 0 or one that is not a number.
    return sold > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"alpinebits-standin"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"AlpineBits HotelData server stand-in on 127.0.0.1 "
                                     "(tests and the demo only)."_s);
    parser.addHelpOption();
    // Columns are option name, value name, default and help. "state" has an empty default, so
    // leaving it out is caught by the check after parsing.
    const QList<std::array<QString, 4>> table{
        {u"http-port"_s, u"port"_s, u"0"_s, u"HTTP port (0: any free port)."_s},
        {u"https-port"_s, u"port"_s, u"0"_s, u"HTTPS port (0: any free port)."_s},
        {u"state"_s, u"dir"_s, {}, u"Folder of the server's state (required)."_s},
        {u"user"_s, u"name"_s, u"kestrin"_s, u"User of the Basic authentication."_s},
        {u"password"_s, u"password"_s, u"kestrin"_s, u"Its password."_s},
        {u"hotel"_s, u"code"_s, u"H1"_s, u"The hotel's code."_s},
        {u"actions"_s, u"list"_s,
         u"action_OTA_Ping,action_OTA_Read,action_OTA_HotelInvCountNotif"_s,
         u"Actions offered in the handshake."_s},
        {u"free-rooms-supports"_s, u"list"_s,
         u"OTA_HotelInvCountNotif_accept_categories,OTA_HotelInvCountNotif_accept_deltas,"
         "OTA_HotelInvCountNotif_accept_complete_set"_s,
         u"Capabilities offered for action_OTA_HotelInvCountNotif."_s},
    };
    for (const auto& [name, valueName, fallback, help] : table)
        parser.addOption(QCommandLineOption(name, help, valueName, fallback));
    parser.addOption(QCommandLineOption(
        u"sell-random"_s, u"Make N web sales on the state folder and exit (no server)."_s, u"n"_s));
    parser.addOption(QCommandLineOption(
        u"cancel"_s, u"Cancel the sale with this ID on the state folder and exit."_s, u"id"_s));
    parser.addOption(
        QCommandLineOption(u"seed"_s, u"Seed of --sell-random (default 1)."_s, u"n"_s, u"1"_s));
    // process() exits by itself on --help and on unknown options or missing values.
    parser.process(app);

    StandInConfig config;
    config.user = parser.value(u"user"_s);
    config.password = parser.value(u"password"_s);
    config.hotelCode = parser.value(u"hotel"_s);
    config.stateDir = parser.value(u"state"_s);
    config.actions = listOf(parser.value(u"actions"_s));
    config.freeRoomsSupports = listOf(parser.value(u"free-rooms-supports"_s));
    // Checked before the one-shot modes because they also work on the state folder.
    if (config.stateDir.isEmpty())
        return fail(u"--state is required"_s);
    // Both one-shot modes run without opening any port. --sell-random wins when --cancel is given
    // as well.
    if (parser.isSet(u"sell-random"_s)) {
        StandInState state(config.stateDir);
        return sellAtRandom(state, parser.value(u"sell-random"_s).toInt(),
                            parser.value(u"seed"_s).toUInt());
    }
    if (parser.isSet(u"cancel"_s)) {
        StandInState state(config.stateDir);
        const QString problem = state.cancel(parser.value(u"cancel"_s));
        return problem.isEmpty() ? 0 : fail(problem);
    }
    bool ok = false;
    // toUShort rejects text that is not a number and values above 65535. 0 is accepted and means
    // any free port.
    const quint16 httpPort = parser.value(u"http-port"_s).toUShort(&ok);
    if (!ok)
        return fail(u"bad --http-port"_s);
    const quint16 httpsPort = parser.value(u"https-port"_s).toUShort(&ok);
    if (!ok)
        return fail(u"bad --https-port"_s);

    // The ":/" prefix reads from the Qt resources built into the program, not from the disk.
    const QSslCertificate certificate(readAll(u":/alpinebits/certs/server.pem"_s));
    const QSslKey privateKey(readAll(u":/alpinebits/certs/server.key"_s), QSsl::Rsa);
    if (certificate.isNull() || privateKey.isNull())
        return fail(u"cannot read the server certificate or key"_s);

    // One state object serves both servers, so HTTP and HTTPS clients see the same offered items.
    // It is declared before them, so it outlives them.
    StandInState state(config.stateDir);
    StandInServer plain(config, &state);
    StandInServer secure(config, &state);
    secure.sslSetup(certificate, privateKey);
    // listen returns the port actually bound, which is the useful value when 0 was asked for; 0
    // means it failed.
    const quint16 boundHttp = plain.listen(QHostAddress::LocalHost, httpPort);
    const quint16 boundHttps = secure.listen(QHostAddress::LocalHost, httpsPort);
    if (boundHttp == 0 || boundHttps == 0)
        return fail(u"cannot listen on the chosen ports"_s);

    // The first two lines are read by programs that start the stand-in.
    std::printf("http-port %u\nhttps-port %u\n", unsigned(boundHttp), unsigned(boundHttps));
    // The flush is needed because stdout may be block-buffered when piped, and app.exec() does not
    // return until the program stops.
    std::fflush(stdout);
    return app.exec();
}

// kestrin-demo-hotel: fills a working folder with a demo hotel that the whole cycle can run on.
#include "store/StoreError.h"
#include "tools/demohotel/DemoHotel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <stdexcept>

using namespace kestrin;

namespace {

// Reads a whole-number option and returns the fallback when it is absent. Zero passes here, while
// negatives and non-numbers throw. Ranges are left to FillDemoHotel, so --rooms 0 fails there,
// while --reservations 0 means the default count.
int positive(const QCommandLineParser& parser, const QString& name, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 0)
        throw std::invalid_argument(QStringLiteral("--%1 needs a whole number, not \"%2\"")
                                        .arg(name, parser.value(name))
                                        .toStdString());
    return value;
}

// Reads a YYYYMMDD option. An absent option gives an invalid QDate, which FillDemoHotel replaces
// with its default.
QDate date(const QCommandLineParser& parser, const QString& name)
{
    if (!parser.isSet(name))
        return {};
    const QDate value = QDate::fromString(parser.value(name), QStringLiteral("yyyyMMdd"));
    if (!value.isValid())
        throw std::invalid_argument(QStringLiteral("--%1 needs a date YYYYMMDD, not \"%2\"")
                                        .arg(name, parser.value(name))
                                        .toStdString());
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Fills a working folder with a demo hotel: hotel books, Kestrin's mapping "
                       "and settings files pointing at the booking-engine simulator."));
    parser.addHelpOption();
    // Default options, used only to show the default addresses in the help text.
    const DemoHotelOptions defaults;
    parser.addOptions({
        {QStringLiteral("workdir"), QStringLiteral("Working folder to fill (required)."),
         QStringLiteral("dir")},
        {QStringLiteral("rooms"), QStringLiteral("Number of rooms (default 60)."),
         QStringLiteral("n")},
        {QStringLiteral("years"), QStringLiteral("Years of reservations (default 1)."),
         QStringLiteral("n")},
        {QStringLiteral("reservations"),
         QStringLiteral("Reserved-room rows to make (default: about one stay a week per room)."),
         QStringLiteral("n")},
        {QStringLiteral("first-day"),
         QStringLiteral("First day of the reservations, YYYYMMDD (default: 30 days before "
                        "today)."),
         QStringLiteral("date")},
        {QStringLiteral("today"),
         QStringLiteral("The day whose guests are in the house, YYYYMMDD (default: today)."),
         QStringLiteral("date")},
        {QStringLiteral("service-url"),
         QStringLiteral("Reservation service address for the settings file (default %1).")
             .arg(defaults.serviceUrl),
         QStringLiteral("url")},
        {QStringLiteral("ota-base-url"),
         QStringLiteral("Booking-engine address for Kestrin.ini (default %1).")
             .arg(defaults.otaBaseUrl),
         QStringLiteral("url")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the random choices (default 1)."),
         QStringLiteral("n")},
        {QStringLiteral("protocol"),
         QStringLiteral("The booking engine's protocol for Kestrin.ini: velmora (default) or "
                        "alpinebits."),
         QStringLiteral("name")},
        {QStringLiteral("ca-certificates"),
         QStringLiteral("A PEM file of certificate authorities to trust, for Kestrin.ini."),
         QStringLiteral("file")},
    });
    // Handles --help itself and exits on unknown options.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Exit code 2 means a missing folder, 1 any failure below, and 0 success.
    if (!parser.isSet(QStringLiteral("workdir"))) {
        err << "--workdir is required\n";
        return 2;
    }
    try {
        DemoHotelOptions options;
        options.workDir = parser.value(QStringLiteral("workdir"));
        options.rooms = positive(parser, QStringLiteral("rooms"), options.rooms);
        options.years = positive(parser, QStringLiteral("years"), options.years);
        options.reservations =
            positive(parser, QStringLiteral("reservations"), options.reservations);
        options.firstDay = date(parser, QStringLiteral("first-day"));
        options.today = date(parser, QStringLiteral("today"));
        if (parser.isSet(QStringLiteral("service-url")))
            options.serviceUrl = parser.value(QStringLiteral("service-url"));
        if (parser.isSet(QStringLiteral("ota-base-url")))
            options.otaBaseUrl = parser.value(QStringLiteral("ota-base-url"));
        // Seeds are read as int, so only 0 up to the largest int can be given.
        options.seed = quint32(positive(parser, QStringLiteral("seed"), int(options.seed)));
        if (parser.isSet(QStringLiteral("protocol")))
            options.protocol = parser.value(QStringLiteral("protocol"));
        // An unset option gives an empty string, which writeSettings leaves out of Kestrin.ini.
        options.caCertificates = parser.value(QStringLiteral("ca-certificates"));

        // Prints a summary of what was written; the allotment numbers are 0 when the hotel had
        // fewer than three double rooms.
        const DemoHotelSummary s = FillDemoHotel(options);
        out << "Demo hotel in " << QDir::toNativeSeparators(options.workDir) << ":\n"
            << "  room types " << s.roomTypes << ", rooms " << s.rooms << "\n"
            << "  reservation cards " << s.reservationCards << ", reserved rooms "
            << s.reservationRooms << " (last number " << s.lastReservationNumber << ")\n"
            << "  allotment " << s.allotmentNumber << ", drawn on it " << s.drawnOnAllotmentNumber
            << "\n"
            << "  guests in the house " << s.guestsInHouse << ", out-of-order periods "
            << s.outOfOrderPeriods << "\n";
        return 0;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
    } catch (const std::exception& e) {
        err << e.what() << "\n";
    }
    return 1;
}

// Writes generated reservation answers: a whole answer file, or a fixture folder for the
// booking-engine simulator (one file per reservation under reservations/).
#include "tools/answers/ReservationFixtures.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace kestrin::fixtures;

namespace {
// Existing files are truncated. The text is written as UTF-8, and false comes back only when the
// file cannot be opened.
bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Generates reservation answers."));
    parser.addHelpOption();
    // When the option is not given, parser.value returns "20", so this tool always overrides the
    // GeneratorOptions default of 100.
    const QCommandLineOption count(QStringLiteral("reservations"),
                                   QStringLiteral("How many reservations (default 20)."),
                                   QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption created(
        QStringLiteral("created"),
        QStringLiteral("First creation day, YYYY-MM-DD (default yesterday); the reservations are "
                       "created over that day and the next."),
        QStringLiteral("date"));
    const QCommandLineOption answer(QStringLiteral("answer"),
                                    QStringLiteral("Write one whole answer to this file."),
                                    QStringLiteral("file"));
    const QCommandLineOption fixtures(
        QStringLiteral("fixtures"),
        QStringLiteral("Write a simulator fixture folder (reservations/*.xml) here."),
        QStringLiteral("dir"));
    const QCommandLineOption roomTypes(
        QStringLiteral("room-types"),
        QStringLiteral("Booking-engine room types to use, separated by commas (default "
                       "DBL,SGL,TWN,JSU)."),
        QStringLiteral("list"));
    const QCommandLineOption everyShape(
        QStringLiteral("every-shape"),
        QStringLiteral("Up to 7 rooms, counts above 1 and left out, no e-mail or agency, texts "
                       "with characters XML escapes, comments over several lines."));
    parser.addOptions({count, seed, created, answer, fixtures, roomTypes, everyShape});
    parser.process(app);

    QTextStream err(stderr);
    GeneratorOptions options;
    // A count that is not a number reads as 0, giving an answer with no reservations and no
    // fixture files.
    options.count = parser.value(count).toInt();
    options.seed = parser.value(seed).toUInt();
    options.everyShape = parser.isSet(everyShape);
    if (parser.isSet(created)) {
        options.createdFrom =
            QDate::fromString(parser.value(created), QStringLiteral("yyyy-MM-dd"));
        if (!options.createdFrom.isValid()) {
            err << "Not a date: " << parser.value(created) << "\n";
            return 2;
        }
        // Arrivals start 8 days after the first creation day, the same gap as the defaults of
        // yesterday and a week from today.
        options.firstArrival = options.createdFrom.addDays(8);
    }
    if (parser.isSet(roomTypes))
        options.roomTypes = parser.value(roomTypes).split(u',', Qt::SkipEmptyParts);
    if (options.roomTypes.isEmpty()) {
        err << "No room types given\n";
        return 2;
    }
    // At least one output is required, and both may be given.
    if (!parser.isSet(answer) && !parser.isSet(fixtures)) {
        err << "Give --answer FILE or --fixtures DIR\n";
        return 2;
    }
    // The list is generated once, so the answer file and the fixture folder hold the same
    // reservations.
    const QList<FixtureReservation> reservations = GeneratedReservations(options);
    if (parser.isSet(answer) &&
        !writeText(parser.value(answer),
                   ReservationAnswerText(reservations, QDateTime::currentDateTime()))) {
        err << "Cannot write " << parser.value(answer) << "\n";
        return 1;
    }
    if (parser.isSet(fixtures)) {
        QDir dir(parser.value(fixtures));
        // mkpath creates the folder and reservations/ beneath it, and it also succeeds when they
        // already exist.
        if (!dir.mkpath(QStringLiteral("reservations"))) {
            err << "Cannot create " << dir.filePath(QStringLiteral("reservations")) << "\n";
            return 1;
        }
        for (int i = 0; i < reservations.size(); ++i) {
            // Names are the index plus one padded to six digits: the first is
            // reservations/000001.xml, so name order equals generation order. Each file holds a
            // bare HotelReservation block without an XML declaration.
            const QString name =
                QStringLiteral("reservations/%1.xml").arg(i + 1, 6, 10, QLatin1Char('0'));
            if (!writeText(dir.filePath(name), ReservationBlock(reservations[i]))) {
                err << "Cannot write " << dir.filePath(name) << "\n";
                return 1;
            }
        }
    }
    return 0;
}

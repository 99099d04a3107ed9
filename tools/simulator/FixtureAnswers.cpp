/*
 * Turns one simulator request into an Answer, chosen by URL path and by the root element of the
 * decoded "req" text. Two fixed paths get their fixture file, a reservation notification gets
 * reservation files filtered by creation date, and an inventory request gets the file named after
 * its operation; anything else gets 400. Each fixture name is looked up first in the configured
 * folder and then among the built-in resources, so a folder may override only some files.
 */
#include "FixtureAnswers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kestrin::simulator {

namespace {

// Qt resource prefix; fixturePath appends "/" and the file name.
const QString builtInFixtures = QStringLiteral(":/simulator/fixtures");

// Requests carry their values unescaped, so a password holding "&" or "<" makes them invalid
// XML; the simulator reads them leniently by pattern instead of with an XML reader.
QString rootElement(const QString& req)
{
    // Skips leading blanks and at most one "<?...?>" declaration, which may span lines, then
    // captures the first element name. For example, a declaration, a newline, then "<Request>"
    // yields "Request". Anything else before the root, such as an XML comment, gives an empty
    // name.
    static const QRegularExpression root(
        QStringLiteral(R"(^\s*(?:<\?.*?\?>)?\s*<([A-Za-z_][\w.:-]*))"),
        QRegularExpression::DotMatchesEverythingOption);
    return root.match(req).captured(1);
}

QString attributeValue(const QString& req, const QString& name)
{
    // Built per call from the escaped name. The leading \s stops "Start" from matching inside a
    // longer name, and only double-quoted values match. The first occurrence anywhere in the text
    // wins, not only on the root element.
    const QRegularExpression pattern(
        QStringLiteral(R"re(\s%1\s*=\s*"([^"]*)")re").arg(QRegularExpression::escape(name)));
    return pattern.match(req).captured(1);
}

// A missing or unreadable file gives an empty array, which callers still send with status 200.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

FixtureAnswers::FixtureAnswers(const SimulatorConfig& config) : m_config(config)
{}

QString FixtureAnswers::fixturePath(const QString& name) const
{
    // The lookup is per file: a folder lacking a file falls through to the built-in copy.
    if (!m_config.fixtureDir.isEmpty()) {
        const QString own = QDir(m_config.fixtureDir).filePath(name);
        if (QFileInfo::exists(own))
            return own;
    }
    return builtInFixtures + u'/' + name;
}

QByteArray FixtureAnswers::fixture(const QString& name) const
{
    return readFile(fixturePath(name));
}

Answer FixtureAnswers::answerFor(const QString& path, const QByteArray& req) const
{
    // Both fixed paths are checked before answerFile, so answerFile never replaces them.
    if (path == u"/otaserver/getRooms.php")
        return {200, fixture(QStringLiteral("rooms.xml"))};
    if (path == u"/otaserver/confirmReservation.php")
        return {200, fixture(QStringLiteral("confirmReservation.xml"))};
    if (!m_config.answerFile.isEmpty())
        return {200, readFile(m_config.answerFile)};

    // A request without a "req" field gives empty text and an empty root, and so ends at 400.
    const QString text = QString::fromUtf8(req);
    const QString root = rootElement(text);
    if (root == u"OTA_HotelResNotifRQ")
        return {200, reservationAnswer(attributeValue(text, QStringLiteral("Start")),
                                       attributeValue(text, QStringLiteral("End")))};
    if (root == u"Request") {
        // The operation name must be followed by a blank, "/" or ">", so a longer element name
        // that merely begins with it does not match.
        static const QRegularExpression operation(
            QStringLiteral(R"(<(viewInventory|modifyInventory)[\s/>])"));
        const QString name = operation.match(text).captured(1);
        if (!name.isEmpty())
            return {200, fixture(name + QStringLiteral(".xml"))};
    }
    return {400, QByteArrayLiteral("unknown request\n")};
}

QByteArray FixtureAnswers::reservationAnswer(const QString& start, const QString& end) const
{
    static const QRegularExpression created(
        QStringLiteral(R"(CreateDateTime\s*=\s*"(\d{4}-\d{2}-\d{2}))"));

    // Picks the whole "reservations" folder from one place: the configured one if it exists,
    // otherwise the built-in one.
    const QDir dir(QFileInfo(fixturePath(QStringLiteral("reservations"))).filePath());
    QByteArray answer =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OTA_HotelResNotifRQ TimeStamp = \"" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() +
        "\" Version = \"2.001\">\n<HotelReservations>\n";
    const QStringList files =
        dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : files) {
        QByteArray block = readFile(dir.filePath(name));
        // Text order of "YYYY-MM-DD" is date order.
        const QString date = created.match(QString::fromUtf8(block)).captured(1);
        if ((!start.isEmpty() && date < start) || (!end.isEmpty() && date > end))
            continue;
        // Keeps each fragment, and the closing tags, starting on a line of their own.
        if (!block.endsWith('\n'))
            block.append('\n');
        answer += block;
    }
    answer += "</HotelReservations>\n</OTA_HotelResNotifRQ>\n";
    return answer;
}

} // namespace kestrin::simulator

/*
 * Keeps the server's state as files under one folder: reservation elements in offered,
 * acknowledged and refused, raw requests in received, the free-room inventory in free-rooms.json,
 * and two logs. offered() and freeRooms() reread the disk on each call, so acknowledge, sell and
 * cancel each read, change and write back within one call. sell and cancel adjust the inventory
 * night by night and write a HotelReservation into offered, where the server's read serves it;
 * acknowledge moves an offered file onwards by its UniqueID. Optional free-rooms-error.txt and
 * free-rooms-warning.txt steer the answers to pushes.
 */
#include "StandInState.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kestrin::alpinebits {

namespace {

const QString OtaNamespace = QStringLiteral("http://www.opentravel.org/OTA/2003/05");

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves the old file in place.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool appendLine(const QString& path, const QString& line)
{
    QFile file(path);
    // Each line gets a trailing newline; the result is true when anything was written.
    return file.open(QIODevice::Append) && file.write(line.toUtf8() + '\n') > 0;
}

// The UniqueID and CreateDateTime of a HotelReservation element.
void describe(StandInState::Offered& item)
{
    // Fields that are not found stay empty or invalid; the scan ends at UniqueID, which
    // startReservation writes right after opening HotelReservation.
    QXmlStreamReader reader(item.element);
    while (reader.readNextStartElement()) {
        if (reader.name() == u"HotelReservation") {
            item.created = QDateTime::fromString(
                reader.attributes().value(QLatin1StringView("CreateDateTime")).toString(),
                Qt::ISODate);
        } else if (reader.name() == u"UniqueID") {
            item.uniqueType = reader.attributes().value(QLatin1StringView("Type")).toString();
            item.uniqueId = reader.attributes().value(QLatin1StringView("ID")).toString();
            return;
        }
    }
}

// The start of a HotelReservation element, made now, with its UniqueID.
void startReservation(QXmlStreamWriter& xml, const QString& status, const QString& type,
                      const QString& id)
{
    // Local time is turned into a fixed offset so the ISO text ends in an explicit offset such as
    // +01:00 and compares correctly with read's Start.
    const QDateTime now = QDateTime::currentDateTime();
    // The namespace is declared on the element itself because each reservation is stored as a
    // fragment of its own.
    xml.writeDefaultNamespace(OtaNamespace);
    xml.writeStartElement(OtaNamespace, QStringLiteral("HotelReservation"));
    xml.writeAttribute(QStringLiteral("CreateDateTime"),
                       now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate));
    xml.writeAttribute(QStringLiteral("ResStatus"), status);
    // writeEmptyElement leaves the element open for attributes, so the two writeAttribute calls
    // land on UniqueID; callers go on writing inside HotelReservation and must close it.
    xml.writeEmptyElement(QStringLiteral("UniqueID"));
    xml.writeAttribute(QStringLiteral("Type"), type);
    xml.writeAttribute(QStringLiteral("ID"), id);
}

} // namespace

StandInState::StandInState(QString folder) : m_folder(std::move(folder))
{
    QDir dir(m_folder);
    // mkpath leaves existing folders untouched, so reopening a state folder keeps its files.
    for (const char* sub : {"offered", "acknowledged", "refused", "received"})
        dir.mkpath(QString::fromLatin1(sub));
}

QString StandInState::path(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

QList<StandInState::Offered> StandInState::offered() const
{
    QList<Offered> items;
    const QDir dir(path(QStringLiteral("offered")));
    // Name order is the serving order read relies on; chopping .xml gives the name acknowledge
    // moves the file by.
    for (const QString& file : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        Offered item;
        item.name = file.chopped(4);
        item.element = readFile(dir.filePath(file));
        describe(item);
        items.append(item);
    }
    return items;
}

bool StandInState::acknowledge(const QString& type, const QString& id, const QString& refusal)
{
    // Only the first offered item with this Type and ID moves; a null refusal, the default, means
    // taken and goes to acknowledged, any other means refused.
    for (const Offered& item : offered()) {
        if (item.uniqueType != type || item.uniqueId != id)
            continue;
        const QString target =
            refusal.isNull() ? QStringLiteral("acknowledged/") : QStringLiteral("refused/");
        // A file of the same name already in the target is removed first, because QFile::rename
        // does not overwrite.
        QFile::remove(path(target + item.name + QStringLiteral(".xml")));
        if (!QFile::rename(path(QStringLiteral("offered/") + item.name + QStringLiteral(".xml")),
                           path(target + item.name + QStringLiteral(".xml"))))
            return false;
        if (!refusal.isNull())
            writeFile(path(target + item.name + QStringLiteral(".why")), refusal.toUtf8());
        log(refusal.isNull() ? QStringLiteral("ack-taken") : QStringLiteral("ack-refused"),
            type + u' ' + id + (refusal.isNull() ? QString() : u' ' + refusal));
        return true;
    }
    // false when no offered item matches, which lets the server retry a RecordID under Type 15.
    return false;
}

StandInState::FreeRooms StandInState::freeRooms() const
{
    FreeRooms rooms;
    // A missing or unparsable file gives an empty inventory; each room type maps ISO day keys to
    // counts.
    const QJsonObject types =
        QJsonDocument::fromJson(readFile(path(QStringLiteral("free-rooms.json")))).object();
    for (auto type = types.begin(); type != types.end(); ++type) {
        const QJsonObject nights = type.value().toObject();
        for (auto night = nights.begin(); night != nights.end(); ++night)
            rooms[type.key()][QDate::fromString(night.key(), Qt::ISODate)] = night.value().toInt();
    }
    return rooms;
}

void StandInState::saveFreeRooms(const FreeRooms& rooms) const
{
    QJsonObject types;
    for (auto type = rooms.begin(); type != rooms.end(); ++type) {
        QJsonObject nights;
        for (auto night = type->begin(); night != type->end(); ++night)
            nights.insert(night.key().toString(Qt::ISODate), night.value());
        types.insert(type.key(), nights);
    }
    // Even an empty inventory is written, and its file makes hasCompleteSet() true from then on.
    writeFile(path(QStringLiteral("free-rooms.json")), QJsonDocument(types).toJson());
}

bool StandInState::hasCompleteSet() const
{
    return QFile::exists(path(QStringLiteral("free-rooms.json")));
}

namespace {

std::optional<QString> textOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An existing file means the condition is on, with its trimmed text as the message.
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

std::optional<QString> StandInState::freeRoomsError() const
{
    return textOf(path(QStringLiteral("free-rooms-error.txt")));
}

std::optional<QString> StandInState::freeRoomsWarning() const
{
    return textOf(path(QStringLiteral("free-rooms-warning.txt")));
}

QString StandInState::sell(const QString& id, const QString& type, const QDate& arrival,
                           const QDate& departure, const QString& surname, double total)
{
    // departure is exclusive: a stay from day d to day d+3 takes the nights d, d+1 and d+2.
    if (!arrival.isValid() || !departure.isValid() || departure <= arrival)
        return QStringLiteral("bad stay");
    FreeRooms rooms = freeRooms();
    // Every night must have a positive count before any is taken, so a refused sale changes
    // nothing; a type or night missing from the inventory counts as 0.
    for (QDate night = arrival; night < departure; night = night.addDays(1)) {
        if (rooms.value(type).value(night, 0) <= 0) {
            log(QStringLiteral("sale-refused"),
                QStringLiteral("%1 %2 %3").arg(id, type, night.toString(Qt::ISODate)));
            return QStringLiteral("no free room of %1 on %2")
                .arg(type, night.toString(Qt::ISODate));
        }
    }
    for (QDate night = arrival; night < departure; night = night.addDays(1))
        --rooms[type][night];
    saveFreeRooms(rooms);

    QByteArray element;
    QXmlStreamWriter xml(&element);
    startReservation(xml, QStringLiteral("Reserved"), QStringLiteral("14"), id);
    xml.writeStartElement(QStringLiteral("RoomStays"));
    xml.writeStartElement(QStringLiteral("RoomStay"));
    xml.writeStartElement(QStringLiteral("RoomTypes"));
    xml.writeEmptyElement(QStringLiteral("RoomType"));
    xml.writeAttribute(QStringLiteral("RoomTypeCode"), type);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("GuestCounts"));
    xml.writeEmptyElement(QStringLiteral("GuestCount"));
    xml.writeAttribute(QStringLiteral("Count"), QStringLiteral("2"));
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("TimeSpan"));
    xml.writeAttribute(QStringLiteral("Start"), arrival.toString(Qt::ISODate));
    xml.writeAttribute(QStringLiteral("End"), departure.toString(Qt::ISODate));
    xml.writeEmptyElement(QStringLiteral("Total"));
    xml.writeAttribute(QStringLiteral("AmountAfterTax"), QString::number(total, 'f', 2));
    xml.writeAttribute(QStringLiteral("CurrencyCode"), QStringLiteral("EUR"));
    xml.writeEndElement(); // RoomStay
    xml.writeEndElement(); // RoomStays
    xml.writeStartElement(QStringLiteral("ResGuests"));
    xml.writeStartElement(QStringLiteral("ResGuest"));
    xml.writeStartElement(QStringLiteral("Profiles"));
    xml.writeStartElement(QStringLiteral("ProfileInfo"));
    xml.writeStartElement(QStringLiteral("Profile"));
    xml.writeStartElement(QStringLiteral("Customer"));
    xml.writeStartElement(QStringLiteral("PersonName"));
    xml.writeTextElement(QStringLiteral("GivenName"), QStringLiteral("Web"));
    xml.writeTextElement(QStringLiteral("Surname"), surname);
    // Seven closes walk back from PersonName through Customer, Profile, ProfileInfo, Profiles and
    // ResGuest to ResGuests.
    for (int i = 0; i < 7; ++i)
        xml.writeEndElement(); // PersonName ... ResGuests
    xml.writeStartElement(QStringLiteral("ResGlobalInfo"));
    xml.writeEmptyElement(QStringLiteral("BasicPropertyInfo"));
    xml.writeAttribute(QStringLiteral("HotelCode"), QStringLiteral("stand-in"));
    xml.writeEndElement();
    xml.writeEndElement(); // HotelReservation
    // cancel finds the sale again by this sale-<id> file name.
    writeFile(path(QStringLiteral("offered/sale-%1.xml").arg(id)), element);
    log(QStringLiteral("sale"),
        QStringLiteral("%1 %2 %3 %4")
            .arg(id, type, arrival.toString(Qt::ISODate), departure.toString(Qt::ISODate)));
    return {};
}

QString StandInState::cancel(const QString& id)
{
    QByteArray element;
    // The sale is found whether it is still offered or already acknowledged; a refused sale is not
    // looked up.
    for (const char* folder : {"offered", "acknowledged"}) {
        element =
            readFile(path(QStringLiteral("%1/sale-%2.xml").arg(QLatin1StringView(folder), id)));
        if (!element.isEmpty())
            break;
    }
    if (element.isEmpty())
        return QStringLiteral("no sale %1").arg(id);
    QString type;
    QDate arrival;
    QDate departure;
    QXmlStreamReader reader(element);
    // Room type and stay come from the stored sale's RoomType and TimeSpan; invalid dates leave
    // the loop below with no nights to restore.
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"RoomType")
            type = attributes.value(QLatin1StringView("RoomTypeCode")).toString();
        if (reader.name() == u"TimeSpan") {
            arrival = QDate::fromString(attributes.value(QLatin1StringView("Start")).toString(),
                                        Qt::ISODate);
            departure = QDate::fromString(attributes.value(QLatin1StringView("End")).toString(),
                                          Qt::ISODate);
        }
    }
    FreeRooms rooms = freeRooms();
    // Gives back one room for each night of the stay, the reverse of sell.
    for (QDate night = arrival; night.isValid() && night < departure; night = night.addDays(1))
        ++rooms[type][night];
    saveFreeRooms(rooms);

    QByteArray cancellation;
    QXmlStreamWriter xml(&cancellation);
    startReservation(xml, QStringLiteral("Cancelled"), QStringLiteral("15"), id);
    xml.writeStartElement(QStringLiteral("ResGlobalInfo"));
    xml.writeEmptyElement(QStringLiteral("BasicPropertyInfo"));
    xml.writeAttribute(QStringLiteral("HotelCode"), QStringLiteral("stand-in"));
    xml.writeEndElement();
    xml.writeEndElement();
    // Named to come after the sale it cancels: the folder is served in name order.
    writeFile(path(QStringLiteral("offered/sale-%1~cancelled.xml").arg(id)), cancellation);
    log(QStringLiteral("cancel"),
        QStringLiteral("%1 %2 %3 %4")
            .arg(id, type, arrival.toString(Qt::ISODate), departure.toString(Qt::ISODate)));
    return {};
}

void StandInState::log(const QString& kind, const QString& details) const
{
    // One line per event: UTC time with milliseconds, the kind, then the details, which may be
    // empty.
    appendLine(path(QStringLiteral("events.log")),
               QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + u' ' + kind + u' ' +
                   details);
}

int StandInState::record(const QString& action, const QByteArray& request,
                         const QString& headerLine)
{
    const int number = ++m_received;
    // The number is padded to four digits, so request 7 goes to received/0007.xml and the files
    // sort in arrival order.
    writeFile(path(QStringLiteral("received/%1.xml").arg(number, 4, 10, QLatin1Char('0'))),
              request);
    appendLine(path(QStringLiteral("received.log")),
               QStringLiteral("%1 %2 %3").arg(number).arg(action, headerLine));
    return number;
}

} // namespace kestrin::alpinebits

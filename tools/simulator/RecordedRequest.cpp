/*
 * Stores each RecordedRequest as three numbered files and rebuilds the list from them. Writing
 * goes through QSaveFile, so each file appears only once complete. Reading looks only for ".json"
 * files and takes the ".body" and ".req" files of the same stem, so a number counts only once its
 * ".json" exists.
 */
#include "RecordedRequest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kestrin::simulator {

namespace {

// QSaveFile writes to a temporary file; commit replaces the target and returns false if any write
// failed.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// A missing file reads as empty, so a lost ".body" or ".req" gives an empty field rather than an
// error.
QByteArray readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QByteArray("") : value;
    return {};
}

bool WriteRecordedRequest(const QString& dir, int number, const RecordedRequest& request)
{
    // Six zero-padded digits, so number 42 becomes "000042", and name order equals number order up
    // to 999999.
    const QString stem = QDir(dir).filePath(QStringLiteral("%1").arg(number, 6, 10, QChar(u'0')));
    QJsonArray headers;
    // Latin-1 maps each byte to one character and back, so arbitrary header bytes survive the JSON
    // text.
    for (const auto& [name, value] : request.headers)
        headers.append(QJsonArray{QString::fromLatin1(name), QString::fromLatin1(value)});
    const QJsonObject meta{
        {QStringLiteral("number"), number},         {QStringLiteral("scheme"), request.scheme},
        {QStringLiteral("method"), request.method}, {QStringLiteral("path"), request.path},
        {QStringLiteral("headers"), headers},       {QStringLiteral("hasReq"), request.hasReq},
    };
    // The .json file comes last: a reader that sees it finds the other two complete.
    return writeWhole(stem + QStringLiteral(".body"), request.body) &&
           writeWhole(stem + QStringLiteral(".req"), request.req) &&
           writeWhole(stem + QStringLiteral(".json"),
                      QJsonDocument(meta).toJson(QJsonDocument::Indented));
}

QList<RecordedRequest> ReadRecordedRequests(const QString& dir)
{
    const QDir folder(dir);
    QList<RecordedRequest> found;
    for (const QString& name :
         folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        // Drops ".json" to get the common stem.
        const QString stem = folder.filePath(name.chopped(5));
        // A ".json" that does not parse yields an empty object, and so a request with empty
        // fields.
        const QJsonObject meta =
            QJsonDocument::fromJson(readWhole(stem + QStringLiteral(".json"))).object();
        RecordedRequest request;
        request.scheme = meta.value(u"scheme").toString();
        request.method = meta.value(u"method").toString();
        request.path = meta.value(u"path").toString();
        for (const QJsonValue& pair : meta.value(u"headers").toArray())
            request.headers.append({pair[0].toString().toLatin1(), pair[1].toString().toLatin1()});
        // Read from the metadata, not derived from req, because an absent field and an empty one
        // both come back as an empty file.
        request.hasReq = meta.value(u"hasReq").toBool();
        request.body = readWhole(stem + QStringLiteral(".body"));
        request.req = readWhole(stem + QStringLiteral(".req"));
        found.append(request);
    }
    return found;
}

} // namespace kestrin::simulator

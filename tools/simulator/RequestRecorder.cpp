#include "RequestRecorder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kestrin::simulator {

namespace {

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

} // namespace

RequestRecorder::RequestRecorder(const QString& dir) : m_dir(dir)
{
    QDir().mkpath(m_dir);
}

bool RequestRecorder::record(const ReceivedRequest& request)
{
    ++m_count;
    const QString stem =
        QDir(m_dir).filePath(QStringLiteral("%1").arg(m_count, 6, 10, QChar(u'0')));

    QJsonArray headers;
    for (const auto& [name, value] : request.headers)
        headers.append(QJsonArray{QString::fromLatin1(name), QString::fromLatin1(value)});
    const QJsonObject meta{
        {QStringLiteral("number"), m_count},
        {QStringLiteral("scheme"), request.scheme},
        {QStringLiteral("method"), QString::fromLatin1(request.method)},
        {QStringLiteral("path"), request.path},
        {QStringLiteral("headers"), headers},
        {QStringLiteral("hasReq"), !request.req.isNull()},
    };

    // The .json file comes last: a reader that sees it finds the other two complete.
    return writeWhole(stem + QStringLiteral(".body"), request.body) &&
           writeWhole(stem + QStringLiteral(".req"), request.req) &&
           writeWhole(stem + QStringLiteral(".json"),
                      QJsonDocument(meta).toJson(QJsonDocument::Indented));
}

} // namespace kestrin::simulator

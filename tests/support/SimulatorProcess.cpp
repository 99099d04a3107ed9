#include "support/SimulatorProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kestrin::test {

namespace {

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads one "name port" line of the simulator's first output lines.
bool readPortLine(QProcess& process, const QByteArray& name, quint16& port,
                  const QDeadlineTimer& deadline)
{
    while (!process.canReadLine()) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(100);
    }
    const QList<QByteArray> parts = process.readLine().trimmed().split(' ');
    bool ok = false;
    if (parts.size() == 2 && parts[0] == name)
        port = parts[1].toUShort(&ok);
    return ok && port != 0;
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QByteArray("") : value;
    return {};
}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

QString SimulatorProcess::programPath()
{
    return QStringLiteral(KESTRIN_SIMULATOR_PROGRAM);
}

QString SimulatorProcess::caCertificatesFile()
{
    return QStringLiteral(KESTRIN_SIMULATOR_CA);
}

QString SimulatorProcess::start(const QStringList& options)
{
    if (programPath().isEmpty())
        return QStringLiteral("the simulator was not built (Qt HttpServer missing)");
    if (!m_recordDir.isValid())
        return QStringLiteral("no temporary folder for the records");
    m_process.setProgram(programPath());
    m_process.setArguments(QStringList{QStringLiteral("--http-port"), QStringLiteral("0"),
                                       QStringLiteral("--https-port"), QStringLiteral("0"),
                                       QStringLiteral("--record"), m_recordDir.path()} +
                           options);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return QStringLiteral("cannot start %1: %2").arg(programPath(), m_process.errorString());
    const QDeadlineTimer deadline(10000);
    if (!readPortLine(m_process, "http-port", m_httpPort, deadline) ||
        !readPortLine(m_process, "https-port", m_httpsPort, deadline)) {
        stop();
        return QStringLiteral("the simulator did not report its ports");
    }
    return {};
}

void SimulatorProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString SimulatorProcess::httpUrl(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_httpPort).arg(path);
}

QString SimulatorProcess::httpsUrl(const QString& path) const
{
    return QStringLiteral("https://localhost:%1%2").arg(m_httpsPort).arg(path);
}

QList<RecordedRequest> SimulatorProcess::requests() const
{
    const QDir dir(m_recordDir.path());
    QList<RecordedRequest> found;
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QString stem = dir.filePath(name.chopped(5));
        const QJsonObject meta =
            QJsonDocument::fromJson(readWhole(stem + QStringLiteral(".json"))).object();
        RecordedRequest request;
        request.scheme = meta.value(u"scheme").toString();
        request.method = meta.value(u"method").toString();
        request.path = meta.value(u"path").toString();
        for (const QJsonValue& pair : meta.value(u"headers").toArray())
            request.headers.append({pair[0].toString().toLatin1(), pair[1].toString().toLatin1()});
        request.hasReq = meta.value(u"hasReq").toBool();
        request.body = readWhole(stem + QStringLiteral(".body"));
        request.req = readWhole(stem + QStringLiteral(".req"));
        found.append(request);
    }
    return found;
}

} // namespace kestrin::test

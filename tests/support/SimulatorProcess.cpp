#include "support/SimulatorProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace kestrin::test {

namespace {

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
    return simulator::ReadRecordedRequests(m_recordDir.path());
}

} // namespace kestrin::test

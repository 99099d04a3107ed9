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
    // Waits until a whole line is buffered, polling every 100 ms so that an expired deadline or an
    // exited process ends the wait.
    while (!process.canReadLine()) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(100);
    }
    // For example, "http-port 40123" splits into the name and "40123", giving port 40123; a wrong
    // name, extra words or a non-number leaves ok false.
    const QList<QByteArray> parts = process.readLine().trimmed().split(' ');
    bool ok = false;
    if (parts.size() == 2 && parts[0] == name)
        port = parts[1].toUShort(&ok);
    // A reported 0 is refused, since it names no port to connect to.
    return ok && port != 0;
}

} // namespace

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

QString SimulatorProcess::programPath()
{
    // The path comes from a build macro; startProgram treats an empty one as a program that was
    // not built.
    return QStringLiteral(KESTRIN_SIMULATOR_PROGRAM);
}

QString SimulatorProcess::caCertificatesFile()
{
    return QStringLiteral(KESTRIN_SIMULATOR_CA);
}

ExchangeOptions SimulatorProcess::trustingOptions()
{
    ExchangeOptions options;
    options.timeoutSeconds = 20;
    options.caCertificatesFile = caCertificatesFile();
    return options;
}

alpinebits::Account SimulatorProcess::alpineBitsAccount(const QString& user,
                                                        const QString& password,
                                                        const QString& hotelCode) const
{
    return {httpsUrl(QStringLiteral("/alpinebits")),
            user,
            password,
            hotelCode,
            QStringLiteral("2022-10"),
            QStringLiteral("Kestrin/test")};
}

QString SimulatorProcess::alpineBitsProgramPath()
{
    return QStringLiteral(KESTRIN_ALPINEBITS_STANDIN_PROGRAM);
}

QString SimulatorProcess::start(const QStringList& options)
{
    // The temporary record folder could not be created.
    if (!m_recordDir.isValid())
        return QStringLiteral("no temporary folder for the records");
    return startProgram(programPath(),
                        QStringList{QStringLiteral("--record"), m_recordDir.path()} + options);
}

QString SimulatorProcess::startAlpineBits(const QString& stateDir, const QStringList& options)
{
    return startProgram(alpineBitsProgramPath(),
                        QStringList{QStringLiteral("--state"), stateDir} + options);
}

QString SimulatorProcess::startProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return QStringLiteral("the stand-in was not built (Qt HttpServer missing)");
    m_process.setProgram(program);
    // Port 0 asks for any free port, and these options come before the caller's.
    m_process.setArguments(QStringList{QStringLiteral("--http-port"), QStringLiteral("0"),
                                       QStringLiteral("--https-port"), QStringLiteral("0")} +
                           arguments);
    // Standard error goes to the test's own output, while standard output stays readable for the
    // port lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return QStringLiteral("cannot start %1: %2").arg(program, m_process.errorString());
    // One deadline covers both reads, so the two lines together get 10 s.
    const QDeadlineTimer deadline(10000);
    if (!readPortLine(m_process, "http-port", m_httpPort, deadline) ||
        !readPortLine(m_process, "https-port", m_httpsPort, deadline)) {
        stop();
        return QStringLiteral("%1 did not report its ports").arg(program);
    }
    return {};
}

void SimulatorProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the process to end, and kills it only if it has not finished after 3 s.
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

// velmora-simulator: a stand-in for the booking engine's OTA server and inventory service on
// loopback, for tests and the demo. Options, output and fixture layout: README.md.

#include "RequestRecorder.h"
#include "SimulatorConfig.h"
#include "SimulatorServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <cstdio>
#include <memory>
#include <optional>

using namespace kestrin::simulator;

namespace {

std::optional<Fault> faultNamed(const QString& name)
{
    static const QList<QPair<QString, Fault>> names{
        {QStringLiteral("none"), Fault::None},       {QStringLiteral("delay"), Fault::Delay},
        {QStringLiteral("http500"), Fault::Http500}, {QStringLiteral("cut"), Fault::Cut},
        {QStringLiteral("garbage"), Fault::Garbage}, {QStringLiteral("close"), Fault::Close},
    };
    for (const auto& [text, fault] : names)
        if (text == name)
            return fault;
    return std::nullopt;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int fail(const QString& message)
{
    std::fprintf(stderr, "velmora-simulator: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-simulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Booking-engine stand-in on 127.0.0.1 (tests and demo only)."));
    parser.addHelpOption();
    const QCommandLineOption httpPort(QStringLiteral("http-port"),
                                      QStringLiteral("HTTP port (0: any free port)."),
                                      QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption httpsPort(QStringLiteral("https-port"),
                                       QStringLiteral("HTTPS port (0: any free port)."),
                                       QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption fixtures(QStringLiteral("fixtures"),
                                      QStringLiteral("Fixture folder (default: built in)."),
                                      QStringLiteral("dir"));
    const QCommandLineOption answer(
        QStringLiteral("answer"),
        QStringLiteral("Serve this file verbatim to every request on any other path."),
        QStringLiteral("file"));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Record every request in this folder."),
                                    QStringLiteral("dir"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("none, delay, http500, cut, garbage or close."),
                                   QStringLiteral("mode"), QStringLiteral("none"));
    const QCommandLineOption delay(QStringLiteral("delay-seconds"),
                                   QStringLiteral("Delay of the delay fault (default 120)."),
                                   QStringLiteral("seconds"), QStringLiteral("120"));
    const QCommandLineOption cert(QStringLiteral("cert"),
                                  QStringLiteral("Server certificate, PEM (default: built in)."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("Server private key, PEM (default: built in)."),
                                 QStringLiteral("file"));
    parser.addOptions({httpPort, httpsPort, fixtures, answer, record, fault, delay, cert, key});
    parser.process(app);

    SimulatorConfig config;
    config.fixtureDir = parser.value(fixtures);
    config.answerFile = parser.value(answer);
    config.recordDir = parser.value(record);
    const std::optional<Fault> chosen = faultNamed(parser.value(fault));
    if (!chosen)
        return fail(QStringLiteral("unknown fault mode \"%1\"").arg(parser.value(fault)));
    config.fault = *chosen;
    bool ok = false;
    config.delaySeconds = parser.value(delay).toInt(&ok);
    if (!ok || config.delaySeconds < 0)
        return fail(QStringLiteral("bad --delay-seconds"));
    if (!config.answerFile.isEmpty() && !QFile::exists(config.answerFile))
        return fail(QStringLiteral("answer file %1 does not exist").arg(config.answerFile));

    const quint16 wantedHttp = parser.value(httpPort).toUShort(&ok);
    if (!ok)
        return fail(QStringLiteral("bad --http-port"));
    const quint16 wantedHttps = parser.value(httpsPort).toUShort(&ok);
    if (!ok)
        return fail(QStringLiteral("bad --https-port"));

    const QSslCertificate certificate(readAll(
        parser.isSet(cert) ? parser.value(cert) : QStringLiteral(":/simulator/certs/server.pem")));
    const QSslKey privateKey(readAll(parser.isSet(key)
                                         ? parser.value(key)
                                         : QStringLiteral(":/simulator/certs/server.key")),
                             QSsl::Rsa);
    if (certificate.isNull() || privateKey.isNull())
        return fail(QStringLiteral("cannot read the server certificate or key"));

    std::unique_ptr<RequestRecorder> recorder;
    if (!config.recordDir.isEmpty())
        recorder = std::make_unique<RequestRecorder>(config.recordDir);

    SimulatorServer plain(config, QStringLiteral("http"), recorder.get());
    SimulatorServer secure(config, QStringLiteral("https"), recorder.get());
    secure.sslSetup(certificate, privateKey);
    const quint16 boundHttp = plain.listen(QHostAddress::LocalHost, wantedHttp);
    const quint16 boundHttps = secure.listen(QHostAddress::LocalHost, wantedHttps);
    if (boundHttp == 0 || boundHttps == 0)
        return fail(QStringLiteral("cannot listen on the chosen ports"));

    // The first two lines are read by programs that start the simulator.
    std::printf("http-port %u\nhttps-port %u\n", unsigned(boundHttp), unsigned(boundHttps));
    std::fflush(stdout);
    return app.exec();
}

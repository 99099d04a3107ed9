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
#include <QSslKey>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>

using namespace kestrin::simulator;
using namespace Qt::StringLiterals;

namespace {

// Ports of 0 let listen pick any free port; the certificate and key default to the built-in
// resource files.
struct Options
{
    SimulatorConfig config;
    quint16 httpPort = 0;
    quint16 httpsPort = 0;
    QString certFile = u":/simulator/certs/server.pem"_s;
    QString keyFile = u":/simulator/certs/server.key"_s;
};

std::optional<Fault> faultNamed(const QString& name)
{
    // Exact, case-sensitive names: "Delay" is not found and is reported as an unknown fault mode.
    static const QList<QPair<QString, Fault>> names{
        {u"none"_s, Fault::None}, {u"delay"_s, Fault::Delay},     {u"http500"_s, Fault::Http500},
        {u"cut"_s, Fault::Cut},   {u"garbage"_s, Fault::Garbage}, {u"close"_s, Fault::Close},
    };
    for (const auto& [text, fault] : names)
        if (text == name)
            return fault;
    return std::nullopt;
}

// Fills `options` from the command line; returns what is wrong, or an empty text.
QString parseOptions(const QCoreApplication& app, Options& options)
{
    // name, value name, default, help
    const QList<std::array<QString, 4>> table{
        {u"http-port"_s, u"port"_s, u"0"_s, u"HTTP port (0: any free port)."_s},
        {u"https-port"_s, u"port"_s, u"0"_s, u"HTTPS port (0: any free port)."_s},
        {u"fixtures"_s, u"dir"_s, {}, u"Fixture folder (default: built in)."_s},
        {u"answer"_s, u"file"_s, {}, u"Serve this file verbatim on any other path."_s},
        {u"record"_s, u"dir"_s, {}, u"Record every request in this folder."_s},
        {u"fault"_s, u"mode"_s, u"none"_s, u"none, delay, http500, cut, garbage or close."_s},
        {u"delay-seconds"_s, u"seconds"_s, u"120"_s, u"Delay of the delay fault."_s},
        {u"content-type"_s, u"type"_s, u"text/xml; charset=utf-8"_s,
         u"Content-Type header of every answer."_s},
        {u"cert"_s, u"file"_s, {}, u"Server certificate, PEM (default: built in)."_s},
        {u"key"_s, u"file"_s, {}, u"Server RSA key, PEM (default: built in)."_s},
    };
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Booking-engine stand-in on 127.0.0.1 (tests only)."_s);
    parser.addHelpOption();
    // Each row becomes one option taking a value; an empty default leaves its value empty when the
    // option is not given.
    for (const auto& [name, valueName, fallback, help] : table)
        parser.addOption(QCommandLineOption(name, help, valueName, fallback));
    parser.process(app);

    SimulatorConfig& config = options.config;
    config.fixtureDir = parser.value(u"fixtures"_s);
    config.answerFile = parser.value(u"answer"_s);
    config.recordDir = parser.value(u"record"_s);
    config.contentType = parser.value(u"content-type"_s).toLatin1();
    // isSet is checked because the table gives cert and key no default, so their resource paths
    // stay unless the option is given.
    if (parser.isSet(u"cert"_s))
        options.certFile = parser.value(u"cert"_s);
    if (parser.isSet(u"key"_s))
        options.keyFile = parser.value(u"key"_s);
    const std::optional<Fault> fault = faultNamed(parser.value(u"fault"_s));
    if (!fault)
        return u"unknown fault mode \"%1\""_s.arg(parser.value(u"fault"_s));
    config.fault = *fault;
    bool ok = false;
    // Zero is accepted and means answering without waiting; text that is not a number, or a
    // negative value, is rejected.
    config.delaySeconds = parser.value(u"delay-seconds"_s).toInt(&ok);
    if (!ok || config.delaySeconds < 0)
        return u"bad --delay-seconds"_s;
    // Only checked for existence here; the file is read again for each request it answers.
    if (!config.answerFile.isEmpty() && !QFile::exists(config.answerFile))
        return u"answer file %1 does not exist"_s.arg(config.answerFile);
    // toUShort rejects anything outside 0 to 65535, so "70000" or "-1" is reported as a bad port.
    options.httpPort = parser.value(u"http-port"_s).toUShort(&ok);
    if (!ok)
        return u"bad --http-port"_s;
    options.httpsPort = parser.value(u"https-port"_s).toUShort(&ok);
    // The last check's result decides the return value directly.
    return ok ? QString() : u"bad --https-port"_s;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int fail(const QString& message)
{
    // Setup errors exit with 2, reported before any port is opened.
    std::fprintf(stderr, "velmora-simulator: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"velmora-simulator"_s);
    Options options;
    if (const QString problem = parseOptions(app, options); !problem.isEmpty())
        return fail(problem);

    // A file that cannot be read gives empty data, and so a null certificate or key that is caught
    // below. The key must be an RSA key.
    const QSslCertificate certificate(readAll(options.certFile));
    const QSslKey privateKey(readAll(options.keyFile), QSsl::Rsa);
    if (certificate.isNull() || privateKey.isNull())
        return fail(u"cannot read the server certificate or key"_s);

    // Without a record folder the pointer stays null, and both servers skip recording.
    std::unique_ptr<RequestRecorder> recorder;
    if (!options.config.recordDir.isEmpty())
        recorder = std::make_unique<RequestRecorder>(options.config.recordDir);

    // Both servers take the same config and the same recorder, so record numbers run across both
    // ports; each holds its own FixtureAnswers copy.
    SimulatorServer plain(options.config, u"http"_s, recorder.get());
    SimulatorServer secure(options.config, u"https"_s, recorder.get());
    secure.sslSetup(certificate, privateKey);
    // listen returns the port actually bound, which is how a requested port of 0 becomes a real
    // one, and returns 0 on failure. Both ports listen on loopback only.
    const quint16 boundHttp = plain.listen(QHostAddress::LocalHost, options.httpPort);
    const quint16 boundHttps = secure.listen(QHostAddress::LocalHost, options.httpsPort);
    if (boundHttp == 0 || boundHttps == 0)
        return fail(u"cannot listen on the chosen ports"_s);

    // The first two lines are read by programs that start the simulator.
    std::printf("http-port %u\nhttps-port %u\n", unsigned(boundHttp), unsigned(boundHttps));
    // Flushed at once because stdout to a pipe is block-buffered, and a starting program waits for
    // these two lines.
    std::fflush(stdout);
    // Serves until the process is ended.
    return app.exec();
}

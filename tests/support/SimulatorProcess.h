#pragma once

#include "tools/simulator/RecordedRequest.h"
#include "web/AlpineBitsHandshake.h"
#include "web/PostRequest.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kestrin::test {

using RecordedRequest = simulator::RecordedRequest;

// The booking-engine simulator started as a real process on loopback, recording every
// request in a temporary folder. Stops it when destroyed.
class SimulatorProcess
{
public:
    SimulatorProcess() = default;
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Starts with any free ports plus `options` (e.g. {"--fault", "http500"}). Returns an
    // empty text when it runs, otherwise what went wrong.
    QString start(const QStringList& options = {});
    // The AlpineBits stand-in instead, its state in `stateDir`, with any free ports plus
    // `options` (e.g. {"--hotel", "H7"}).
    QString startAlpineBits(const QString& stateDir, const QStringList& options = {});
    void stop();

    quint16 httpPort() const { return m_httpPort; }
    quint16 httpsPort() const { return m_httpsPort; }
    // "http://127.0.0.1:PORT" + path, "https://localhost:PORT" + path (the certificate names
    // both localhost and 127.0.0.1).
    QString httpUrl(const QString& path = QStringLiteral("/")) const;
    QString httpsUrl(const QString& path = QStringLiteral("/")) const;
    // The PEM file of the test CA that signed the simulator's certificate.
    static QString caCertificatesFile();
    static QString programPath();
    // Options of an exchange that trusts the test CA and waits up to 20 s.
    static ExchangeOptions trustingOptions();
    // An account of the running AlpineBits stand-in (hotel code, user and password as given to
    // it), speaking 2022-10 as "Kestrin/test".
    alpinebits::Account alpineBitsAccount(const QString& user, const QString& password,
                                          const QString& hotelCode) const;
    static QString alpineBitsProgramPath();

    QList<RecordedRequest> requests() const;
    QString recordDir() const { return m_recordDir.path(); }

private:
    QString startProgram(const QString& program, const QStringList& arguments);

    QProcess m_process;
    QTemporaryDir m_recordDir;
    quint16 m_httpPort = 0;
    quint16 m_httpsPort = 0;
};

} // namespace kestrin::test

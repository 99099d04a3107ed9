#pragma once

#include "FixtureAnswers.h"
#include "RequestRecorder.h"
#include "SimulatorConfig.h"

#include <QAbstractHttpServer>

namespace kestrin::simulator {

// One listening port (HTTP or HTTPS) of the simulator. Both ports share the recorder, so the
// record numbers follow arrival order across them.
class SimulatorServer : public QAbstractHttpServer
{
public:
    SimulatorServer(const SimulatorConfig& config, QString scheme, RequestRecorder* recorder);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, const Answer& answer);

    SimulatorConfig m_config;
    QString m_scheme;
    RequestRecorder* m_recorder;
    FixtureAnswers m_answers;
};

} // namespace kestrin::simulator

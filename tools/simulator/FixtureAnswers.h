#pragma once

#include "SimulatorConfig.h"

#include <QByteArray>
#include <QString>

namespace kestrin::simulator {

struct Answer
{
    int status = 200;
    QByteArray body;
};

// Builds the answer to one request from the fixture files (layout in README.md).
class FixtureAnswers
{
public:
    explicit FixtureAnswers(const SimulatorConfig& config);

    Answer answerFor(const QString& path, const QByteArray& req) const;

    // The reservation download's answer: every reservation whose creation date lies between
    // start and end ("YYYY-MM-DD", both included; an empty bound does not limit).
    QByteArray reservationAnswer(const QString& start, const QString& end) const;

private:
    QString fixturePath(const QString& name) const;
    QByteArray fixture(const QString& name) const;

    SimulatorConfig m_config;
};

} // namespace kestrin::simulator

#pragma once

#include "web/ExchangeObserver.h"

#include <QStringList>

namespace kestrin::test {

// Keeps every request shown and every answer received, in order.
struct RecordingObserver : ExchangeObserver
{
    void requestSent(const QString& shownRequest) override { requests.append(shownRequest); }
    void answerReceived(const QString& rawAnswer) override { answers.append(rawAnswer); }
    QStringList requests;
    QStringList answers;
};

} // namespace kestrin::test

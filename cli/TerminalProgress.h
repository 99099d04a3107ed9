#pragma once

#include "web/ExchangeObserver.h"

#include <QTextStream>
#include <QTimer>

namespace kestrin {

// What a command on a terminal shows of an exchange while it waits: a "contacting …" line when
// the request goes out, a dot every second until the answer comes, and a failed run's result,
// all on standard error (standard output keeps the command's own report).
class TerminalProgress : public ExchangeObserver
{
public:
    explicit TerminalProgress(QTextStream& err);

    void requestSent(const QString& shownRequest) override;
    void answerReceived(const QString& rawAnswer) override;
    void exchangeEnded(const ExchangeOutcome& outcome) override;

private:
    void endLine(const QString& text);

    QTextStream& m_err;
    QTimer m_dots;
    bool m_waiting = false;
};

} // namespace kestrin

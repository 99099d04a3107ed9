#pragma once

#include <QString>

namespace kestrin {

struct ExchangeOutcome;

// Told about every exchange with the booking engine or the inventory service; the main window
// shows the last request and the last answer.
class ExchangeObserver
{
public:
    virtual ~ExchangeObserver() = default;

    // The request as the staff may see it: callers pass it with the account password masked.
    virtual void requestSent(const QString& shownRequest) = 0;
    // The whole answer as received, before any narrowing.
    virtual void answerReceived(const QString& rawAnswer) = 0;
    // A download or room-list run ended, with its result for the staff.
    virtual void exchangeEnded(const ExchangeOutcome& outcome) { Q_UNUSED(outcome); }
};

} // namespace kestrin

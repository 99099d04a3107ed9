#pragma once

#include <QDateTime>
#include <QString>

namespace kestrin {

class Session;
struct KestrinIni;

struct OfferAgainOutcome
{
    bool offered = false;
    QString message; // for the staff: what was done, or why not
};

// Puts a reservation the review declined (every room without a room) or refused back among
// those waiting for the review, in one unit of work with its log entry. Any other reservation
// is left as it is, with a message that says why. A folder that tells an AlpineBits engine
// the free rooms (`ini`) queues the change in the same unit: the reservation counts as sold
// again, and the next push tells the engine.
OfferAgainOutcome OfferForReviewAgain(Session& session, const QString& NPren, const QDateTime& now,
                                      const KestrinIni& ini);

} // namespace kestrin

#pragma once

#include "context/KestrinContext.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "support/TempWorkDir.h"
#include "tools/answers/ReservationFixtures.h"

namespace kestrin::test {

// Kestrin's own store in a temporary folder, with two mapped booking-engine room types.
class IntakeTest : public TempWorkDirTest
{
protected:
    void SetUp() override;

    QList<Record> reservations(Session& session);
    QList<Record> prices(Session& session, const QString& npren);
    std::optional<Record> reservation(Session& session, const QString& npren);
    // A context that downloads from serviceUrl into this test's store, for hotel "H1", at
    // 14:05:09 on 12/12/2026, around the manual date 01/03/2024.
    KestrinContext downloadContext(const QString& serviceUrl, StaffQuestions* questions,
                                   ExchangeObserver* observer = nullptr);

    static const QDate Today;
};

} // namespace kestrin::test

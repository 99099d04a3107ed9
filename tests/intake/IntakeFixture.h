#pragma once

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

    static const QDate Today;
};

} // namespace kestrin::test

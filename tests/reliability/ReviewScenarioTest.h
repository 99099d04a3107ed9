#pragma once

#include "BooksInvariants.h"
#include "support/DemoHotelTest.h"

#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace kestrin::test {

// What one run of the review child did.
struct ChildRun
{
    bool killed = false; // died by SIGKILL, its own or the test's
    int exitCode = -1;
    QString summary; // its last words on standard output
    QString staff;   // what the staff were shown (standard error)
    long syncs = -1; // file syncs it made, when it ran to the end
};

// kestrin-review-child as a process of its own: the review (or a whole download run) of a
// working folder, answered by automatic staff at a fixed time.
class ReviewChild
{
public:
    ReviewChild() = default;
    ~ReviewChild();
    ReviewChild(const ReviewChild&) = delete;
    ReviewChild& operator=(const ReviewChild&) = delete;

    void start(const QString& folder, const QStringList& options = {});
    void kill();
    ChildRun wait();

private:
    QProcess m_process;
};

// One run of the child to its end, or to its death.
ChildRun RunReviewChild(const QString& folder, const QStringList& options = {});

// A demo hotel in which a web reservation has been registered (and confirmed), and a scenario of
// new web reservations (one or two rooms, two or three nights) and the cancellation of that first
// one, offered by the simulator. Runs start from copies of this prepared folder and its store.
class ReviewScenarioTest : public DemoHotelTest
{
protected:
    void SetUp() override;

    static const Scenario& scenario();
    // Offers the scenario; `takeIn` stores it in Kestrin's store too, so that only the review is
    // left to do.
    void prepare(bool takeIn);

    // A fresh copy of the prepared folder and store, with its own Kestrin.ini.
    QString freshCopy();
    StoreConfig storeOf(const QString& folder) const { return m_copies.value(folder); }

    // The reservations the booking engine was sent a confirmation for since forgetRequests().
    QSet<QString> confirmedSinceForgotten() const;
    void forgetRequests();

    // The day counts of the prepared state, to balance later states against.
    DayCountBalance preparedBalance() const { return m_preparedBalance; }
    QStringList brokenPromises(const QString& folder, RunState state) const;

private:
    QTemporaryDir m_runs;
    int m_serial = 0;
    QHash<QString, StoreConfig> m_copies;
    DayCountBalance m_preparedBalance;
};

} // namespace kestrin::test

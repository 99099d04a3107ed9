// A PostgreSQL server that stops under a running command: the staff read one plain line, not
// the driver's warnings, the command ends with a failure, and what was stored stays.
#include "KestrinProcess.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <unistd.h>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// A PostgreSQL cluster of the test's own in a temporary folder, on loopback, that the test
// may stop and start again without disturbing any other test's server. Run as the postgres
// user when the test runs as root (the server refuses root).
class OwnPostgresServer
{
public:
    // Empty when the server runs, else why not.
    QString start()
    {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& version : versions) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
            if (QFile::exists(bin + QStringLiteral("/initdb")))
                m_bin = bin;
        }
        if (m_bin.isEmpty())
            return QStringLiteral("no PostgreSQL binaries are installed (/usr/lib/postgresql)");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        if (::geteuid() == 0 &&
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), m_dir.path()}))
            return QStringLiteral("no postgres user to run the server as");
        if (const QString failed =
                run(QStringLiteral("initdb"),
                    {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("postgres"),
                     QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("--locale=C"),
                     QStringLiteral("--encoding=UTF8")});
            !failed.isEmpty())
            return failed;
        QString failed;
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_port = quint16(20000 + QRandomGenerator::global()->bounded(40000));
            failed = resume();
            if (failed.isEmpty())
                return {};
        }
        return failed;
    }
    // Starts the stopped server again on its port.
    QString resume()
    {
        return run(
            QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-t"),
             QStringLiteral("30"), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("log")),
             QStringLiteral("-o"),
             QStringLiteral("-h 127.0.0.1 -p %1 -k %2 -c fsync=off").arg(m_port).arg(m_dir.path()),
             QStringLiteral("start")});
    }
    // "fast" ends every session as a normal stop does; "immediate" as a crash would.
    QString stop(const QString& mode)
    {
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"),
                                              mode, QStringLiteral("-w"), QStringLiteral("stop")});
    }
    QString connection() const
    {
        return QStringLiteral("host=127.0.0.1 port=%1 user=postgres dbname=postgres").arg(m_port);
    }
    ~OwnPostgresServer()
    {
        if (QFile::exists(data() + QStringLiteral("/postmaster.pid")))
            stop(QStringLiteral("immediate"));
    }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    QString run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        const QString path = m_bin + u'/' + program;
        if (::geteuid() == 0) {
            process.setProgram(QStringLiteral("runuser"));
            process.setArguments(QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                             QStringLiteral("--"), path} +
                                 arguments);
        } else {
            process.setProgram(path);
            process.setArguments(arguments);
        }
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start();
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return program + QStringLiteral(" failed: ") +
                   QString::fromLocal8Bit(process.readAll()).trimmed();
        return {};
    }

    QTemporaryDir m_dir;
    QString m_bin;
    quint16 m_port = 0;
};

class LostServerTest : public DemoHotelTest
{
protected:
    void SetUp() override
    {
        if (const QString why = server.start(); !why.isEmpty())
            GTEST_SKIP() << "PostgreSQL cannot run here: " << why.toStdString();
        DemoHotelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The same demo hotel as the folder's own, now on the server.
        store = StoreConfig{StoreConfig::Backend::Postgres, workDir(), server.connection()};
        writeStoreSettings(workDir(), store);
        fillDemoHotel();
    }
    QStringList in(QStringList arguments) const
    {
        return arguments << QStringLiteral("--workdir") << workDir();
    }
    // NPren and Registrata of every web reservation on the server.
    QStringList reservations() const
    {
        Session session(store);
        QStringList rows;
        for (const Record& row : session.findAll(tables::Reservations))
            rows << row.text(QStringLiteral("NPren")) + u' ' +
                        QString::number(row.integer(QStringLiteral("Registrata")));
        return rows;
    }

    OwnPostgresServer server;
    StoreConfig store;
};

} // namespace

// A review waits for the staff's answer while the server stops: a normal stop and a crash of
// the server each end the review with one plain line, no warning of Qt's database driver, a
// failure status, and every row stored before still there once the server is back (the
// reservation waits for review as before).
TEST_F(LostServerTest, AServerStoppedUnderAReviewEndsItWithOnePlainLine)
{
    const QString first = QStringLiteral("4711000901");
    for (const char* mode : {"fast", "immediate"}) {
        const QString npren =
            QStringLiteral("47110009%1").arg(mode[0] == 'f' ? 1 : 2, 2, 10, QLatin1Char('0'));
        offer(bookingMadeNow(npren, {QStringLiteral("DBL")}));
        const KestrinRun downloaded =
            KestrinProcess(workDir(), Display::None).run(in({QStringLiteral("download")}));
        ASSERT_EQ(downloaded.status, 0)
            << downloaded.out.toStdString() << downloaded.err.toStdString();
        const QStringList before = reservations();
        ASSERT_TRUE(before.contains(npren + QStringLiteral(" 0")))
            << before.join(u'\n').toStdString();

        // The room question about the first reservation (left waiting by the first round) holds
        // the review, its connection open.
        KestrinProcess review(workDir(), Display::None);
        review.process().setStandardInputFile(QString());
        review.start(in({QStringLiteral("review")}));
        QDeadlineTimer asked(30000);
        QString out;
        while (!asked.hasExpired() && !out.contains(first) &&
               review.process().state() == QProcess::Running) {
            review.process().waitForReadyRead(200);
            out += QString::fromLocal8Bit(review.process().readAllStandardOutput());
        }
        ASSERT_TRUE(out.contains(first)) << mode << ": " << out.toStdString();
        ASSERT_EQ(server.stop(QString::fromLatin1(mode)), QString());

        const QString room = freeRooms(QStringLiteral("DBL")).value(0);
        review.process().write((room + QStringLiteral("\nn\n")).toUtf8());
        review.process().closeWriteChannel();
        ASSERT_TRUE(review.process().waitForFinished(60000)) << mode;
        out += QString::fromLocal8Bit(review.process().readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(review.process().readAllStandardError());
        const QString all = out + err;
        const std::string said = std::string(mode) + ":\n" + all.toStdString();

        EXPECT_EQ(review.process().exitStatus(), QProcess::NormalExit) << said;
        EXPECT_NE(review.process().exitCode(), 0) << said;
        int lost = 0;
        for (const QString& line : all.split(u'\n'))
            lost += line.contains(QStringLiteral("connessione al server del database si è "
                                                 "interrotta"))
                        ? 1
                        : 0;
        EXPECT_EQ(lost, 1) << said;
        for (const char* warning :
             {"QSqlDatabasePrivate", "still in use", "Unable to free statement",
              "WARNING:", "QSqlQuery::", "QPSQLDriver"})
            EXPECT_FALSE(all.contains(QString::fromLatin1(warning))) << warning << "\n" << said;

        ASSERT_EQ(server.resume(), QString());
        EXPECT_EQ(reservations(), before) << said;
    }
}

#pragma once

#include "store/StoreConfig.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace kestrin::test {

// A test with a working folder of its own, removed afterwards.
//
// When the environment variable KESTRIN_TEST_BACKEND is "postgresql" (the ".pg" runs of a
// test registered with BOTH_BACKENDS), storeConfig() gives a PostgreSQL database made for this
// one test through the admin connection in KESTRIN_TEST_PG, and dropped afterwards. Without a
// reachable server such a run is skipped with a message saying so. A subclass that overrides
// SetUp() must call TempWorkDirTest::SetUp() first.
class TempWorkDirTest : public ::testing::Test
{
protected:
    TempWorkDirTest();
    ~TempWorkDirTest() override;
    void SetUp() override;

    static bool usesPostgres();

    QString workDir() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The store of this test on the backend of this run.
    StoreConfig storeConfig() const;
    // SQLite files in the working folder, whatever the run.
    StoreConfig sqliteConfig() const;
    // A further store of its own for a test that needs several (each in its own folder): the
    // folder's SQLite files, or on PostgreSQL runs another fresh database.
    StoreConfig storeConfigIn(const QString& folder) const;
    // Writes this run's store (or the one given) into the folder's "Kestrin.ini", for code that
    // finds its store through the settings (other processes, the command line, the demo hotel).
    void writeStoreSettings(const QString& folder = QString(),
                            const std::optional<StoreConfig>& store = std::nullopt) const;
    // A copy of a store that nobody has open, for a test that starts many runs from one prepared
    // state: the SQLite store file (with its write-ahead log, if any) copied into `folder`, or on
    // PostgreSQL a new database made with the store as its template (dropped afterwards).
    StoreConfig copyOfStore(const StoreConfig& store, const QString& folder) const;
    // A fresh PostgreSQL database of this test, whatever the run; nothing when no server can
    // be reached (postgresUnavailable() says why).
    std::optional<StoreConfig> postgresConfig() const;
    QString postgresUnavailable() const { return m_postgresProblem; }

    // Copies a schema file shipped with the program ("KESTRIN.DBT" or "BOOKS.DBT") into the
    // working folder and returns its path.
    QString installSchema(const QString& name, const QString& as = QString()) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

private:
    QTemporaryDir m_dir;
    std::optional<StoreConfig> newPostgresStore(const QString& folder) const;

    mutable bool m_postgresTried = false;
    mutable std::optional<StoreConfig> m_postgres;
    mutable QStringList m_postgresDatabases; // dropped afterwards
    mutable QString m_postgresProblem;
};

} // namespace kestrin::test

#pragma once

#include "store/StoreConfig.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kestrin::test {

// A test with a working folder of its own, removed afterwards.
class TempWorkDirTest : public ::testing::Test
{
protected:
    TempWorkDirTest();

    QString workDir() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    StoreConfig storeConfig() const;
    // Copies a schema file shipped with the program ("KESTRIN.DBT" or "BOOKS.DBT") into the
    // working folder and returns its path.
    QString installSchema(const QString& name, const QString& as = QString()) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

} // namespace kestrin::test

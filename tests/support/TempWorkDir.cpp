#include "support/TempWorkDir.h"

#include <QFile>

namespace kestrin::test {

TempWorkDirTest::TempWorkDirTest()
{
    EXPECT_TRUE(m_dir.isValid());
}

StoreConfig TempWorkDirTest::storeConfig() const
{
    StoreConfig config;
    config.workDir = m_dir.path();
    config.lockTimeoutSeconds = 2;
    return config;
}

QString TempWorkDirTest::installSchema(const QString& name, const QString& as) const
{
    QFile source(QStringLiteral(":/schema/") + name);
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString target = path(as.isEmpty() ? name : as);
    writeFile(as.isEmpty() ? name : as, source.readAll());
    return target;
}

void TempWorkDirTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    file.write(bytes);
}

QByteArray TempWorkDirTest::readFile(const QString& name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kestrin::test

#include "KestrinProcess.h"
#include "support/DemoHotelTest.h"
#include "support/HostileServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

using namespace kestrin;
using namespace kestrin::test;
using namespace Qt::StringLiterals;

namespace {

// A status line and answers that try to steer the terminal: colours, a new window title, a
// cleared screen, a C1 control sequence, and direction overrides and zero-width characters that
// would reorder or hide what the operator reads.
const QByteArray Reason = "\x1B[31mRED\x1B]0;title\x07\x1B[2J";
const QByteArray Body = "<Response>\x1B[31mRED\x1B]0;title\x07\x1B[2J \xC2\x9B"
                        "31m "
                        "\xE2\x80\xAE"
                        "fdp.exe \xE2\x81\xA6x\xE2\x81\xA9 z\xE2\x80\x8B"
                        "w</Response>";

// Why a text could not be shown to an operator as it is; empty when it can.
QString steering(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            return u"control U+%1"_s.arg(int(u), 4, 16, QChar(u'0'));
        if (c.category() == QChar::Other_Format)
            return u"format character U+%1"_s.arg(int(u), 4, 16, QChar(u'0'));
    }
    return {};
}

class HostileTerminalTest : public DemoHotelTest
{
protected:
    // The reservation download and the room list fail with the reason phrase; the inventory
    // view gets the body.
    HostileServer engine{[](const QByteArray& request) {
        if (request.contains("viewInventory"))
            return HostileServer::Reply{HostileServer::answer(200, "OK", Body)};
        return HostileServer::Reply{HostileServer::answer(500, Reason, Body)};
    }};

    void pointAtTheEngine()
    {
        QStringList lines = QString::fromUtf8(readFile(u"KestrinParam.txt"_s)).split(u"\r\n"_s);
        lines[1] = engine.url(u"/ota/"_s);
        writeFile(u"KestrinParam.txt"_s, lines.join(u"\r\n"_s).toUtf8());
        QSettings ini(path(u"Kestrin.ini"_s), QSettings::IniFormat);
        ini.setValue(u"BookingEngine/OtaBaseUrl"_s, engine.url(QString()));
    }
    QStringList in(QStringList arguments) const { return arguments << u"--workdir"_s << workDir(); }
};

TEST_F(HostileTerminalTest, NothingFromTheEngineSteersTheTerminalOrTheJournal)
{
    pointAtTheEngine();
    for (const QString& command : {u"download"_s, u"rooms"_s, u"view-inventory"_s}) {
        KestrinProcess process(workDir(), Display::None);
        const KestrinRun run = process.run(in({command}));
        EXPECT_NE(run.status, -1) << command.toStdString();
        const QString all = run.out + run.err;
        EXPECT_EQ(steering(all), QString()) << command.toStdString() << "\n" << all.toStdString();
        // Shown, not hidden: the escape as its symbol, the text around it as it is.
        EXPECT_TRUE(all.contains(QString::fromUtf16(u"\u241B[31mRED"))) << all.toStdString();
    }

    // The service's journal, one line per event.
    KestrinProcess service(workDir(), Display::None);
    service.setEnvironment(u"JOURNAL_STREAM"_s, u"8:1234"_s);
    service.start(in({u"run"_s, u"--now"_s}));
    const QString log = service.waitForError(u"prenotazioni lette:"_s);
    service.process().terminate();
    ASSERT_TRUE(service.process().waitForFinished(10000));
    EXPECT_TRUE(log.contains(u"scarico non riuscito: Error: 500 - HTTP 500 "_s))
        << log.toStdString();
    EXPECT_EQ(steering(log + QString::fromUtf8(service.process().readAll())), QString())
        << log.toStdString();
}

TEST_F(HostileTerminalTest, WhatADownloadWritesIsClosedToOtherUsers)
{
    // A store an earlier Kestrin left open to everybody, in a folder open to everybody.
    ASSERT_TRUE(
        QFile::setPermissions(path(u"Kestrin.sqlite"_s), QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ReadGroup | QFile::ReadOther));
    const QFileDevice::Permissions folder = QFile::permissions(workDir());
    ASSERT_TRUE(QFile::setPermissions(workDir(), folder | QFile::ReadOther | QFile::ExeOther));
    offer(bookingMadeNow(u"4711000501"_s, {u"DBL"_s}));

    KestrinProcess process(workDir(), Display::None);
    const KestrinRun download = process.run(in({u"download"_s}));
    const KestrinRun rooms = process.run(in({u"rooms"_s}));
    QFile::setPermissions(workDir(), folder);
    EXPECT_EQ(rooms.status, 0) << rooms.err.toStdString();
    EXPECT_TRUE(download.out.contains(u"Risposta salvata in"_s)) << download.out.toStdString();
    // The folder is named in a warning.
    EXPECT_TRUE(download.err.contains(u"attenzione: la cartella di lavoro "_s +
                                      QDir::toNativeSeparators(workDir()) +
                                      u" è aperta agli altri utenti"_s))
        << download.err.toStdString();

    QStringList checked;
    QDirIterator files(
        workDir(), {u"Kestrin.sqlite*"_s, u"Velmora"_s, u"Risposta*"_s, u"Prenotazioni.xml"_s},
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        checked.append(file.fileName());
        EXPECT_FALSE(file.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther))
            << file.absoluteFilePath().toStdString();
    }
    EXPECT_TRUE(checked.contains(u"Kestrin.sqlite"_s)) << checked.join(u' ').toStdString();
    EXPECT_TRUE(checked.contains(u"Velmora"_s)) << checked.join(u' ').toStdString();
    EXPECT_TRUE(checked.contains(u"Prenotazioni.xml"_s)) << checked.join(u' ').toStdString();
    EXPECT_FALSE(checked.filter(u"Risposta"_s).isEmpty()) << checked.join(u' ').toStdString();
}

} // namespace

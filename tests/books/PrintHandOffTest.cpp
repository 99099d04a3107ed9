/*
 * Tests the hand-off of print jobs to an outside program. PrintArchive and PrintReservationCard
 * write the job file Stampa2.pss into the work directory and then start the named program. A shell
 * script installed under the program's name copies the job file to printed.txt and appends a line
 * to starts.txt. This shows both what the job held and how many times the program ran. The cases
 * cover the archive job, a card job that needs its layout file, identifiers with line breaks that
 * are refused before anything is written, and a program that cannot start.
 */
#include "books/PrintHandOff.h"

#include "support/TempWorkDir.h"
#include "support/WaitForFile.h"

#include <QFile>

using namespace kestrin;

namespace {

class PrintHandOffTest : public test::TempWorkDirTest
{
protected:
    // A stand-in print program that copies the job file it finds in its folder.
    void installPrintProgram()
    {
        // The script reads Stampa2.pss and writes its outputs by relative path, so they only land
        // in the work directory if the program runs there.
        writeFile(QStringLiteral("stampe2.exe"),
                  "#!/bin/sh\ncat Stampa2.pss > printed.txt\necho started >> starts.txt\n");
        // Owner execute permission lets the shebang script be started as a program.
        QFile::setPermissions(path(QStringLiteral("stampe2.exe")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(PrintHandOffTest, ArchiveWritesOneLineAndStartsTheProgramOnce)
{
    installPrintProgram();
    const PrintOutcome outcome = PrintArchive(workDir(), QStringLiteral("stampe2.exe"));
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Started) << outcome.message.toStdString();
    // The archive job is a single line naming the layout ArchPreno.st2, ended by CR LF.
    EXPECT_EQ(readFile(QStringLiteral("Stampa2.pss")), QByteArray("ArchPreno.st2\r\n"));
    // The script's outputs come from another process, so they are read through WaitForWholeFile
    // and not readFile.
    EXPECT_EQ(test::WaitForWholeFile(path(QStringLiteral("printed.txt"))),
              QByteArray("ArchPreno.st2\r\n"));
    // A single "started" line means the program ran exactly once.
    EXPECT_EQ(test::WaitForWholeFile(path(QStringLiteral("starts.txt"))), QByteArray("started\n"));
}

TEST_F(PrintHandOffTest, CardNeedsItsLayoutAndNamesTheReservation)
{
    installPrintProgram();
    // Without WBSchPreno.st2 in the folder, the card is refused as NoLayout and no job file is
    // written.
    EXPECT_EQ(
        PrintReservationCard(workDir(), QStringLiteral("stampe2.exe"), QStringLiteral("4711001234"))
            .result,
        PrintOutcome::Result::NoLayout);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Stampa2.pss"))));

    writeFile(QStringLiteral("WBSchPreno.st2"), "layout");
    // The old job sits under a lower-case name, and the card must still replace it.
    writeFile(QStringLiteral("stampa2.pss"), "old job\r\n");
    EXPECT_EQ(
        PrintReservationCard(workDir(), QStringLiteral("stampe2.exe"), QStringLiteral("4711001234"))
            .result,
        PrintOutcome::Result::Started);
    // The existing job file is replaced whatever the case of its name.
    EXPECT_EQ(readFile(QStringLiteral("stampa2.pss")),
              QByteArray("WBSchPreno.st2\r\n4711001234\r\n"));
}

TEST_F(PrintHandOffTest, AnIdentifierThatWouldAddALineIsRefused)
{
    installPrintProgram();
    writeFile(QStringLiteral("WBSchPreno.st2"), "layout");
    writeFile(QStringLiteral("Stampa2.pss"), "old job\r\n");
    // Each value holds a character that can end a line: CR LF, LF, CR, U+2028, U+0085 and the
    // vertical tab \x0B.
    const QStringList hostile{
        QStringLiteral("4711\r\nArchPreno.st2"), QStringLiteral("4711\nArchPreno.st2"),
        QStringLiteral("4711\rArchPreno.st2"),   QString::fromUtf16(u"4711\u2028ArchPreno.st2"),
        QString::fromUtf16(u"4711\u0085x"),      QStringLiteral("4711\x0B"),
    };
    for (const QString& id : hostile) {
        const PrintOutcome outcome =
            PrintReservationCard(workDir(), QStringLiteral("stampe2.exe"), id);
        EXPECT_EQ(outcome.result, PrintOutcome::Result::RefusedValue) << id.toStdString();
        // The refusal message quotes the identifier, so it shows at least the leading "4711".
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("4711"))) << id.toStdString();
    }
    // Nothing written over the old job, nothing started.
    EXPECT_EQ(readFile(QStringLiteral("Stampa2.pss")), QByteArray("old job\r\n"));
    // Only the script creates starts.txt, so its absence shows the program never ran for any of
    // the refused values.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("starts.txt"))));
}

TEST_F(PrintHandOffTest, AProgramThatCannotStartIsNamedToTheStaff)
{
    // No program is installed under this name, so starting fails and the message names the
    // program.
    const PrintOutcome outcome = PrintArchive(workDir(), QStringLiteral("stampe2-missing.exe"));
    EXPECT_EQ(outcome.result, PrintOutcome::Result::ProgramFailed);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("stampe2-missing.exe")));
}

} // namespace

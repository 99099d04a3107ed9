/*
 * Hands a print job to an external print program. Every line is first checked for line breaks and
 * controls, then written in UTF-8 with CR LF endings into the job file Stampa2.pss in the working
 * folder, and the program is started there without waiting for it. Each step that fails returns
 * its own result and a message for the staff. PrintReservationCard also needs its report layout in
 * the folder before anything happens.
 */
#include "books/PrintHandOff.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <algorithm>

namespace kestrin {

namespace {

// An existing file of that name whatever its letters' case, else the name as given.
QString fileInFolder(const QString& workDir, const QString& name)
{
    // Names are matched without regard to case, so a file already in the folder, for example
    // stampa2.PSS, is found and reused on file systems that tell case apart.
    const QDir dir(workDir);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

// The print program reads the job line by line: a value holding a line break (or any other
// control) would add a line of its own choosing.
bool breaksLines(const QString& value)
{
    // Carriage return and line feed fall in Other_Control; U+2028 and U+2029 fall in the two
    // separator categories.
    return std::any_of(value.begin(), value.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
}

PrintOutcome handOff(const QString& workDir, const QString& printProgram, const QStringList& lines)
{
    // All lines are checked before the job file is opened, so a refused value leaves no file
    // written and no program started. The message shows the value with CR and LF turned into
    // spaces: 12, a line feed and 34 appear as "12 34".
    for (const QString& line : lines) {
        if (breaksLines(line))
            return {PrintOutcome::Result::RefusedValue,
                    QCoreApplication::translate("PrintHandOff",
                                                "Stampa non avviata: il valore \"%1\" contiene un "
                                                "a capo o un carattere di controllo")
                        .arg(QString(line).replace(u'\r', u' ').replace(u'\n', u' '))};
    }
    const QString jobFile = fileInFolder(workDir, QStringLiteral("Stampa2.pss"));
    // QSaveFile replaces the job file only on a successful commit, so a failed write leaves the
    // previous file as it was.
    QSaveFile job(jobFile);
    if (job.open(QIODevice::WriteOnly)) {
        for (const QString& line : lines)
            job.write(line.toUtf8() + "\r\n");
    }
    // A file that could not be opened is caught by isOpen before commit is tried.
    if (!job.isOpen() || !job.commit())
        return {PrintOutcome::Result::JobFileFailed,
                QCoreApplication::translate("PrintHandOff",
                                            "Impossibile scrivere il file di stampa %1: %2")
                    .arg(QDir::toNativeSeparators(jobFile), job.errorString())};

    // The print program lives in the working folder, or is found on the search path.
    const QString local = fileInFolder(workDir, printProgram);
    const QString program =
        QFileInfo(local).isExecutable() ? QFileInfo(local).absoluteFilePath() : printProgram;
    if (!QProcess::startDetached(program, {}, workDir))
        return {PrintOutcome::Result::ProgramFailed,
                QCoreApplication::translate("PrintHandOff",
                                            "Impossibile avviare il programma di stampa %1: "
                                            "indicarne un altro in Kestrin.ini, sezione [Print], "
                                            "chiave Program")
                    .arg(printProgram)};
    // An empty outcome means Started, with no message.
    return {};
}

} // namespace

PrintOutcome PrintArchive(const QString& workDir, const QString& printProgram)
{
    return handOff(workDir, printProgram, {QStringLiteral("ArchPreno.st2")});
}

PrintOutcome PrintReservationCard(const QString& workDir, const QString& printProgram,
                                  const QString& reservationId)
{
    if (!QFileInfo::exists(fileInFolder(workDir, QStringLiteral("WBSchPreno.st2"))))
        return {PrintOutcome::Result::NoLayout,
                QCoreApplication::translate("PrintHandOff",
                                            "La scheda prenotazione non è stata stampata: manca il "
                                            "modello di stampa WBSchPreno.st2 nella cartella %1")
                    .arg(QDir::toNativeSeparators(QDir(workDir).absolutePath()))};
    return handOff(workDir, printProgram, {QStringLiteral("WBSchPreno.st2"), reservationId});
}

} // namespace kestrin

#include "context/AnswerFile.h"

#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kestrin {

namespace {

// Written over the one before, then cut to its own length; the file keeps its permissions. It is
// a copy for the staff to look at: what must survive a power cut (the store, the dated answer
// files) is forced to the disk, this copy is not. Neither emptied first nor renamed into place:
// on ext4 either makes the file system push the new text to the disk at once, a wait of a
// quarter of a millisecond or more on every confirmation. Returns what went wrong, empty when it
// was kept.
QString writeOver(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // ReadWrite, for WriteOnly would empty the file on opening.
    if (!file.open(QIODevice::ReadWrite) || file.write(content) != content.size() ||
        !file.resize(content.size()))
        return file.errorString();
    file.close();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

} // namespace

bool KeepLastAnswer(KestrinContext& context, const QString& fileName)
{
    const QString path = context.filePath(fileName);
    const QString failure = writeOver(path, context.LastResponse.toUtf8() + "\r\n");
    if (failure.isEmpty())
        return true;
    context.questions->warn(
        QCoreApplication::translate("AnswerFile", "Impossibile scrivere il file %1: %2")
            .arg(QDir::toNativeSeparators(path), failure),
        QCoreApplication::translate("AnswerFile", "Velmora"));
    return false;
}

} // namespace kestrin

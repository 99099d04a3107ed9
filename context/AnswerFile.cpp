#include "context/AnswerFile.h"

#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

constexpr int MaxAnswerCopies = 1000;

// A write that stops short (the disk filled up meanwhile, the file size limit) is not an error
// to the file yet; writing the rest again makes the system say what stopped it.
bool writeWhole(QFile& file, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

} // namespace

KeptAnswer KeepAnswerInNewFile(KestrinContext& context, const std::function<QString(int)>& name,
                               const QByteArray& answer)
{
    const QString first = context.filePath(name(1));
    if (!QDir().mkpath(QFileInfo(first).absolutePath()))
        return {first, QCoreApplication::translate("DownloadReservations",
                                                   "la cartella non si può creare")};
    for (int copy = 1; copy <= MaxAnswerCopies; ++copy) {
        const QString path = context.filePath(name(copy));
        QFile file(path);
        // Unbuffered, so that a failed write is the system's own and says why.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            if (QFileInfo::exists(path))
                continue;
            return {path, file.errorString()};
        }
        if (!writeWhole(file, answer) || !writeWhole(file, QByteArrayLiteral("\r\n"))) {
            const QString problem = file.errorString();
            file.remove();
            return {path, problem};
        }
        return {path, QString()};
    }
    return {first, QCoreApplication::translate("DownloadReservations",
                                               "troppe risposte nello stesso secondo")};
}

QString AlpineBitsAnswerFileName(const QDateTime& when, const QString& action, int copy,
                                 bool firstPartOnly)
{
    return QStringLiteral("AlpineBits/Risposta") + when.toString(QStringLiteral("yyyyMMddHHmmss")) +
           u'-' + QString(action).replace(u':', u'-') +
           (firstPartOnly ? QStringLiteral("-troncata") : QString()) +
           (copy > 1 ? QStringLiteral("-%1").arg(copy) : QString()) + QStringLiteral(".xml");
}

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

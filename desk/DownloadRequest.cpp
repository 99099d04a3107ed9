#include "desk/DownloadRequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kestrin::downloadrequest {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(DownloadRequest)
};

QString requestPath(const QString& workDir)
{
    return QDir(workDir).absoluteFilePath(QString::fromLatin1(FileName));
}

} // namespace

std::optional<QString> Write(const QString& workDir, const QString& date)
{
    // Written whole under another name and renamed: the service never reads half a request.
    QSaveFile file(requestPath(workDir));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(date.trimmed().toUtf8() + '\n');
        if (file.commit())
            return std::nullopt;
    }
    return Texts::tr("La richiesta di scarico per il servizio non si può scrivere in %1: %2")
        .arg(QDir::toNativeSeparators(requestPath(workDir)), file.errorString());
}

std::optional<QString> Take(const QString& workDir)
{
    QFile file(requestPath(workDir));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A request is short; anything beyond its first line is not ours.
    const QString date = QString::fromUtf8(file.readLine(64)).trimmed();
    file.close();
    if (!file.remove())
        return std::nullopt;
    return date;
}

} // namespace kestrin::downloadrequest

#include "context/AnswerFile.h"

#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace kestrin {

bool KeepLastAnswer(KestrinContext& context, const QString& fileName)
{
    const QString path = context.filePath(fileName);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(context.LastResponse.toUtf8() + "\r\n");
        if (file.commit())
            return true;
    }
    context.questions->warn(
        QCoreApplication::translate("AnswerFile", "Impossibile scrivere il file %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString()),
        QCoreApplication::translate("AnswerFile", "Velmora"));
    return false;
}

} // namespace kestrin

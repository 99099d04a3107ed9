/*
 * Writes one signal file per workstation number into the working folder and collects the names
 * that fail.
 */
#include "books/SignalFiles.h"

#include "base/NumericValue.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace kestrin {

QStringList WriteSignalFiles(const QString& workDir)
{
    const double terminals = NumericValue(qEnvironmentVariable("NTERM"));
    // A negative value gives no files, and NTERM 3 gives T0 to T3.
    const int last = int(std::clamp(terminals, -1.0, double(MaxSignalTerminal)));
    QStringList failed;
    for (int k = 0; k <= last; ++k) {
        const QString name = QStringLiteral("T%1").arg(k);
        QFile file(QDir(workDir).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(" \r\n") != 3)
            failed.append(name);
    }
    return failed;
}

} // namespace kestrin

/*
 * Resolves file names against the working folder; an absolute name passes through unchanged.
 */
#include "context/KestrinContext.h"

#include <QDir>

namespace kestrin {

QString KestrinContext::filePath(const QString& name) const
{
    return QDir(workDir).filePath(name);
}

} // namespace kestrin

/*
 * Turns a StoreTask into its translated sentence with its names filled in, and joins that sentence
 * to a failure's cause.
 */
#include "store/StoreTask.h"

#include <QCoreApplication>

namespace kestrin {

QString StoreTask::describe() const
{
    const QString text = QCoreApplication::translate("StoreTask", m_sentence);
    // m_count decides how many names fill %1 to %3. With no names, the translated sentence is
    // returned as it is.
    switch (m_count) {
    case 1:
        return text.arg(m_names[0]);
    case 2:
        return text.arg(m_names[0], m_names[1]);
    case 3:
        return text.arg(m_names[0], m_names[1], m_names[2]);
    default:
        return text;
    }
}

QString FailedTask(const StoreTask& what, const QString& cause)
{
    return QCoreApplication::translate("StoreTask", "%1: %2").arg(what.describe(), cause);
}

} // namespace kestrin

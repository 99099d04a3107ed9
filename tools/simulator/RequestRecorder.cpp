/*
 * Numbers requests 1, 2, 3 in call order, a failed write still using its number, and writes each
 * into one folder.
 */
#include "RequestRecorder.h"

#include <QDir>

namespace kestrin::simulator {

RequestRecorder::RequestRecorder(const QString& dir) : m_dir(dir)
{
    QDir().mkpath(m_dir);
}

bool RequestRecorder::record(const RecordedRequest& request)
{
    return WriteRecordedRequest(m_dir, ++m_count, request);
}

} // namespace kestrin::simulator

#pragma once

#include "RecordedRequest.h"

#include <QString>

namespace kestrin::simulator {

// Writes every request into a folder, numbered in arrival order (format in README.md).
class RequestRecorder
{
public:
    explicit RequestRecorder(const QString& dir);

    // Returns false when the files cannot be written.
    bool record(const RecordedRequest& request);

private:
    QString m_dir;
    int m_count = 0;
};

} // namespace kestrin::simulator

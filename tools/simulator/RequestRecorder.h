#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kestrin::simulator {

struct ReceivedRequest
{
    QString scheme; // "http" or "https"
    QByteArray method;
    QString path;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray req; // decoded form field "req"; null when absent
};

// Writes every request into a folder, numbered in arrival order (format in README.md).
class RequestRecorder
{
public:
    explicit RequestRecorder(const QString& dir);

    // Returns false when the files cannot be written.
    bool record(const ReceivedRequest& request);

private:
    QString m_dir;
    int m_count = 0;
};

} // namespace kestrin::simulator

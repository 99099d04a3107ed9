#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kestrin::simulator {

// One request as the simulator received it and wrote it into its record folder: per request a
// numbered ".json" (scheme, method, path, headers), ".body" (as it came over the wire) and
// ".req" (the decoded form field "req") file, the ".json" written last.
struct RecordedRequest
{
    QString scheme; // "http" or "https"
    QString method;
    QString path;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray req;
    bool hasReq = false;

    // Value of the first header with this name (compared without regard to case); null if none.
    QByteArray header(const QByteArray& name) const;
};

// Writes the request as number `number` of the folder. Returns false when a file cannot be
// written.
bool WriteRecordedRequest(const QString& dir, int number, const RecordedRequest& request);

// Every request of the folder whose ".json" file is there, in number order.
QList<RecordedRequest> ReadRecordedRequests(const QString& dir);

} // namespace kestrin::simulator

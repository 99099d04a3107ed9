#pragma once

#include <QByteArray>
#include <QString>

namespace kestrin {

// The local name of a document's root element, read no further than its start tag; empty when
// the document has none there (it is not XML at all).
QString AnswerRootName(const QByteArray& answer);
QString AnswerRootName(const QString& answer);

// Whether a root element names an OTA message: the booking engine's answers (reservations, a
// success without any, its own errors) are all OTA messages, an error page of a web server or a
// proxy is not.
bool IsOtaRoot(const QString& rootName);

} // namespace kestrin

#pragma once

#include <QSqlError>
#include <QString>

namespace kestrin {

// The cause of a failed statement in plain words (the disk is full, the store is read-only, the
// server is gone, it exists already), read from the backend's error code; empty when the code
// tells nothing a person could act on. The backend's own text, often only "Unable to execute
// statement" in the language of Qt's catalogue, is kept beside it by the caller.
QString PlainCause(const QSqlError& error);

// "<cause> (<backend's text>)", or the backend's text alone.
QString DescribeFailure(const QSqlError& error);

} // namespace kestrin

#pragma once

#include <QString>
#include <stdexcept>

namespace kestrin {

// A failure of the store: the message names what failed and carries the backend's own text.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace kestrin

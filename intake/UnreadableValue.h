#pragma once

#include <QString>
#include <stdexcept>

namespace kestrin {

// A value of a reservation that cannot be taken as it is: a number beyond the field it goes
// to, a price that is no amount. The reservation is skipped and the staff are told why.
class UnreadableValue : public std::runtime_error
{
public:
    explicit UnreadableValue(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kestrin

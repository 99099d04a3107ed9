#pragma once

#include <QString>
#include <stdexcept>

namespace kestrin {

class MonthRows;
struct AvailabilityCall;

// A day count that would not fit its 5-character slot; the update is refused as a whole.
class CountTooWide : public std::runtime_error
{
public:
    explicit CountTooWide(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Moves the free, confirmed, optional and allotment counts per room type and day for every
// room of the reservation. Returns false when a room fails the stay check (the caller keeps
// nothing then). Throws CountTooWide. Changes only the rows held by `counts`.
bool CountDays(const AvailabilityCall& call, MonthRows& counts);

// The day-count rows, one per hotel, month and room type.
MonthRows dayCountRows(const AvailabilityCall& call);

} // namespace kestrin

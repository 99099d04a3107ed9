#pragma once

#include <QString>

namespace kestrin {

// The free rooms of the last search as the review checks the staff's answer against them:
// a leading comma and then every free room number followed by a comma.
class FreeRoomNumbers
{
public:
    void reset() { m_text = QStringLiteral(","); }
    void add(const QString& roomNumber) { m_text += roomNumber + u','; }
    bool isEmpty() const { return m_text == u","; }
    // A room number is in the list when the number enclosed in commas occurs in it.
    bool contains(const QString& roomNumber) const
    {
        return m_text.contains(u',' + roomNumber + u',');
    }
    const QString& text() const { return m_text; }

private:
    QString m_text = QStringLiteral(",");
};

} // namespace kestrin

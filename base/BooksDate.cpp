#include "base/BooksDate.h"

#include <QDate>
#include <stdexcept>

namespace kestrin {

QString toBooksDate(const QString& staffDate)
{
    if (!QDate::fromString(staffDate, QStringLiteral("dd/MM/yyyy")).isValid())
        throw std::invalid_argument(QStringLiteral("\"%1\" is not a date of the form DD/MM/YYYY")
                                        .arg(staffDate)
                                        .toStdString());
    return staffDate.mid(6, 4) + staffDate.mid(3, 2) + staffDate.mid(0, 2);
}

QString toStaffDate(const QString& booksDate)
{
    return booksDate.mid(6, 2) + u'/' + booksDate.mid(4, 2) + u'/' + booksDate.mid(0, 4);
}

} // namespace kestrin

/*
 * Converts between the books' YYYYMMDD texts, the staff's DD/MM/YYYY texts and the answer's dashed
 * dates, mostly by character positions.
 */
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
    // The text is reordered only after the check passes; for example, "07/03/2026" gives
    // "20260307".
    return staffDate.mid(6, 4) + staffDate.mid(3, 2) + staffDate.mid(0, 2);
}

QDate fromBooksDate(QStringView booksDate)
{
    // Read by hand: the general date parser costs more than a registration's own writing.
    if (booksDate.size() != 8)
        return {};
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    qsizetype at = 0;
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < widths[p]; ++i, ++at) {
            const char16_t c = booksDate[at].unicode();
            // Any character that is not a digit, a sign or a blank included, gives an invalid
            // date.
            if (c < u'0' || c > u'9')
                return {};
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    }
    // Eight digits that form no calendar date, such as month 13, also give QDate's invalid date.
    return QDate(parts[0], parts[1], parts[2]);
}

QString booksDateOfAnswer(QStringView answerDate)
{
    QString date;
    date.reserve(8);
    date.append(answerDate.mid(0, 4)).append(answerDate.mid(5, 2)).append(answerDate.mid(8, 2));
    return date;
}

QString toStaffDate(const QString& booksDate)
{
    // No check is made here: the pieces are moved by position whatever they hold.
    return booksDate.mid(6, 2) + u'/' + booksDate.mid(4, 2) + u'/' + booksDate.mid(0, 4);
}

} // namespace kestrin

#include "intake/ReservationValues.h"

#include "base/BlankValue.h"
#include "base/FormatAmount.h"
#include "base/Money.h"
#include "base/NumericValue.h"
#include "base/XmlText.h"
#include "intake/UnreadableValue.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

QString unescaped(const QString& raw)
{
    return raw.contains(u'&') ? BlankIfEmpty(UnescapeXml(raw)) : raw;
}

} // namespace

QString ReservationValues::value(const QString& tag, const QString& attr) const
{
    return unescaped(m_answer.GetReservationTag(m_n, tag, attr));
}

QString ReservationValues::valueAt(qsizetype m, const QString& tag, const QString& attr) const
{
    return unescaped(m_answer.GetReservationTagAt(m_n, m, tag, attr));
}

double ReservationValues::units(qsizetype m) const
{
    const QString text = valueAt(m, QStringLiteral("RoomType "), QStringLiteral("NumberOfUnit"));
    const double units = NumericValue(text);
    if (!IntValue(units))
        throw UnreadableValue(
            QCoreApplication::translate("ReservationValues", "numero di camere \"%1\" fuori misura")
                .arg(text.left(40)));
    return units;
}

double ReservationValues::guests() const
{
    const QString text = value(QStringLiteral("GuestCount "), QStringLiteral("Count"));
    const double guests = NumericValue(text);
    if (!Money::fromDoubleIfInRange(guests))
        throw UnreadableValue(
            QCoreApplication::translate("ReservationValues", "numero di ospiti \"%1\" fuori misura")
                .arg(text.left(40)));
    return guests;
}

QString StoredPrice(const QString& value)
{
    const QString price = FormatAmount(value, 5);
    if (value.trimmed().isEmpty())
        return price;
    const bool hasDigit =
        std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!hasDigit || !Money::parse(price))
        throw UnreadableValue(
            QCoreApplication::translate("ReservationValues", "prezzo \"%1\" non leggibile")
                .arg(value.left(40)));
    return price;
}

} // namespace kestrin

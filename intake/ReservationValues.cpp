/*
 * Reads the values of one reservation through ReservationLookups. For some values it falls back
 * from the engine's own place to the one the OTA standard gives. It checks room counts, guest
 * counts and prices so that a value that does not fit throws UnreadableValue instead of reaching
 * the store. A look-up that finds nothing returns a single blank, and that blank is what triggers
 * each fallback.
 */
#include "intake/ReservationValues.h"

#include "base/FormatAmount.h"
#include "base/Money.h"
#include "base/NumericValue.h"
#include "intake/UnreadableValue.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

// Only this exact blank counts as "nothing found": an empty string from the first place is kept
// and the fallback is not read.
const QString Blank = QStringLiteral(" ");

QString orElse(const QString& value, const QString& fallback)
{
    return value == Blank ? fallback : value;
}

} // namespace

QString ReservationValues::guestValue(const QString& tag, const QString& attr) const
{
    // The tag is searched only within ResGuest and Customer elements.
    static const QStringList guest{QStringLiteral("ResGuest"), QStringLiteral("Customer")};
    return m_lookups.GetReservationTagIn(guest, tag, attr);
}

QString ReservationValues::created() const
{
    // The HotelReservation's CreateDateTime wins; otherwise OwnAttribute is asked for
    // CreateDateTime with an empty tag.
    return orElse(value(QStringLiteral("HotelReservation"), QStringLiteral("CreateDateTime")),
                  m_lookups.OwnAttribute({}, QStringLiteral("CreateDateTime")));
}

QString ReservationValues::status() const
{
    // The order is: the HotelReservation's ResStatus, then a UniqueID of Type 15 read as
    // "Cancelled", then OwnAttribute's ResStatus.
    const QString status = value(QStringLiteral("HotelReservation"), QStringLiteral("ResStatus"));
    if (status != Blank)
        return status;
    if (m_lookups.OwnAttribute(QStringLiteral("UniqueID"), QStringLiteral("Type")) ==
        QStringLiteral("15"))
        return QStringLiteral("Cancelled");
    return m_lookups.OwnAttribute({}, QStringLiteral("ResStatus"));
}

QString ReservationValues::country() const
{
    // The text of the guest's CountryName element wins over its Code attribute.
    return orElse(guestValue(QStringLiteral("CountryName")),
                  m_lookups.OwnAttribute(QStringLiteral("CountryName"), QStringLiteral("Code")));
}

QString ReservationValues::agency() const
{
    static const QStringList company{QStringLiteral("CompanyInfo")};
    // The CompanyShortName attribute of CompanyName inside CompanyInfo wins; otherwise the
    // CompanyName text itself is taken.
    return orElse(m_lookups.GetReservationTagIn(company, QStringLiteral("CompanyName"),
                                                QStringLiteral("CompanyShortName")),
                  m_lookups.GetReservationTagIn(company, QStringLiteral("CompanyName"), QString()));
}

double ReservationValues::units(qsizetype m) const
{
    if (m_lookups.RoomTypeLacksUnits(m))
        return 1;
    const QString text = valueAt(m, QStringLiteral("RoomType "), QStringLiteral("NumberOfUnit"));
    const double units = NumericValue(text);
    // The count must pass IntValue; the message quotes at most the first 40 characters of the
    // text.
    if (!IntValue(units))
        throw UnreadableValue(
            QCoreApplication::translate("ReservationValues", "numero di camere \"%1\" fuori misura")
                .arg(text.left(40)));
    return units;
}

double ReservationValues::guests(qsizetype m) const
{
    const QString text = m_lookups.RoomGuests(m);
    const double guests = NumericValue(text);
    // A guest count is accepted only if it fits the range of a Money amount.
    if (!Money::fromDoubleIfInRange(guests))
        throw UnreadableValue(
            QCoreApplication::translate("ReservationValues", "numero di ospiti \"%1\" fuori misura")
                .arg(text.left(40)));
    return guests;
}

QString StoredPrice(const QString& value)
{
    const QString price = FormatAmount(value, 5);
    // A blank or empty price is returned as FormatAmount writes it, without the checks below.
    if (value.trimmed().isEmpty())
        return price;
    // A price such as "EUR" has no digit and throws; a price with digits still throws if its
    // formatted form does not parse as Money.
    const bool hasDigit =
        std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!hasDigit || !Money::parse(price))
        throw UnreadableValue(
            QCoreApplication::translate("ReservationValues", "prezzo \"%1\" non leggibile")
                .arg(value.left(40)));
    return price;
}

} // namespace kestrin

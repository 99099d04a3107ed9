#include "intake/ParseReservations.h"

#include "books/BooksTables.h"
#include "intake/RatePlans.h"
#include "intake/RoomStays.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "web/AmountValue.h"
#include "web/FormatAmount.h"
#include "web/NumericValue.h"
#include "web/ReservationAnswer.h"

#include <array>

namespace kestrin {

namespace {

const QString Blank = QStringLiteral(" ");

// "2026-03-07..." -> "20260307": characters 1-4, 6-7 and 9-10.
QString compactDate(const QString& value)
{
    return value.mid(0, 4) + value.mid(5, 2) + value.mid(8, 2);
}

// The double-quoted value of attr after the first search text in [from, to) of a reservation,
// found as the answer's other look-ups find them; " " when absent or empty.
QString attributeIn(QStringView text, qsizetype from, qsizetype to, QStringView search,
                    QStringView attr)
{
    const qsizetype tag = text.indexOf(search, from);
    if (tag < 0 || tag >= to)
        return Blank;
    const qsizetype name = text.indexOf(attr, tag + search.size());
    if (name < 0 || name >= to)
        return Blank;
    const qsizetype open = text.indexOf(u'"', name + attr.size());
    if (open < 0 || open >= to)
        return Blank;
    qsizetype close = text.indexOf(u'"', open + 1);
    if (close < 0)
        close = text.size();
    const QString value = text.mid(open + 1, close - open - 1).trimmed().toString();
    return value.isEmpty() ? Blank : value;
}

// The five room types of a reservation: a room with a count of two or more lends its type to
// the rooms after it.
std::array<QString, 5> roomSlots(const ReservationAnswer& answer, qsizetype n)
{
    auto code = [&](int k) {
        return answer.GetReservationTagAt(n, k, QStringLiteral("RoomType "),
                                          QStringLiteral("RoomTypeCode"));
    };
    std::array<QString, 5> codes;
    std::array<bool, 5> repeated{};
    codes[0] = code(1);
    for (int j = 0; j < 4; ++j) {
        if (!repeated[j]) {
            const double units = NumericValue(answer.GetReservationTagAt(
                n, j + 1, QStringLiteral("RoomType "), QStringLiteral("NumberOfUnit")));
            for (int i = 1; i < units && j + i < 5; ++i) {
                if (!repeated[j + i]) {
                    codes[j + i] = codes[j];
                    repeated[j + i] = true;
                }
            }
        }
        if (!repeated[j + 1])
            codes[j + 1] = code(j + 2);
    }
    for (QString& each : codes)
        each = each.left(20);
    return codes;
}

class ReservationWriter
{
public:
    ReservationWriter(Session& session, const ReservationAnswer& answer, const QDate& today)
        : m_session(session), m_answer(answer), m_today(today), m_roomTypes(session),
          m_ratePlans(session)
    {}

    enum class Outcome
    {
        Added,
        SeenAgain
    };

    // Stores reservation n in one unit of work; throws on failure, leaving nothing of it.
    Outcome store(qsizetype n, const QString& identifier)
    {
        Transaction unit(m_session);
        const Outcome outcome = storeReservation(n, identifier);
        storeNightPrices(n, identifier);
        unit.commit();
        return outcome;
    }

    void forgetCaches() { m_ratePlans.forget(); }

private:
    QString tag(qsizetype n, const char16_t* name, const char16_t* attr = u"") const
    {
        return m_answer.GetReservationTag(n, QString::fromUtf16(name), QString::fromUtf16(attr));
    }

    Outcome storeReservation(qsizetype n, const QString& identifier)
    {
        const QString key = identifier.left(50);
        const QString created = tag(n, u"HotelReservation", u"CreateDateTime");
        const std::array<QString, 5> codes = roomSlots(m_answer, n);
        const QString total = tag(n, u"Total", u"AmountAfterTax");

        Fields fields;
        const auto existing =
            m_session.findFirst(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), key));
        // A reservation seen again keeps its Registrata: one the review has handled stays
        // handled, and one it has not handled yet (its question went unanswered, or its
        // registration failed) is still offered, instead of being lost.
        if (!existing) {
            fields.set(QStringLiteral("Registrata"), 0);
            for (int k = 1; k <= 5; ++k) {
                const QString room = QStringLiteral("Room%1").arg(k);
                fields.set(room + QStringLiteral("_Q"), 0)
                    .set(room + QStringLiteral("_S"), Blank)
                    .set(room + QStringLiteral("_D"), Blank)
                    .set(room + QStringLiteral("_P"), 0)
                    .set(room + QStringLiteral("_QP"), 0);
            }
        }
        fields.set(QStringLiteral("NumeroHotel"), tables::HotelNumber)
            .set(QStringLiteral("NPren"), key)
            .set(QStringLiteral("NPren1"), tag(n, u"HotelReservationID", u"ResID_Value =").left(50))
            .set(QStringLiteral("Language"), 1)
            .set(QStringLiteral("Opportunities"), 0)
            .set(QStringLiteral("Room_Opportunities"), 0)
            .set(QStringLiteral("Amount"), FormatAmount(AnswerAmount(total), 2))
            .set(QStringLiteral("Amount_Reason"), Blank)
            .set(QStringLiteral("RDate"), created.trimmed().isEmpty()
                                              ? m_today.toString(QStringLiteral("yyyyMMdd"))
                                              : compactDate(created))
            .set(QStringLiteral("DataFrom"), compactDate(tag(n, u"TimeSpan", u"Start")))
            .set(QStringLiteral("DataTo"), compactDate(tag(n, u"TimeSpan", u"End")))
            .set(QStringLiteral("EMail"), tag(n, u"Email").left(100))
            .set(QStringLiteral("FirstName"), tag(n, u"GivenName").left(50))
            .set(QStringLiteral("LastName"), tag(n, u"Surname").left(50))
            .set(QStringLiteral("Street"), tag(n, u"AddressLine").left(100))
            .set(QStringLiteral("City"), tag(n, u"CityName").left(100))
            .set(QStringLiteral("Country"), tag(n, u"CountryName").left(100))
            .set(QStringLiteral("Phone"), tag(n, u"Telephone", u"PhoneNumber").left(20))
            .set(QStringLiteral("Notes"), tag(n, u"Comments"))
            .set(QStringLiteral("Agency"), tag(n, u"CompanyName", u"CompanyShortName"));
        for (int k = 1; k <= 10; ++k)
            fields.set(QStringLiteral("Room%1").arg(k), k <= 5 ? codes[k - 1] : Blank);

        RoomStayData stays;
        for (int k = 1; k <= 10; ++k)
            ParseRoomStays(m_answer, n, k, k <= 5 ? codes[k - 1] : Blank, m_roomTypes, stays);
        for (int k = 1; k <= 5; ++k) {
            const RoomStayEntry& entry = stays[k - 1];
            if (entry.quantity <= 0)
                continue;
            const QString room = QStringLiteral("Room%1").arg(k);
            fields.set(room + QStringLiteral("_Q"), entry.quantity)
                .set(room + QStringLiteral("_S"), entry.roomType.left(10))
                .set(room + QStringLiteral("_D"), entry.description.left(100))
                .set(room + QStringLiteral("_P"), QVariant::fromValue(entry.price))
                .set(room + QStringLiteral("_QP"),
                     QVariant::fromValue(Money::fromDouble(entry.guests)));
        }
        fields.set(QStringLiteral("Orig_Amount"), FormatAmount(AnswerAmount(total), 2))
            .set(QStringLiteral("Status"), tag(n, u"HotelReservation", u"ResStatus").left(10))
            .set(QStringLiteral("Status_Reason"), Blank);

        if (existing) {
            m_session.update(tables::Reservations, existing->rowKey(), fields);
            return Outcome::SeenAgain;
        }
        m_session.insert(tables::Reservations, fields);
        return Outcome::Added;
    }

    // One price row per room type and night, each with the night, price and rate plan of the
    // room rate it was found in. Rows already stored are never changed.
    void storeNightPrices(qsizetype n, const QString& identifier)
    {
        const QStringView text = m_answer.reservationText(n);
        const QString idText = QStringLiteral("ID = \"") + identifier + u'"';
        const qsizetype idAt = text.indexOf(idText);
        if (idAt < 0)
            return; // without its identifier the rates cannot be placed: no price rows
        const std::array<QString, 5> codes = roomSlots(m_answer, n);
        const QString key = identifier.left(50);
        for (int s = 0; s < 5; ++s) {
            const QString& code = codes[s];
            if (s > 0 && code.trimmed().isEmpty())
                continue;
            const QString rateText = QStringLiteral("<RoomRate RoomTypeCode = \"") + code + u'"';
            for (qsizetype a = text.indexOf(rateText, idAt); a >= 0;
                 a = text.indexOf(rateText, a + 1)) {
                storeNight(text, a, key, code);
            }
        }
    }

    void storeNight(QStringView text, qsizetype rateAt, const QString& key, const QString& code)
    {
        qsizetype end = text.indexOf(u"<RoomRate ", rateAt + 1);
        const qsizetype blockEnd = text.indexOf(u"</RoomRates>", rateAt);
        if (end < 0 || (blockEnd >= 0 && blockEnd < end))
            end = blockEnd;
        if (end < 0)
            end = text.size();
        const QString day =
            compactDate(attributeIn(text, rateAt, end, u"<Rate ", u"EffectiveDate"));
        if (!(day > QStringLiteral("20160101")))
            return;
        const Criteria criteria = Criteria()
                                      .eq(QStringLiteral("NPren"), key)
                                      .eq(QStringLiteral("Room"), code)
                                      .eq(QStringLiteral("DayDate"), day);
        if (m_session.findFirst(tables::ReservationsPrice, criteria))
            return;
        const qsizetype startTagEnd = text.indexOf(u'>', rateAt);
        const QString plan =
            FormatAmount(attributeIn(text, rateAt, startTagEnd < 0 ? end : startTagEnd,
                                     u"<RoomRate ", u"RatePlanCode"),
                         0);
        m_session.insert(
            tables::ReservationsPrice,
            Fields{{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                   {QStringLiteral("NPren"), key},
                   {QStringLiteral("Room"), code},
                   {QStringLiteral("DayDate"), day},
                   {QStringLiteral("Price"),
                    FormatAmount(attributeIn(text, rateAt, end, u"<Base ", u"AmountAfterTax"), 5)},
                   {QStringLiteral("RatePlan"), plan}});
        m_ratePlans.EnsureRatePlan(plan);
    }

    Session& m_session;
    const ReservationAnswer& m_answer;
    QDate m_today;
    RoomTypeDirectory m_roomTypes;
    RatePlanRegister m_ratePlans;
};

} // namespace

void EnsureIntakeIndexes(Session& session)
{
    session.ensureIndex(tables::Reservations, QStringLiteral("Reservations_NPren"),
                        {QStringLiteral("NPren")});
    session.ensureIndex(
        tables::ReservationsPrice, QStringLiteral("ReservationsPrice_Night"),
        {QStringLiteral("NPren"), QStringLiteral("Room"), QStringLiteral("DayDate")});
    session.ensureIndex(tables::Rooms, QStringLiteral("Rooms_Level"),
                        {QStringLiteral("RoomsId"), QStringLiteral("RoomsLevel")});
    session.ensureIndex(tables::Rates, QStringLiteral("Rates_Sigla"), {QStringLiteral("Sigla")});
}

IntakeSummary ParseReservations(Session& session, const QString& answer, const QDate& today)
{
    IntakeSummary summary;
    const ReservationAnswer reservations(answer);
    if (reservations.reservationCount() == 0)
        return summary;
    EnsureIntakeIndexes(session);
    ReservationWriter writer(session, reservations, today);
    for (qsizetype n = 1; n <= reservations.reservationCount(); ++n) {
        ++summary.read;
        const QString identifier =
            reservations.GetReservationTag(n, QStringLiteral("UniqueID"), QStringLiteral("ID ="));
        if (identifier.trimmed().isEmpty()) {
            // Stored, it would overwrite every other reservation without an identifier.
            ++summary.skipped;
            summary.problems.append(
                QStringLiteral(
                    "Prenotazione %1 della risposta senza identificativo: non registrata")
                    .arg(n));
            continue;
        }
        try {
            if (writer.store(n, identifier) == ReservationWriter::Outcome::Added)
                ++summary.added;
            else
                ++summary.seenAgain;
        } catch (const StoreError& e) {
            writer.forgetCaches();
            ++summary.skipped;
            summary.problems.append(
                QStringLiteral("Prenotazione %1 non registrata: %2").arg(identifier, e.message()));
        } catch (const AmountConversionError& e) {
            writer.forgetCaches();
            ++summary.skipped;
            summary.problems.append(QStringLiteral("Prenotazione %1 non registrata: importo \"%2\" "
                                                   "non leggibile")
                                        .arg(identifier, e.value()));
        }
    }
    return summary;
}

} // namespace kestrin

#include "context/KestrinContext.h"
#include "intake/DownloadReservations.h"
#include "store/BooksTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"

using namespace kestrin;
using namespace kestrin::fixtures;

namespace {

// An amount as the booking engine writes it, and the amount the books must hold.
struct AmountCase
{
    const char* name;
    QString answer;
    QString exact; // to the fourth decimal, as the books' currency fields keep it
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << c.name;
}

// The card's total is kept as text with two decimals before it is written: rounded to the
// cent, half away from zero.
Money toCents(const Money& amount)
{
    const qint64 units = amount.units();
    const qint64 sign = units < 0 ? -1 : 1;
    return Money::fromUnits(sign * ((sign * units + 50) / 100 * 100));
}

// One download: a reservation whose nights carry their prices (the day lines and the room take
// them), and one whose nights lie before the books' first priced day, so that its room takes the
// room stay's price (the path on which "115.5" once became 1 155.00).
class AmountsEndToEndTest : public test::DemoHotelTest,
                            public ::testing::WithParamInterface<AmountCase>
{
protected:
    static FixtureReservation withPrice(const QString& id, const QString& price, QDate firstNight)
    {
        FixtureReservation r = booking(id, {QStringLiteral("DBL")});
        r.total = price;
        for (int i = 0; i < r.rooms[0].nights.size(); ++i) {
            r.rooms[0].nights[i].price = price;
            r.rooms[0].nights[i].date = firstNight.addDays(i);
        }
        return r;
    }

    QList<Record> roomsOf(Session& session, const QString& voucher)
    {
        const auto card = session.findFirst(tables::SchedaPrenotazione,
                                            Criteria().eq(QStringLiteral("NVoucher"), voucher));
        if (!card)
            return {};
        m_cards.insert(voucher, *card);
        return session.findAll(tables::CamerePrenotazione,
                               Criteria().eq(QStringLiteral("NumeroPrenotazione"),
                                             card->integer(QStringLiteral("NumeroPrenotazione"))));
    }

    QHash<QString, Record> m_cards;
};

TEST_P(AmountsEndToEndTest, TheBooksHoldTheAmountOfTheAnswer)
{
    const AmountCase& c = GetParam();
    const Money exact = *Money::parse(c.exact);
    const QString nightly = QStringLiteral("4711000101");
    const QString stayPriced = QStringLiteral("4711000102");
    offer(withPrice(nightly, c.answer, arrival()));
    offer(withPrice(stayPriced, c.answer, QDate(2015, 6, 1)));
    const QStringList rooms = freeRooms(QStringLiteral("DBL"));
    ASSERT_GE(rooms.size(), 2);

    test::ScriptedQuestions staff({rooms[0], QStringLiteral("n"), rooms[1], QStringLiteral("n")});
    KestrinContext context = downloadContext(staff);
    const DownloadSummary summary = DownloadReservations(context);
    ASSERT_EQ(summary.review.registered, 2);

    Session session(storeConfig());
    const auto nightlyRooms = roomsOf(session, nightly);
    const auto stayRooms = roomsOf(session, stayPriced);
    ASSERT_EQ(nightlyRooms.size(), 1);
    ASSERT_EQ(stayRooms.size(), 1);
    EXPECT_EQ(nightlyRooms[0].money(QStringLiteral("Prezzo")), exact);
    EXPECT_EQ(nightlyRooms[0].money(QStringLiteral("Totale")), exact);
    EXPECT_EQ(stayRooms[0].money(QStringLiteral("Prezzo")), exact);
    EXPECT_EQ(stayRooms[0].money(QStringLiteral("Totale")), exact);

    const auto lines = session.findAll(
        tables::Arrangiamento,
        Criteria().eq(QStringLiteral("CodiceCliente"),
                      m_cards[nightly].integer(QStringLiteral("NumeroPrenotazione"))));
    ASSERT_EQ(lines.size(), 2);
    for (const Record& line : lines) {
        EXPECT_EQ(line.money(QStringLiteral("ImportoUnitario")), exact);
        EXPECT_EQ(line.money(QStringLiteral("ImportoTotale")), exact);
    }
    for (const QString& voucher : {nightly, stayPriced})
        EXPECT_EQ(m_cards[voucher].money(QStringLiteral("Prezzo")), toCents(exact))
            << voucher.toStdString();
}

const AmountCase AmountCases[] = {
    {"Whole", QStringLiteral("115"), QStringLiteral("115")},
    {"OneDecimal", QStringLiteral("115.5"), QStringLiteral("115.5")},
    {"TwoDecimals", QStringLiteral("115.50"), QStringLiteral("115.5")},
    {"BelowOne", QStringLiteral("0.5"), QStringLiteral("0.5")},
    {"FourDecimals", QStringLiteral("1234.5678"), QStringLiteral("1234.5678")},
    {"Largest", QStringLiteral("99999999.9999"), QStringLiteral("99999999.9999")},
    {"ThreeDecimals", QStringLiteral("12.345"), QStringLiteral("12.345")},
    {"ThousandsWithComma", QStringLiteral("1,234.5"), QStringLiteral("1234.5")},
    {"Blanks", QStringLiteral(" 80.1 "), QStringLiteral("80.1")},
    {"Zero", QStringLiteral("0.00"), QStringLiteral("0")},
};

INSTANTIATE_TEST_SUITE_P(AnswerForms, AmountsEndToEndTest, ::testing::ValuesIn(AmountCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

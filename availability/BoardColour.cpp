/*
 * Finds the planning-board colour of a reservation class in the Colori table: the card decides the
 * customer and code to look up, a miss falls back to the class's blank-customer row, and a second
 * miss to grey.
 */
#include "availability/BoardColour.h"

#include "availability/TextBetweenStars.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"

namespace kestrin {

namespace {
std::optional<Record> findColour(Session& session, const QString& colourClass,
                                 const QString& customer, qint64 code)
{
    return session.findFirst(tables::Colori, Criteria()
                                                 .eq(QStringLiteral("Tipo"), colourClass)
                                                 .eq(QStringLiteral("Utente"), customer)
                                                 .eq(fields::Codice, code));
}
} // namespace

BoardColour LookUpBoardColour(Session& session, const QString& colourClass, const Record& card)
{
    QString customer = QStringLiteral(" ");
    qint64 code = 0;
    const QString category = TextBetweenStars(card.text(QStringLiteral("Commento")));
    const qint64 company = card.integer(QStringLiteral("CodiceDitta"));
    // A comment category wins over a company: the category is looked up with code 6, a company as
    // customer "D" with its own number, and a card with neither asks directly for the blank
    // customer with code 0.
    if (!category.isEmpty()) {
        customer = category;
        code = 6;
    } else if (company > 0) {
        customer = QStringLiteral("D");
        code = company;
    }
    auto row = findColour(session, colourClass, customer, code);
    if (!row)
        row = findColour(session, colourClass, QStringLiteral(" "), 0);
    if (!row)
        return NoColourRow;
    return {int(row->integer(QStringLiteral("Rosso"))), int(row->integer(QStringLiteral("Verde"))),
            int(row->integer(QStringLiteral("Blu")))};
}

QString colourComponent(int value)
{
    // Examples: 7 gives "007", 300 gives "255", -4 gives "000".
    return QStringLiteral("%1").arg(qBound(0, value, 255), 3, 10, QLatin1Char('0'));
}

} // namespace kestrin

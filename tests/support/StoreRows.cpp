/*
 * Renders table rows as comparable text lines and compares two per-table snapshots of the books.
 * The snapshot is a map from table name to row texts, so it is ordered by table name.
 */
#include "support/StoreRows.h"

#include "store/BooksTables.h"
#include "store/Session.h"

namespace kestrin::test {

QStringList RowTexts(Session& session, const TableRef& table, const QStringList& fields)
{
    QStringList texts;
    for (const Record& row : session.findAll(table)) {
        QStringList values;
        // An empty field list means every field, in the order fieldNames gives.
        for (const QString& field : fields.isEmpty() ? row.fieldNames() : fields)
            values.append(field + u'=' + row.text(field));
        // For example, fields {"a","b"} with values 1 and x give "a=1|b=x".
        texts.append(values.join(u'|'));
    }
    return texts;
}

QMap<QString, QStringList> BooksSnapshot(Session& session)
{
    QMap<QString, QStringList> snapshot;
    for (const TableRef& table :
         {tables::SchedaPrenotazione, tables::CamerePrenotazione, tables::Arrangiamento,
          tables::Contatori, tables::DisponibilitaTipi, tables::Monitor})
        snapshot.insert(table.table, RowTexts(session, table));
    return snapshot;
}

QString SnapshotDifference(const QMap<QString, QStringList>& expected,
                           const QMap<QString, QStringList>& actual)
{
    // The table sets are compared first, so a missing table is reported before any row.
    if (expected.keys() != actual.keys())
        return QStringLiteral("tables %1 instead of %2")
            .arg(actual.keys().join(u','), expected.keys().join(u','));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList& want = it.value();
        const QStringList& got = actual.value(it.key());
        // Walks up to the longer list, with absent rows shown as "(no row)"; for example, 3
        // expected rows against 2 actual rows report row 3 as "(no row) instead of …".
        for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
            const QString a = want.value(i, QStringLiteral("(no row)"));
            const QString b = got.value(i, QStringLiteral("(no row)"));
            if (a != b)
                return QStringLiteral("%1 row %2 (of %3, expected %4): %5 instead of %6")
                    .arg(it.key())
                    .arg(i + 1)
                    .arg(got.size())
                    .arg(want.size())
                    .arg(b, a);
        }
    }
    return QString();
}

} // namespace kestrin::test

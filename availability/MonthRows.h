#pragma once

#include "store/TableRef.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

namespace kestrin {

class Session;

// One month row of a day-slot table, held in memory while one update runs.
struct MonthRow
{
    std::optional<qint64> rowKey; // none: added by this update, not stored yet
    QStringList texts;            // in the order of the table's slot fields
    bool changed = false;
};

// The month rows of one day-slot table (one row per hotel, month and room or room type),
// each read once, changed in memory and written once by save().
class MonthRows
{
public:
    // slotFields: the month texts; writtenFields: those written back to a stored row.
    MonthRows(Session& session, TableRef table, QString keyField, int hotel, QStringList slotFields,
              QStringList writtenFields);

    // Reads the rows of all these keys with one query; the first row of a key in table
    // order is the one used, as a find-first would.
    void load(const QStringList& keys);
    // The row of the key; when the store has none, a new one with the given texts.
    MonthRow& row(const QString& key, const std::function<QStringList()>& newTexts);
    // Writes changed rows back and adds the new ones, in the order they were first used.
    void save();

private:
    Session& m_session;
    TableRef m_table;
    QString m_keyField;
    int m_hotel;
    QStringList m_slotFields;
    QStringList m_writtenFields;
    QHash<QString, MonthRow> m_rows;
    QSet<QString> m_looked; // keys already asked of the store
    QStringList m_order;    // keys in order of first use
};

} // namespace kestrin

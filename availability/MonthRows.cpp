/*
 * Caches one hotel's month rows of a table by key, loads them on demand and writes back the
 * changed ones. Callers load keys, take a row with row(), edit its texts and mark it changed, then
 * call save(). Row texts follow the order of the slot fields.
 */
#include "availability/MonthRows.h"

#include "store/Criteria.h"
#include "store/FieldNames.h"
#include "store/Fields.h"
#include "store/Session.h"

namespace kestrin {

MonthRows::MonthRows(Session& session, TableRef table, QString keyField, int hotel,
                     QStringList slotFields, QStringList writtenFields)
    : m_session(session), m_table(std::move(table)), m_keyField(std::move(keyField)),
      m_hotel(hotel), m_slotFields(std::move(slotFields)), m_writtenFields(std::move(writtenFields))
{}

void MonthRows::load(const QStringList& keys)
{
    QVariantList wanted;
    for (const QString& key : keys) {
        // Each key is queried only once; a key with no record is not queried again.
        if (!m_looked.contains(key)) {
            m_looked.insert(key);
            wanted.append(key);
        }
    }
    if (wanted.isEmpty())
        return;
    const auto records = m_session.findAll(
        m_table, Criteria().eq(fields::NumeroHotel, m_hotel).in(m_keyField, wanted));
    for (const Record& record : records) {
        const QString key = record.text(m_keyField);
        // Of several records with one key, the first one read is kept.
        if (m_rows.contains(key))
            continue;
        MonthRow row;
        row.rowKey = record.rowKey();
        for (const QString& field : std::as_const(m_slotFields))
            row.texts.append(record.text(field));
        m_rows.insert(key, row);
    }
}

MonthRow& MonthRows::row(const QString& key, const std::function<QStringList()>& newTexts)
{
    load({key});
    auto it = m_rows.find(key);
    if (it == m_rows.end()) {
        MonthRow row;
        // A key with no record gets the caller's texts and is marked changed, so save inserts it.
        row.texts = newTexts();
        row.changed = true;
        it = m_rows.insert(key, row);
    }
    if (!m_order.contains(key))
        m_order.append(key);
    return *it;
}

void MonthRows::save()
{
    for (const QString& key : std::as_const(m_order)) {
        MonthRow& row = m_rows[key];
        if (!row.changed)
            continue;
        Fields fields;
        if (row.rowKey) {
            for (const QString& field : std::as_const(m_writtenFields))
                fields.set(field, row.texts[m_slotFields.indexOf(field)]);
            m_session.update(m_table, *row.rowKey, fields);
        } else {
            fields.set(fields::NumeroHotel, m_hotel).set(m_keyField, key);
            for (int i = 0; i < m_slotFields.size(); ++i)
                fields.set(m_slotFields[i], row.texts[i]);
            // Keeping the new row key makes a later save update the row instead of inserting it
            // again.
            row.rowKey = m_session.insert(m_table, fields);
        }
        row.changed = false;
    }
}

} // namespace kestrin

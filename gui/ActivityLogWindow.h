#pragma once

#include "store/StoreConfig.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace kestrin {

class ActivityLogModel;

// "Registro attività": the activity log from a day on ("since"), narrowed by any text
// ("text"), newest first unless the staff sort otherwise.
class ActivityLogWindow : public QDialog
{
    Q_OBJECT

public:
    ActivityLogWindow(StoreConfig store, const QDate& today, QWidget* parent = nullptr);

    void reload();
    QTableView* table() const { return m_table; }

private:
    StoreConfig m_store;
    ActivityLogModel* m_model;
    QSortFilterProxyModel* m_filter;
    QDateEdit* m_since;
    QLineEdit* m_text;
    QTableView* m_table;
    QLabel* m_message;
};

} // namespace kestrin

#pragma once

#include "store/Criteria.h"
#include "store/FieldType.h"
#include "store/Fields.h"
#include "store/Record.h"
#include "store/StoreConfig.h"
#include "store/TableRef.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <memory>
#include <optional>

namespace kestrin {

class StoreDriver;

// One unit of work's hold on the store: the connections it opened stay open until it ends.
// Rows are read and written by table and criteria; all values are bound parameters.
// Every failure throws StoreError with a message naming the table and the backend's text.
class Session
{
public:
    explicit Session(const StoreConfig& config);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const StoreConfig& config() const { return m_config; }

    // Reading, in table order unless an order is given.
    std::optional<Record> findFirst(const TableRef& table, const Criteria& criteria = {});
    QList<Record> findAll(const TableRef& table, const Criteria& criteria = {},
                          const OrderBy& order = {}, int limit = -1);
    // Like findFirst, and keeps the row locked until the unit of work ends.
    std::optional<Record> findFirstForUpdate(const TableRef& table, const Criteria& criteria);
    qint64 count(const TableRef& table, const Criteria& criteria = {});
    // How the backend would read the rows findAll() reads, one line per step of its plan: shows
    // whether an index serves the criteria.
    QStringList queryPlan(const TableRef& table, const Criteria& criteria);

    // Writing. Values are converted to the field's kind; a text longer than the field's width
    // or a value that cannot be converted fails.
    qint64 insert(const TableRef& table, const Fields& fields);
    void update(const TableRef& table, qint64 rowKey, const Fields& fields);
    int updateWhere(const TableRef& table, const Criteria& criteria, const Fields& fields);
    void remove(const TableRef& table, qint64 rowKey);
    int removeWhere(const TableRef& table, const Criteria& criteria);

    // Schema.
    QStringList databases();
    bool databaseExists(const QString& database);
    void createDatabase(const QString& database);
    QStringList tables(const QString& database);
    bool tableExists(const TableRef& table);
    QList<Column> columns(const TableRef& table);
    std::optional<Column> column(const TableRef& table, const QString& field);
    void createTable(const TableRef& table, const Column& first);
    void addColumn(const TableRef& table, const Column& column);
    // Creates an index when missing; used for look-ups the program makes often. Text fields are
    // indexed folded to one case, the form in which criteria compare them.
    void ensureIndex(const TableRef& table, const QString& name, const QStringList& fields);

    // Units of work; use Transaction rather than calling these directly.
    bool inTransaction() const { return m_inTransaction; }
    void begin();
    void commit();
    void rollback();
    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);

private:
    struct TableInfo
    {
        QString database;
        QString name; // as spelled in the store
        QList<Column> columns;
        QHash<QString, int> byName; // lower-case name -> index in columns
    };
    struct Connection
    {
        QString name;
        QSqlDatabase db;
        bool inTransaction = false;
    };

    Connection& connectionFor(const QString& database);
    QSqlQuery& prepared(Connection& connection, const QString& sql);
    void exec(QSqlQuery& query, const QString& what);
    void execDirect(Connection& connection, const QString& sql, const QString& what);
    void join(Connection& connection, const QString& database);
    [[noreturn]] void failLocked(const QString& what, const QString& error);
    const TableInfo& tableInfo(const TableRef& table);
    const Column& columnOf(const TableInfo& info, const QString& field);
    QString whereSql(const TableInfo& info, const Criteria& criteria, QVariantList& binds);
    QVariant criterionValue(const TableInfo& info, const Column& column, const QVariant& value);
    QVariant storable(const TableInfo& info, const Column& column, const QVariant& value);
    QList<std::pair<QString, QVariant>> assignedValues(const TableInfo& info, const Fields& fields);
    QString setClause(const TableInfo& info, const Fields& fields, QVariantList& binds);
    QList<Record> select(const TableRef& table, const Criteria& criteria, const OrderBy& order,
                         int limit, bool lock);
    QString selectSql(const TableInfo& info, const Criteria& criteria, const OrderBy& order,
                      int limit, bool lock, QVariantList& binds);
    void forgetTable(const QString& database);

    StoreConfig m_config;
    std::unique_ptr<StoreDriver> m_driver;
    QHash<QString, Connection> m_connections;             // by connection key
    QHash<QString, QSqlQuery> m_statements;               // by connection key + SQL text
    QHash<QString, QHash<QString, QString>> m_tableNames; // database -> lower name -> name
    QHash<QString, TableInfo> m_tables;                   // lower "db\ntable" -> info
    QSet<QString> m_indexes;                              // lower "db\nindex" made sure of
    QStringList m_savepoints;
    bool m_inTransaction = false;
    bool m_abandoned = false; // undone because of another workstation's lock
};

} // namespace kestrin

#pragma once

#include "store/TableRef.h"

#include <QMap>
#include <QStringList>

namespace kestrin {
class Session;
}

namespace kestrin::test {

// The rows of a table as texts ("field=value|field=value…"), in table order: every field, or
// only those given.
QStringList RowTexts(Session& session, const TableRef& table, const QStringList& fields = {});

// Every row of the books a registration may touch, by table: card, rooms, charge lines, counter,
// day counts and planning board.
QMap<QString, QStringList> BooksSnapshot(Session& session);

// The first difference between two snapshots, in words; empty when they are equal.
QString SnapshotDifference(const QMap<QString, QStringList>& expected,
                           const QMap<QString, QStringList>& actual);

} // namespace kestrin::test

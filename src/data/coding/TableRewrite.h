#pragma once

#include "data/coding/CodedTables.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class DbConnection;

// Rewrites the coded columns of one table row by row in key order, one UPDATE per row located by the
// key, in the caller's transaction. Rows are read in chunks, so no cursor stays open over the updates
// and a table of millions of rows never sits in memory whole. An update that changes no row (the row
// went away meanwhile) is an error: the caller would otherwise count a value as written that is not.
class TableRewrite
{
public:
    TableRewrite(DbConnection &connection, const CodedTable &table);

    const QStringList &columns() const { return m_columns; }
    // The new values of a row's columns, from its key and its current values in column order.
    using NewValues = std::function<QVariantList(const QVariant &key, const QVector<QVariant> &values)>;
    // After each written row; false ends the rewrite there.
    using AfterRow = std::function<bool()>;

    // True when every row was written; false when `afterRow` ended it early.
    bool run(const NewValues &newValues, const AfterRow &afterRow);

private:
    DbConnection &m_connection;
    const CodedTable &m_table;
    QStringList m_columns;
};

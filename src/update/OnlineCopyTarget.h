#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class DbConnection;

// A local table the online update fills, and the checks on what the service says of it. Names from
// the service never reach a statement unchecked: a table must be a plain identifier naming a user
// table of this database that is not one of the program's own (UPORABNIKI, PARAMS, SYS*); a column
// must be a plain identifier naming a column of it. The statements are built here and carry the
// values as parameters.
class OnlineCopyTarget
{
public:
    // Throws AppError naming the table when it may not be written.
    OnlineCopyTarget(DbConnection &connection, const QString &table);

    const QString &table() const { return m_table; }
    // Throws AppError when the column is not one of the table's.
    QString checkedColumn(const QString &column) const;

    // The table's largest value of the key column; invalid for an empty table.
    QVariant largestKey(const QString &keyColumn);
    QString insertStatement(const QStringList &columns) const;
    // Raises the generator that the table's insert trigger draws keys from to the largest key, so the
    // next row entered here does not collide with a copied one. Without such a generator, does nothing.
    void raiseKeyGenerator(const QString &keyColumn);

private:
    DbConnection &m_connection;
    QString m_table;
    QSet<QString> m_columns;
};

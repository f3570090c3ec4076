#pragma once

#include "core/db/DbColumn.h"
#include "core/db/StatementCache.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Firebird { class IStatement; class IResultSet; class ITransaction; class IMessageMetadata; }
class DbConnection;

// A prepared statement over the connection. Values are bound by position ("?") and travel as
// parameters, never as text. A select opens a cursor that fetches row by row; other statements
// run with `exec`, which also reads the output row of an executable procedure.
class DbQuery
{
public:
    DbQuery(DbConnection &connection, const QString &sql);
    ~DbQuery();
    DbQuery(const DbQuery &) = delete;
    DbQuery &operator=(const DbQuery &) = delete;

    const QString &sql() const { return m_sql; }
    int paramCount();

    void bindValue(int index, const QVariant &value);
    void bindValues(const QVariantList &values);

    void open();
    bool next();
    void close();
    bool isOpen() const { return m_cursor != nullptr; }
    void exec();
    // Rows inserted, updated or deleted by the statement last run.
    qint64 rowsAffected();

    // Opens with the given values and returns the first row's first column, or an invalid value.
    QVariant scalar(const QVariantList &values = {});

    const QVector<DbColumn> &columns();
    int columnIndex(const QString &name); // case-insensitive; -1 when missing
    QVariant value(int column) const { return m_row.value(column); }
    QVariant value(const QString &name);
    QVector<QVariant> row() const { return m_row; }

    // For the connection: cursors end with their transaction; a select's statement is kept for the next
    // query with its text, other statements end with the query.
    Firebird::ITransaction *cursorTransaction() const { return m_cursorTransaction; }
    void detach();

private:
    void prepare();
    void prepareAnew();
    void openCursor();
    StatementCache::Entry handOverStatement(); // this query then holds none
    QByteArray inputMessage(Firebird::ITransaction *transaction, Firebird::IMessageMetadata *&metadata);
    void decodeRow();

    DbConnection &m_connection;
    QString m_sql;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_outputMetadata = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Firebird::ITransaction *m_cursorTransaction = nullptr;
    bool m_hasCursor = false;
    bool m_reused = false; // prepared by an earlier query with the same text
    bool m_keep = true;    // fit to be kept for the next query when this one ends
    QElapsedTimer m_prepared;
    QVector<QVariant> m_params;
    QVector<DbColumn> m_columns;
    QHash<QString, int> m_columnIndex;
    QByteArray m_outputBuffer;
    QVector<QVariant> m_row;
};

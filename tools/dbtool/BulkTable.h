#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

class DbConnection;

// Loads many rows into one table in a single statement: the rows are written to a fixed-width text
// file that the engine reads as an external table, then copied with one insert ... select. Row by row
// the engine would spend most of its time on the calls, not on the rows.
class BulkTable
{
public:
    struct Column
    {
        QString name;
        int width = 0;
        bool nullable = false; // an empty field becomes null
    };

    // folder must be one the engine's ExternalFileAccess allows.
    BulkTable(DbConnection &connection, const QString &folder, const QString &table, QList<Column> columns);
    ~BulkTable();

    // Fields in the order of the columns; a field longer than its column is an error of the caller.
    void add(std::initializer_list<QByteArray> fields);
    qint64 rows() const { return m_rows; }

    // Copies the rows into the table and removes the file.
    void load();

private:
    QString externalName() const;

    DbConnection &m_connection;
    QString m_table;
    QList<Column> m_columns;
    QFile m_file;
    QByteArray m_record;
    qint64 m_rows = 0;
};

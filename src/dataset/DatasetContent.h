#pragma once

#include "dataset/DatasetField.h"
#include "dataset/ValueColumn.h"

#include <QVariant>
#include <QVector>

#include <vector>

enum class RowStatus { Unchanged, Inserted, Modified };

// A record's place in the change log; `original` holds the values before the first change of a
// modified record.
struct RowLog
{
    RowStatus status = RowStatus::Unchanged;
    QVector<QVariant> original;
};

// Everything a record set holds apart from its cursor: what files and queries load into it. The
// current values live in one typed column per field; values cross as QVariants only at this edge.
struct DatasetContent
{
    QVector<DatasetField> fields;
    std::vector<ValueColumn> columns; // one per field, made by the first appended row
    std::vector<RowLog> log;          // one per record
    std::vector<QVector<QVariant>> deletedRows; // original values of deleted records not yet merged

    int rowCount() const { return int(log.size()); }
    QVariant value(int row, int field) const { return columns[size_t(field)].value(row); }
    void setValue(int row, int field, const QVariant &value) { columns[size_t(field)].set(row, value); }
    QVector<QVariant> rowValues(int row) const;
    void setRowValues(int row, const QVector<QVariant> &values);
    RowStatus status(int row) const { return log[size_t(row)].status; }
    const QVector<QVariant> &original(int row) const { return log[size_t(row)].original; }

    // Makes empty columns for the fields; the readers call it before filling the columns directly.
    void prepareColumns(int expectedRows = 0);
    void appendRow(const QVector<QVariant> &values, RowStatus status = RowStatus::Unchanged,
                   QVector<QVariant> original = {});
    void removeRow(int row);
    void clearRows();
};

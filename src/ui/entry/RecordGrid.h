#pragma once

#include "ui/widgets/DataGrid.h"

#include <QVector>

class RecordSet;
class RecordSetModel;

// A read-only grid over a record set of the formula entry that shows only the named fields under their
// captions, also after the record set was read again with its fields.
class RecordGrid : public DataGrid
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString caption;
    };

    RecordGrid(RecordSet &records, QVector<Column> columns, const QString &name, QWidget *parent = nullptr);

    int fieldColumn(const QString &field) const;

private:
    void showColumns();

    RecordSet &m_records;
    RecordSetModel *m_model;
    QVector<Column> m_columns;
};

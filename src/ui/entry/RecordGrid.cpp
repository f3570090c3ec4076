/*
 * Binds a grid to a record set through its own model and limits the view to the configured
 * columns. The column setup runs once at construction and again after every model reset, because
 * column numbers come from the fields present at that moment.
 */
#include "ui/entry/RecordGrid.h"

#include "core/context/AppContext.h"
#include "dataset/RecordSet.h"
#include "dataset/RecordSetModel.h"
#include "ui/widgets/GridTableView.h"

RecordGrid::RecordGrid(RecordSet &records, QVector<Column> columns, const QString &name, QWidget *parent)
    : DataGrid(parent)
    , m_records(records)
    , m_model(new RecordSetModel(&records, AppContext::instance().formats, this))
    , m_columns(std::move(columns))
{
    setObjectName(name);
    setModel(m_model);
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers); // changes go through the entry's steps
    connect(m_model, &QAbstractItemModel::modelReset, this, &RecordGrid::showColumns);
    showColumns();
}

int RecordGrid::fieldColumn(const QString &field) const
{
    return m_records.fieldIndex(field);
}

void RecordGrid::showColumns()
{
    for (int column = 0; column < m_records.fieldCount(); ++column)
        setColumnHidden(column, true);
    // Everything was hidden first, so with fields A, B, C and only B configured, A and C stay
    // hidden.
    for (const Column &shown : m_columns) {
        const int column = m_records.fieldIndex(shown.field);
        // A field the records lack now is skipped and looked up again at the next reset.
        if (column < 0)
            continue;
        setColumnHidden(column, false);
        m_model->setHeaderData(column, Qt::Horizontal, shown.caption);
    }
    setCurrentRow(m_records.currentRow());
}

#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>

// Rows of values under named columns, for grids over query results. Columns named as check columns
// show their 0/1 values as check boxes; a display function may turn any value into text.
class RowTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Row = QVector<QVariant>;
    using DisplayText = std::function<QString(const QVariant &value, int column)>;

    explicit RowTableModel(QObject *parent = nullptr);

    void setColumns(const QStringList &names);
    const QStringList &columnNames() const { return m_columns; }
    int columnIndex(const QString &name) const; // without regard to case; -1 when missing
    void setCaption(const QString &column, const QString &caption);
    void setCheckColumns(const QStringList &names);
    void setDisplayText(DisplayText displayText) { m_displayText = std::move(displayText); }

    void setRows(QVector<Row> rows);
    void appendRows(const QVector<Row> &rows);
    void clear(); // drops the rows, keeps the columns
    const Row &row(int row) const { return m_rows[row]; }
    QVariant value(int row, const QString &column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_columns;
    QStringList m_captions;
    QSet<int> m_checkColumns;
    QVector<Row> m_rows;
    DisplayText m_displayText;
};

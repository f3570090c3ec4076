#pragma once

#include <QHash>
#include <QStyledItemDelegate>

#include <functional>

// Custom drawing per cell: a column's styler may change the colours, font or picture of each cell,
// given the cell's index in the source model.
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using CellStyler = std::function<void(const QModelIndex &sourceIndex, QStyleOptionViewItem &option)>;

    explicit GridCellDelegate(QObject *parent = nullptr);
    void setCellStyler(int sourceColumn, CellStyler styler);

    // Public for tests: the option a cell is drawn with.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    // The cell's whole text when it does not fit its width (so hovering shows what the cell cuts off),
    // else nothing.
    QString cutTextTip(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    QHash<int, CellStyler> m_stylers;
};

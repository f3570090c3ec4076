#pragma once

#include "ui/widgets/GridCellDelegate.h"

#include <QWidget>

#include <functional>

class GridFilterProxy;
class GridTableView;
class HeaderAlignedStrip;
class QAbstractItemModel;
class QLabel;
class QLineEdit;

// The grid every list of the system uses, over any table model: a filter row, footer sums, sorting by
// a header click, column choice from the header's menu (when allowed), custom drawing per cell and
// incremental search by typing. Rows are reported in the source model's numbering. An editable grid
// edits its cells in place: typing, F2 and a double click open the cell's editor.
class DataGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const { return m_source; }
    GridTableView *view() const { return m_view; }
    GridFilterProxy *proxy() const { return m_proxy; }

    void setFilterRowVisible(bool visible);
    void setFilterActive(bool active);
    void setColumnFilter(int column, const QString &text);
    void setFilterInfoText(const QString &text); // the filter row's placeholder
    void setNoDataText(const QString &text);

    // A footer adds the column's values in this role where the model gives one (a quantity before its
    // rounding), else the edit role's.
    static constexpr int FooterSumRole = Qt::UserRole + 100;
    using FooterFormat = std::function<QString(double sum)>;
    void setFooterSum(int column, FooterFormat format);
    void setFooterVisible(bool visible);
    QString footerText(int column) const;

    // Off at creation: a grid shows and nothing more.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // For screens that open the focused row by a double click: then it opens the row, never a cell.
    void setDoubleClickOpensRow(bool opens);

    void setColumnChoiceAllowed(bool allowed);
    void setColumnHidden(int column, bool hidden);
    bool isColumnHidden(int column) const;
    void setCellStyler(int column, GridCellDelegate::CellStyler styler);

    int visibleRowCount() const;
    int currentRow() const; // -1 when no row is focused
    void setCurrentRow(int sourceRow);
    void scrollRowToTop(int sourceRow);
    int topRow() const; // source row at the top of the view, -1 when empty

signals:
    void currentRowChanged(int sourceRow);
    void rowClicked(int sourceRow);
    void rowActivated(int sourceRow); // double click or Enter

private:
    int toSource(int proxyRow) const;
    int firstShownColumn() const;
    void updateFooter();
    void showColumnMenu(const QPoint &pos);
    void applyEditTriggers();
    bool doubleClickEdits(const QModelIndex &index) const;

    QAbstractItemModel *m_source = nullptr;
    GridFilterProxy *m_proxy;
    GridTableView *m_view;
    GridCellDelegate *m_delegate;
    HeaderAlignedStrip *m_filterRow;
    HeaderAlignedStrip *m_footer;
    QHash<int, FooterFormat> m_footerSums;
    QString m_filterInfo;
    bool m_columnChoice = false;
    bool m_footerWanted = false;
    bool m_editable = false;
    bool m_doubleClickOpensRow = false;
};

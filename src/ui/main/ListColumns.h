#pragma once

#include <QString>
#include <QVector>

class DataGrid;
class QWidget;
class RowTableModel;

// A column of one of the main window's lists: its field, caption and whether the grid shows it.
struct ListColumn
{
    QString name;
    QString caption;
    bool shown = true;
};

namespace ListColumns {

QVector<ListColumn> results();
QVector<ListColumn> relatedColours();
QVector<ListColumn> variants();
QVector<ListColumn> positions();
QVector<ListColumn> comments();          // the maker's comments of a formula: one text
QVector<ListColumn> colourInformation(); // what is known of a colour: one text
QVector<ListColumn> formulaLines();

// A grid named `name` over `model`, with these columns.
DataGrid *grid(const char *name, RowTableModel *model, const QVector<ListColumn> &columns, QWidget *parent);

// Gives the model these columns (in this order) and the grid their captions and visibility.
void apply(const QVector<ListColumn> &columns, RowTableModel &model, DataGrid &grid);

} // namespace ListColumns

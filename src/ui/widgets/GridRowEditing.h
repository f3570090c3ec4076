#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class DataGrid;
class QWidget;
class RecordSet;
class RecordSetModel;

// Typing into a grid over a record set, row by row: typed values wait in the record's edit buffer,
// leaving the row posts them, and a refused value or post is told with the screen's message while the
// user stays on the row to correct it. The model is row-buffered and numbers its rows and columns as
// the grid's source model does.
class GridRowEditing : public QObject
{
    Q_OBJECT

public:
    // Posts the pending record; throws MissingInput, ApplyError or any error with its message.
    using Post = std::function<void()>;

    GridRowEditing(DataGrid *grid, RecordSetModel *model, RecordSet &records, Post post, QWidget *window);

    // Takes over what the open cell editor holds, then posts; a refusal is told and keeps the row and
    // its typed values. False when refused.
    bool post();
    // Moving the focus to another control of the window posts too.
    void setPostsOnLeavingGrid(bool posts) { m_postsOnLeaving = posts; }

private:
    void rowChanged(int row);
    void focusChanged(QWidget *old, QWidget *now);
    void valueRefused(int row, int column, const QVariant &value);
    void focusCell(int row, int column);

    DataGrid *m_grid;
    RecordSetModel *m_model;
    RecordSet &m_records;
    Post m_post;
    QPointer<QWidget> m_window;
    int m_refusedColumn = -1;
    bool m_postsOnLeaving = false;
};

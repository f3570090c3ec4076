#pragma once

#include <QTableView>

// The table of a grid: shows a text while it has no rows, and reports Enter outside a cell's editor like
// a double click. Where
// cells are edited, F2 edits the focused cell before any window command of that key.
class GridTableView : public QTableView
{
    Q_OBJECT

public:
    explicit GridTableView(QWidget *parent = nullptr);
    void setNoDataText(const QString &text);
    // Takes what the open cell editor holds into the model and closes it (a command clicked meanwhile).
    void commitOpenEditor();

signals:
    void enterPressed();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_noDataText;
};

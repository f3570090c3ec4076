#pragma once

#include <QWidget>

class DataGrid;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class RowTableModel;

// The right side of the result area: the formula lines above the properties pages (positions,
// comments, colour information; the operator's comments), and VOC and price below.
class FormulaPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FormulaPanel(QWidget *parent = nullptr);

    DataGrid *lines() const { return m_lines; }
    RowTableModel &lineModel() const { return *m_lineModel; }
    RowTableModel &positionModel() const { return *m_positionModel; }
    RowTableModel &commentModel() const { return *m_commentModel; }
    RowTableModel &colourInfoModel() const { return *m_colourInfoModel; }
    DataGrid *colourInfo() const { return m_colourInfo; }
    QTabWidget *pages() const { return m_pages; }
    QPlainTextEdit *userComment() const { return m_userComment; }
    QPlainTextEdit *ownComment() const { return m_ownComment; }
    QPlainTextEdit *printRemarks() const { return m_printRemarks; }

    void setStatus(const QString &voc, const QString &price);
    QString vocText() const;
    QString priceText() const;
    // Grids that size themselves to their rows, so every line shows without scrolling.
    static void fitToRows(DataGrid *grid);
    void closeFormula(); // lines, positions, comments, the operator's comment, VOC and price
    void setAdministrator(bool on);
    // Own formulas and history show their comment box; the search shows the operator's comment.
    void showOwnComment(bool own);

signals:
    void userCommentLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowTableModel *m_lineModel;
    RowTableModel *m_positionModel;
    RowTableModel *m_commentModel;
    RowTableModel *m_colourInfoModel;
    DataGrid *m_lines;
    DataGrid *m_positions;
    DataGrid *m_comments;
    DataGrid *m_colourInfo;
    QTabWidget *m_pages;
    QPlainTextEdit *m_userComment;
    QPlainTextEdit *m_ownComment;
    QPlainTextEdit *m_printRemarks;
    QLabel *m_voc;
    QLabel *m_price;
};

#pragma once

#include <QWidget>

class QAction;
class QPushButton;

// The button row under the search tabs and the window's actions with their shortcuts (F2, F3). The
// actions are added to the window, so their keys work before the focused control sees them.
class SearchButtonRow : public QWidget
{
    Q_OBJECT

public:
    explicit SearchButtonRow(QWidget *window);

    QAction *actSearch;
    QAction *actTehtanje;
    QAction *actLastne;
    QAction *actHistory;
    QAction *actIzhod;
    QPushButton *btnSearch;
    QPushButton *btnPrev100;
    QPushButton *btnNext100;
    QPushButton *btnReset;
    QPushButton *btnMenu;
    QPushButton *btnStockEdit;
    QPushButton *btnPrint;

    // A command whose work has not landed stays disabled and says so on hover; landing clears that.
    void setLanded(QPushButton *button, bool landed);
    void translateHints();

private:
    QAction *addWindowAction(QWidget *window, const char *name, const QString &caption, const QKeySequence &key = {});
    QPushButton *addButton(const char *name, const QString &caption, const QString &hint = QString());
    QPushButton *addActionButton(const char *name, QAction *action);

    QList<QPushButton *> m_notLanded;
};

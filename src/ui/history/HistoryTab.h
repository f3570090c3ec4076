#pragma once

#include "local/HistorySearch.h"

#include <QWidget>

class CriteriaComboBox;
class HistoryStore;
class QDateEdit;
class QLabel;
class QPushButton;

// The main window's history tab: customer name, vehicle, the dates from and to, and "Urejanje".
// Entering a name or vehicle box fills its list from the history and empties the other box.
class HistoryTab : public QWidget
{
    Q_OBJECT

public:
    HistoryTab(HistoryStore &store, QWidget *parent = nullptr);

    HistorySelection selection() const;
    void clear();
    void translateCaptions();
    // The boxes' lists are made again on their next entry.
    void forgetLists();

signals:
    void entered();
    void editRequested();
    void searchRequested();
    void listCountChanged(int count);

protected:
    // Captions follow the language chosen since the tab was last shown.
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList(CriteriaComboBox *box, int column, CriteriaComboBox *other);
    QDate dateOf(const QDateEdit *edit) const;
    // Makes a key typed into a date box land where the operator means it; false when it is to be dropped.
    static bool typedIntoDate(QDateEdit *edit, QChar typed);

    HistoryStore &m_store;
    CriteriaComboBox *m_naziv;
    CriteriaComboBox *m_vozilo;
    QDateEdit *m_od;
    QDateEdit *m_do;
    QLabel *m_lblNaziv;
    QLabel *m_lblVozilo;
    QLabel *m_lblOd;
    QLabel *m_lblDo;
    QPushButton *m_edit;
};

#pragma once

#include "editor/RecordEditing.h"
#include "local/OwnFormulaDatabase.h"

#include <QDialog>

#include <functional>

class DataGrid;
class DatasetContent;
class GridRowEditing;
class OwnFormulaStore;
class QAction;
class QPlainTextEdit;

// The own formula list: headers above, the focused formula's lines below, its comment beside. New
// and chosen formulas open the entry screen on the same store.
class TfrmReceptiLastni : public QDialog
{
    Q_OBJECT

public:
    // Prints the list ("Izpis"): the header rows as the grid holds them.
    using ListPrinter = std::function<void(QWidget *parent, const DatasetContent &headers)>;

    TfrmReceptiLastni(OwnFormulaStore &store, const OwnFormulaPickLists &lists, const QString &fmtDec,
                      bool adminLogged, QWidget *parent = nullptr);

    // Creates the two files when the header file is missing, then loads them.
    void OpenDataset();
    bool FRequestRefresh = false;

    void newFormula();
    void editFormula();
    void deleteFormula();
    int focusedRecept() const;
    // "Izpis" works once a printer is set; until then it says why it does not.
    void setListPrinter(ListPrinter printer);
    void printList();
    void focusRecept(int recept);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout(bool adminLogged);
    void setLineFormats();
    void showFocusedFormula();
    void openEntry(int recept);
    // Posts a line being typed; false when it was refused (and told).
    bool postLine();

    OwnFormulaStore &m_store;
    OwnFormulaPickLists m_lists;
    QString m_fmtDec;
    DataGrid *m_headers;
    DataGrid *m_lines;
    RecordEditing m_lineEditing;
    GridRowEditing *m_lineTyping = nullptr;
    int m_shownRecept = 0;
    QPlainTextEdit *m_comment;
    QAction *m_print = nullptr;
    ListPrinter m_printer;
};

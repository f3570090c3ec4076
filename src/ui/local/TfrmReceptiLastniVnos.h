#pragma once

#include "editor/RecordEditing.h"
#include "local/OwnFormulaDatabase.h"

#include <QDialog>
#include <QVector>

class DataGrid;
class GridRowEditing;
class OwnFormulaStore;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Vnos recepta": one own formula's header and its lines, on the store the list screen uses.
class TfrmReceptiLastniVnos : public QDialog
{
    Q_OBJECT

public:
    TfrmReceptiLastniVnos(OwnFormulaStore &store, const OwnFormulaPickLists &lists, const QString &fmtDec,
                          QWidget *parent = nullptr);

    // Set FRecept first to edit that formula. Throws AppError when the header file is missing.
    void OpenDataset();
    // A new, empty formula.
    void InsertRecord();

    int FRecept = 0;          // the formula being edited; the saved one afterwards
    bool FRequestRefresh = false;

    // "Shrani": saves a complete header and closes; an incomplete one asks first.
    void Shrani();
    void addLine();
    void deleteLine();

    // Escape and the window's close button ask the same questions as "Izhod".
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout(const OwnFormulaPickLists &lists);
    void translateCaptions();
    void showHeader(const QVector<QVariant> &header);
    QVector<QVariant> editedHeader() const;
    bool headerEdited() const;
    bool postHeader();
    void discardHeader();
    // Asks what to do with unsaved header edits: true when the screen may close.
    bool confirmClose();
    // Posts a line being typed; false when it was refused (and told).
    bool postLine();

    OwnFormulaStore &m_store;
    QString m_fmtDec;
    QVector<QVariant> m_shown;
    bool bReceptInsert = false;

    QLabel *m_id;
    QComboBox *m_kvaliteta;
    QLineEdit *m_varianta;
    QComboBox *m_znamka;
    QLineEdit *m_barva;
    QLineEdit *m_koda;
    QLineEdit *m_tip;
    QComboBox *m_osnovna;
    QLineEdit *m_veljaOd;
    QLineEdit *m_veljaDo;
    QDateTimeEdit *m_aktualnost;
    QCheckBox *m_aktiven;
    QPlainTextEdit *m_komentar;
    QLabel *m_mandatoryNote;
    QHash<QString, QLabel *> m_labels;
    DataGrid *m_lines;
    RecordEditing m_lineEditing;
    GridRowEditing *m_lineTyping = nullptr;
};

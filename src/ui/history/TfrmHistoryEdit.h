#pragma once

#include "ui/editor/TSimpleFormDx.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

class HistoryStore;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
struct TReceptura;

// "Zapis v zgodovino tehtanja": one history record, new from a weighing or the main window, or an
// existing one from the list. A record needs a customer name or a vehicle. The mixes of a new record
// are written together with it; cancelling it leaves nothing behind.
class TfrmHistoryEdit : public TSimpleFormDx
{
    Q_OBJECT

public:
    explicit TfrmHistoryEdit(HistoryStore &store, QWidget *parent = nullptr);

    // The total and the unit (0 litres, 1 kilograms, as the unit choice) of the next new record.
    void setKolicina(double kolicina) { m_kolicina = kolicina; }
    void setEnota(int enota) { m_enota = enota; }
    // Starts a new record for the formula with one mix per "name;grams" text; returns its key.
    // Throws AppError: "Recept je prazen" without a formula key, "mandatory fields are null: ..."
    // for a text without a name or quantity, or why the files cannot be made.
    int InsertRecept(const TReceptura &receptura, const QStringList &mixi);
    // Shows the record with that key (none: an empty form).
    void setRecept(int recept);
    int Recept() const { return m_recept; }
    // Whether records changed since the last call.
    bool takeRequestRefresh();

    // The save of the form: the one-of rule, then the record and its new mixes.
    bool save();
    // The one-of rule's message, or empty when the record may be saved.
    static QString requiredMessage(const QVariant &naziv1, const QVariant &vozilo);
    // `EM` of a unit choice: "l" (0) stores 1, "kg" (1) stores 0.
    static int emOfEnota(int enota);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBody();
    void open(RecordSet &records);
    void writeChanges(RecordSet &records);
    void cancelRecord();
    void showUnbound();
    void editValue(const QString &field, const QVariant &value);
    bool bothMarkedEmpty() const;

    HistoryStore &m_store;
    int m_recept = 0;
    double m_kolicina = 1;
    int m_enota = 0;
    bool bReceptInsert = false;
    std::vector<QVector<QVariant>> m_newMixes;
    QLineEdit *m_kolicinaText = nullptr;
    QComboBox *m_unit = nullptr;
    QDateEdit *m_datum = nullptr;
    QPlainTextEdit *m_komentar = nullptr;
    bool m_showingUnbound = false;
};

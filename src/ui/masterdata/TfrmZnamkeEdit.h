#pragma once

#include "ui/editor/TSimpleFormDx.h"
#include "ui/masterdata/MasterDataContext.h"

class QComboBox;
class RowRules;

// One brand on the record form: its name in capitals, its vehicle type and its document. A new brand
// saved here reports the key the database gave it in `Znamka`.
class TfrmZnamkeEdit : public TSimpleFormDx
{
    Q_OBJECT

public:
    explicit TfrmZnamkeEdit(const MasterDataContext &context, QWidget *parent = nullptr);

    int Znamka() const { return m_znamka; }
    // Shows the brand with that key.
    void setZnamka(int znamka);
    // A new brand with its name already typed.
    void Insert(const QString &cZnaIme);
    // "Shrani in zapri F12": closes with OK once the brand is saved; a refused save keeps the form.
    void saveAndClose();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildInputs();
    void chooseDocument();

    MasterDataContext m_context;
    RowRules *m_rowRules;
    QComboBox *m_vehicleType = nullptr;
    int m_znamka = 0;
};

#pragma once

#include "ui/masterdata/MasterDataForm.h"

// The brands with their models. A brand is added and opened on its record form; the vehicle types
// are reached from here, in the administrator mode only.
class TfrmZnamke : public MasterDataForm
{
    Q_OBJECT

public:
    TfrmZnamke(const MasterDataContext &context, const QString &title, QWidget *parent = nullptr);

    // A brand to focus when the list opens (0: the first row); written before OpenDataset.
    int Znamka = 0;
    void OpenDataset();

private:
    // The record form on a new brand (0) or the focused one; a saved new brand is re-read and focused.
    void editBrand(int znamka);
    void editVehicleTypes();

    MasterDataContext m_context;
};

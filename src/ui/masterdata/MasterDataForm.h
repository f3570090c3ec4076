#pragma once

#include "masterdata/MasterDataScreen.h"
#include "ui/masterdata/RuledTable.h"

// A master-data list built from its description: the main grid, and below it, when the list has one,
// the detail grid of the focused row. A half-typed detail row is never dropped without a question:
// moving to another main row or closing asks first, and Cancel keeps both the row and the window.
class MasterDataForm : public RuledTable
{
    Q_OBJECT

public:
    MasterDataForm(const MasterDataScreen &screen, const MasterDataContext &context, const QString &title,
                   QWidget *parent = nullptr);

    const MasterDataScreen &screen() const { return m_screen; }
    RuledTable *detail() const { return m_detail; }
    // Opens the list; then the detail of its focused row.
    void OpenDataset();

    void done(int result) override;

private:
    void followMainRow();

    MasterDataScreen m_screen;
    RuledTable *m_detail = nullptr;
    QVariant m_detailKey;
};

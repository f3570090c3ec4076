#pragma once

#include "ui/editor/TSimpleFormDx.h"
#include "ui/masterdata/MasterDataContext.h"

class RowRules;
class RuledTable;

// The variant editor: one variant of a colour name, with its shade below. "Shrani in zapri F12" saves
// both and closes with the variant's key in `Varianta`.
class TfrmVariantaEdit : public TSimpleFormDx
{
    Q_OBJECT

public:
    explicit TfrmVariantaEdit(const MasterDataContext &context, QWidget *parent = nullptr);

    int Varianta() const { return m_varianta; }
    // Opens that variant and its shade.
    void setVarianta(int varianta);
    int Barva_Ime() const { return m_barvaIme; }
    // The colour name a new variant belongs to.
    void setBarva_Ime(int barvaIme) { m_barvaIme = barvaIme; }
    // A new variant of `Barva_Ime` with that name and no shade yet.
    void Insert(const QString &cVarianta);
    void saveAndClose();

    RuledTable *shade() const { return m_shade; }
    void done(int result) override;

private:
    void buildInputs();

    MasterDataContext m_context;
    RowRules *m_rowRules;
    RuledTable *m_shade = nullptr;
    int m_varianta = 0;
    int m_barvaIme = 0;
};

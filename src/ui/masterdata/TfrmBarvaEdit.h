#pragma once

#include "masterdata/ColourCodes.h"
#include "ui/editor/TSimpleFormDx.h"
#include "ui/masterdata/MasterDataContext.h"

class QComboBox;
class QLabel;
class RuledTable;
class TfrmColorSeek;

// The colour editor: one brand's colour codes, and for the colour in hand its names, the related and
// composed colours and information entries of the focused name, and the models the colour came in.
// Every grid writes each post and delete at once.
class TfrmBarvaEdit : public TSimpleFormDx
{
    Q_OBJECT

public:
    explicit TfrmBarvaEdit(const MasterDataContext &context, QWidget *parent = nullptr);

    // Opens the brand's colours on one colour (see ColourCodes::Init); a refusal is shown. False when
    // nothing was opened.
    bool Init(int nZnamka, int nBarva, const QString &cBarKoda);
    // Starts a new colour name with that text.
    void Ime_Dodaj(const QString &cBar_Ime);
    int Barva() const { return m_codes.Barva(); }
    // Moves to the colour with that key; throws "Ne najdem barve " + key when the brand lacks it.
    void setBarva(int barva);
    QString Bar_koda() const { return m_codes.Bar_koda(); }
    // Saves a pending name that has a text (an empty one is dropped), then the focused name's key.
    int Barva_Ime();
    // Moves to that colour name; "Proc Init ni bila izvedena" before Init opened the names.
    void setBarva_Ime(int barvaIme);

    RuledTable *names() const { return m_names; }
    RuledTable *models() const { return m_models; }
    void done(int result) override;

private:
    void buildPages();
    void showColour();
    void followName();
    void addCode();
    void deleteCode();
    void renameCode();
    void codeEntered();
    void saveAndClose();
    // Adds colours picked in the colour seek as links of the focused name: `ownField` takes the name,
    // `chosenField` the chosen one; "Izberi + Ponovi" adds one and opens the seek again.
    void addLinkedColours(RuledTable *grid, const QString &ownField, const QString &chosenField);
    // A refusal is shown and nothing is kept; false then.
    bool storeLinkedColour(RuledTable *grid, const QString &ownField, int name, const QString &chosenField);
    // Posts a pending row whose `field` holds something, drops one that is empty; false when the
    // post was refused.
    bool settle(RuledTable *grid, const QString &field);
    // `settle` for the names; a name saved there is focused at once, so `Barva_Ime` reads it.
    bool settleName();

    MasterDataContext m_context;
    ColourCodes m_codes;
    QComboBox *m_code = nullptr;
    QLabel *m_keyPanel = nullptr;
    QLabel *m_stampPanel = nullptr;
    RuledTable *m_names = nullptr;
    RuledTable *m_related = nullptr;
    RuledTable *m_composed = nullptr;
    RuledTable *m_info = nullptr;
    RuledTable *m_models = nullptr;
    TfrmColorSeek *m_colorSeek = nullptr; // made at the first pick, kept while the editor lives
    int m_nameKey = 0;
    bool m_picking = false;
};

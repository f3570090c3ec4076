#pragma once

#include "dataset/RecordSet.h"
#include "entry/EntryEditors.h"

#include <QObject>
#include <QSet>
#include <QVariantMap>

class TdmPigmora;

// The formula entry without a window: the cascade brand -> colour code -> colour name -> variant ->
// shade (by its chip) -> quality / layer / version -> formula with its lines, positions and comments.
// Each level's setter stores its key, refills the level below and clears what lies below that. Every
// change is written to the database at once; questions and refusals go through the operator seam.
class FormulaEntry : public QObject
{
    Q_OBJECT

public:
    // What the window should bring forward after a step.
    enum class Focus { CodeList, ColourNameList, VariantList, ChipButton, BasicColour, LinesGrid };

    FormulaEntry(TdmPigmora &dm, EntryEditors editors = {}, QObject *parent = nullptr);

    // Throws AppError with the operator's text when the database is coded: the entry reads and writes
    // the protected columns as they are stored.
    static void requirePlainDatabase(const TdmPigmora &dm);
    const EntryEditors &editors() const { return m_editors; }

    // Opens the lookup lists (brands, qualities, layers, boxes, supplements, basic colours, mixes,
    // countries, languages, standard comments).
    void OpenDataset();

    int Znamka() const { return FZnamka; }
    const QString &BarKoda() const { return FBarKoda; }
    int Barva() const { return FBarva; }
    int Barva_Ime() const { return FBarva_Ime; }
    int Varianta() const { return FVarianta; }
    int Niansa() const { return FNiansa; }
    int Kvaliteta() const { return FKvaliteta; }
    int Sloj() const { return FSloj; }
    int Razlicica() const { return FRazlicica; }
    int Recept() const { return FRecept; }

    // Brand
    void setZnamka(int znamka);
    // A brand name the list does not hold: asks, then the brand editor.
    void brandTyped(const QString &name);
    void addBrand();
    void editBrand();

    // Colour code
    void setBarKoda(const QString &code);
    void codeTyped(const QString &code);
    void addColour();
    void editColour();

    // Colour name
    void setBarva_Ime(int barvaIme);
    void colourNameTyped(const QString &name);
    // The colour name's own fields (dates, country, language, gloss) edited through the record set.
    void saveColourName();

    // Variant
    void reloadVariants();
    void setVarianta(int varianta);
    // The text shown for the focused variant: its name, "OSNOVNA" while the default one is pending.
    QString variantText() const;
    bool pendingDefaultVariant() const;
    // "0" or a name of VARIANTE_IMENA.
    bool isVariantTextValid(const QString &text);
    // A variant name the list does not hold: asks, then the add-variant step.
    void variantTyped(const QString &text);
    void addVariant(const QString &name);
    void editVariant();
    void deleteVariant();

    // Shade and chip
    void setNiansa(int niansa);
    bool chipEnabled() const;
    bool chipMarkerVisible() const;
    // The shade's chip, or for no shade the next free chip number.
    int proposedChip();
    // Links the focused variant to the shade with this chip, creating the shade when no shade has it.
    // `userChanged`: the operator typed into the chip field (only then is a set shade replaced).
    void chipStep(const QString &chipText, bool userChanged);
    // Leaving the variant panel with a chip not yet saved asks to save it.
    void leaveVariantPanel(const QString &chipText);
    // The shade chosen in the chip search.
    void shadeChosen(int niansa);
    void setBasicColour(int barvaOsnovna);
    void saveShade();

    // Quality, layer and version grids
    void reloadFormulaGrids();
    void focusQuality(int row);
    void focusLayer(int row);
    void focusVersion(int row);
    // A row added to a grid: the formula check follows (and may create the formula).
    void addQuality(int kvaliteta);
    void addLayer(int sloj);
    void addVersion(int razlicica);
    // Moves the formula in hand to another layer; refused when that formula exists, the row returns.
    void changeLayer(int sloj);
    int qualityShown() const;
    int layerShown() const;
    bool findFormulaEnabled() const;
    void setNewFormulasActive(bool active) { m_newActive = active; }
    bool newFormulasActive() const { return m_newActive; }
    // "Najdi recept": finds the formula of the grids, offers to create it when there is none.
    void formulaCheck();

    // The formula
    void setRecept(int recept);
    bool deleteFormulaEnabled() const { return FRecept > 0 && isOpen(dsRecept); }
    void saveHeader();
    void deleteFormula();
    void appendLine(int mix, double kolicina);
    void changeLine(int row, int mix, double kolicina);
    void removeLine(int row);
    void appendPosition(const QString &opis, const QVariant &boks, const QVariant &dopolnilo);
    void removePosition(int row);
    void appendComment(int komentar);
    void removeComment(int row);
    // The supplement name of a position's DOPOLNILO, empty when there is none.
    QString supplementName(const QVariant &dopolnilo) const;

    // Descriptions of the record sets that have a change not yet saved, in the order closing asks.
    QStringList pendingChanges() const;

    bool isOpen(const RecordSet &set) const { return m_open.contains(&set); }

    // Level record sets.
    RecordSet dsBarvaKode, dsBarve_Imena, dsVariante, dsNiansa, dsVarKvalitete, dsSlojiVar, dsRazliciceVar, dsRecept,
        dsMixRec, dsPozicije, dsRecKomentarji;
    // Lookup lists.
    RecordSet dsZnamke, dsKvalitete, dsSloji, dsBoksi, dsDopolnila, dsBarveOsnovne, dsMixi, dsDrzave, dsJeziki,
        dsKomentarji;

signals:
    // Any level changed: the window shows the state again.
    void changed();
    void focusWanted(FormulaEntry::Focus focus);
    void statusText(const QString &text);

private:
    void open(RecordSet &set, const QString &source, const QVariantList &params = {});
    void openSql(RecordSet &set, const QString &sql, const QVariantList &params = {});
    void close(RecordSet &set);
    void apply(RecordSet &set, const QString &source, const std::function<void()> &reopen);
    void reloadColourNames();
    void colourEditorStep(const QString &code, const QString &newName, int barvaIme);
    void dropUnusedDefaultVariant();
    void writeVariantRow();
    void formulaLookup();
    void openVersions();
    void writeDetail(RecordSet &set, const QString &source, const std::function<void()> &reload,
                     const std::function<void()> &change);
    void removeDetail(RecordSet &set, const QString &source, int row, const std::function<void()> &reload);
    void writePositions(const std::function<void(RecordSet &table)> &change);
    void reloadLines();
    void reloadPositions();
    void reloadComments();
    static bool locateKey(RecordSet &set, const QString &field, const QVariant &key);
    // Appends KEY with its name from OFFERED to the grid CHOSEN; a key already there is focused instead
    // (false), and a formula not yet made is checked again.
    bool appendChoice(RecordSet &chosen, RecordSet &offered, const QString &field, int key,
                      void (FormulaEntry::*focus)(int));
    const EntryEditors &requireEditor(bool installed) const;

    TdmPigmora &m_dm;
    EntryEditors m_editors;
    QSet<const RecordSet *> m_open;
    int FZnamka = 0;
    QString FBarKoda;
    int FBarva = 0;
    int FBarva_Ime = 0;
    int FVarianta = 0;
    int FNiansa = 0;
    int FKvaliteta = 0;
    int FSloj = 0;
    int FRazlicica = 0;
    int FRecept = 0;
    bool m_newActive = true;
};

/*
 * Leads the operator down a chain of choices to one formula: brand, colour code, colour name,
 * variant with its shade, then quality, layer and version. Setting a choice stores its key,
 * reopens the record sets below it and passes control on, so a change near the top clears or
 * reselects what hangs from it. A key of 0 means that nothing is chosen. Edits are made in a
 * record set first and then sent to the database, after which the set is read again. Listeners
 * learn of the result through changed, focusWanted and statusText, while refusals are thrown as
 * AppError.
 */
#include "entry/FormulaEntry.h"

#include "core/context/AppContext.h"
#include "core/context/UserMessages.h"
#include "core/dm/TranslateDbError.h"
#include "core/error/AppError.h"
#include "data/TdmPigmora.h"
#include "editor/RecordForm.h"
#include "editor/RequiredInput.h"
#include "entry/EntryTexts.h"

namespace {

// Takes the brand as its one parameter and is rerun after a colour edit, so a new or renamed code
// can be located in the list.
const QString CodesSql = QStringLiteral("SELECT DISTINCT BARVA, BAR_KODA FROM BARVE WHERE ZNAMKA = ? ORDER BY BAR_KODA");
// The parameters are shade, quality, layer, in that order; DISTINCT lists a version once even if
// several formulas share it.
const QString VersionsSql = QStringLiteral(
    "SELECT DISTINCT RAZLICICA FROM RECEPTI WHERE NIANSA = ? AND KVALITETA = ? AND SLOJ = ? ORDER BY RAZLICICA");
// Same parameter order as VersionsSql with the version added last; formulaLookup turns an empty
// result into 0.
const QString FormulaSql = QStringLiteral(
    "SELECT RECEPT FROM RECEPTI WHERE NIANSA = ? AND KVALITETA = ? AND SLOJ = ? AND RAZLICICA = ?");

// Gives 0 when there is no row to read. The Insert state is tested as well because a row being
// inserted can be read even when recordCount() is still 0.
int intOf(const RecordSet &set, const char *field)
{
    return set.recordCount() > 0 || set.state() == RecordSet::State::Insert ? set.value(QLatin1String(field)).toInt() : 0;
}

// Posts the row into the set in memory and goes no further. The caller decides whether it is sent
// to the database, as for formula lines, or stays a mere grid choice, as for qualities and
// versions. The map hands over its fields in key order, not in the order they were listed.
void appendRow(RecordSet &set, const QVariantMap &values)
{
    set.append();
    for (auto value = values.begin(); value != values.end(); ++value)
        set.setValue(value.key(), value.value());
    set.post();
}

// A key left to the database's trigger must not be required on the way there.
void keyFromDatabase(RecordSet &set, const char *keyField)
{
    // The field may be absent from the result, in which case there is no requirement to lift.
    if (set.fieldIndex(QLatin1String(keyField)) >= 0)
        set.setFieldRequired(QLatin1String(keyField), false);
}

} // namespace

FormulaEntry::FormulaEntry(TdmPigmora &dm, EntryEditors editors, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_editors(std::move(editors))
{
}

// Throws when the database reports itself as coded and returns quietly otherwise, so it is a check
// to make before working with the data.
void FormulaEntry::requirePlainDatabase(const TdmPigmora &dm)
{
    if (dm.Encripted())
        throw AppError(EntryTexts::codedDatabase());
}

// Opens the lists that depend on no earlier choice; the others are opened as the chain advances.
// formulaLookup finds nothing while dsKvalitete is closed, and addQuality and addLayer copy the
// names of their new rows from dsKvalitete and dsSloji, so this has to run first.
void FormulaEntry::OpenDataset()
{
    open(dsZnamke, QStringLiteral("prvZnamke"));
    open(dsKvalitete, QStringLiteral("prvKvalitete"));
    open(dsSloji, QStringLiteral("dpSloji"));
    open(dsBoksi, QStringLiteral("dpBoksi"));
    open(dsDopolnila, QStringLiteral("dpDopolnila"));
    openSql(dsBarveOsnovne, QStringLiteral("SELECT * FROM BARVE_OSNOVNE ORDER BY OPIS"));
    openSql(dsMixi, QStringLiteral("SELECT * FROM MIXI_SELECT ORDER BY MIX_CLEAN"));
    open(dsDrzave, QStringLiteral("dpDrzave"));
    open(dsJeziki, QStringLiteral("prvJeziki"));
    open(dsKomentarji, QStringLiteral("prvKomentarji"));
    emit changed();
}

// Record sets

void FormulaEntry::open(RecordSet &set, const QString &source, const QVariantList &params)
{
    m_dm.Open(source, set, params);
    // Recorded after the read, so a set that was closed does not count as open when Open throws.
    m_open.insert(&set);
}

// For lists read by plain SQL through the shared source dpTemp. None of the sets opened this way
// is written back with apply.
void FormulaEntry::openSql(RecordSet &set, const QString &sql, const QVariantList &params)
{
    m_dm.OpenSql(QStringLiteral("dpTemp"), sql, set, params);
    m_open.insert(&set);
}

// Drops an unposted edit or insert without asking, so call it when that loss is acceptable; a
// pending default variant also disappears this way. Closing a set that is already closed is an
// ordinary case here.
void FormulaEntry::close(RecordSet &set)
{
    if (set.state() != RecordSet::State::Browse)
        set.cancel();
    set.clear();
    m_open.remove(&set);
}

// Writes the set's changes at once; a refused change is read again as the database holds it.
void FormulaEntry::apply(RecordSet &set, const QString &source, const std::function<void()> &reopen)
{
    try {
        // On failure the error goes on to the caller after the reread, so the statements that
        // follow the apply call are skipped. The reopen function must therefore leave the set
        // usable by itself. Should reopen throw, its error replaces the first one and changed is
        // not emitted.
        m_dm.ApplyUpdates(source, set);
    } catch (...) {
        set.cancelUpdates();
        reopen();
        emit changed();
        throw;
    }
}

// On success the found row becomes the current one, and many callers want just that and ignore the
// result. The field test makes a set without that column answer false instead of being searched.
bool FormulaEntry::locateKey(RecordSet &set, const QString &field, const QVariant &key)
{
    return set.fieldIndex(field) >= 0 && set.locate({field}, {key});
}

// The caller passes whether the one function it needs is filled and gets the whole set back, so
// check and call fit in one expression. The throw comes before an empty std::function could be
// called.
const EntryEditors &FormulaEntry::requireEditor(bool installed) const
{
    if (!installed)
        throw AppError(EntryTexts::editorMissing());
    return m_editors;
}

// Brand

void FormulaEntry::setZnamka(int znamka)
{
    FZnamka = std::max(znamka, 0);
    if (FZnamka > 0)
        locateKey(dsZnamke, QStringLiteral("ZNAMKA"), FZnamka);
    if (FZnamka > 0)
        openSql(dsBarvaKode, CodesSql, {FZnamka});
    else
        close(dsBarvaKode);
    // An empty code resets the rest of the chain: colour name, variant, shade, grids and formula
    // all go back to 0. It runs for a valid brand too, since the old code belonged to the previous
    // brand.
    setBarKoda(QString());
    if (FZnamka > 0)
        emit focusWanted(Focus::CodeList);
}

// An empty result from the editor means no brand was added, and the chosen brand then stays. The
// brand list is read again before setZnamka, which could not locate the new row otherwise. The
// formula is cleared whatever the answer.
void FormulaEntry::brandTyped(const QString &name)
{
    if (OperatorMessages().ask(UserMessages::Kind::Question, EntryTexts::addBrand(),
                               UserMessages::Buttons(UserMessages::Ok) | UserMessages::Cancel) == UserMessages::Ok) {
        if (const std::optional<int> brand = requireEditor(bool(m_editors.insertBrand)).insertBrand(name)) {
            open(dsZnamke, QStringLiteral("prvZnamke"));
            setZnamka(*brand);
        }
    }
    setRecept(0);
}

void FormulaEntry::addBrand()
{
    if (const std::optional<int> brand = requireEditor(bool(m_editors.insertBrand)).insertBrand(QString())) {
        open(dsZnamke, QStringLiteral("prvZnamke"));
        setZnamka(*brand);
    }
    setRecept(0);
}

void FormulaEntry::editBrand()
{
    // The brand number stays the same, so the chain below is left alone and just the brand list is
    // read again and repositioned.
    if (FZnamka > 0 && requireEditor(bool(m_editors.editBrand)).editBrand(FZnamka)) {
        open(dsZnamke, QStringLiteral("prvZnamke"));
        locateKey(dsZnamke, QStringLiteral("ZNAMKA"), FZnamka);
        emit changed();
    }
}

// Colour code

void FormulaEntry::setBarKoda(const QString &code)
{
    if (FZnamka > 0)
        openSql(dsBarvaKode, CodesSql, {FZnamka});
    // Codes are compared trimmed and in capitals, so " ab1 " is looked up as "AB1".
    FBarKoda = code.trimmed().toUpper();
    if (FBarKoda.isEmpty()) {
        FBarva = 0;
        close(dsBarve_Imena);
        FBarva_Ime = 0;
    } else {
        if (!locateKey(dsBarvaKode, QStringLiteral("BAR_KODA"), FBarKoda)) {
            // Copied because FBarKoda is emptied before the message is built; listeners hear of
            // the cleared code before the error reaches the caller.
            const QString missing = FBarKoda;
            FBarKoda.clear();
            FBarva = 0;
            emit changed();
            throw AppError(EntryTexts::codeNotFound(missing));
        }
        FBarva = dsBarvaKode.value(QStringLiteral("BARVA")).toInt();
        reloadColourNames();
    }
    // Variants hang from a colour name, so they stay closed until setBarva_Ime opens them, even
    // when reloadColourNames has kept the name.
    close(dsVariante);
    setVarianta(0);
    if (!FBarKoda.isEmpty())
        emit focusWanted(Focus::ColourNameList);
}

// The names of the chosen code; the chosen name stays when the code has it.
void FormulaEntry::reloadColourNames()
{
    close(dsBarve_Imena);
    if (FZnamka > 0 && !FBarKoda.isEmpty()) {
        open(dsBarve_Imena, QStringLiteral("dpBarve_Imena"), {FBarva});
        keyFromDatabase(dsBarve_Imena, "BARVA_IME");
    }
    if (FBarva_Ime > 0 && !locateKey(dsBarve_Imena, QStringLiteral("BARVA_IME"), FBarva_Ime))
        FBarva_Ime = 0;
}

// Declining runs setBarva_Ime with the name already chosen, which shows its status, variants and
// formula again in place of the typed code.
void FormulaEntry::codeTyped(const QString &code)
{
    if (OperatorMessages().ask(UserMessages::Kind::Question, EntryTexts::addCode(),
                               UserMessages::Buttons(UserMessages::Yes) | UserMessages::No) == UserMessages::Yes)
        colourEditorStep(code.trimmed().toUpper(), QString(), 0);
    else
        setBarva_Ime(FBarva_Ime);
}

void FormulaEntry::addColour()
{
    colourEditorStep(FBarKoda, QString(), 0);
}

void FormulaEntry::editColour()
{
    if (FBarKoda.isEmpty())
        throw AppError(EntryTexts::colourNotChosen());
    colourEditorStep(FBarKoda, QString(), FBarva_Ime);
}

// Shared path for adding and editing: barvaIme 0 asks the editor for a new colour name, a positive
// one for the existing name. A brand is required first, and without requestRefresh the current
// choice stays untouched.
void FormulaEntry::colourEditorStep(const QString &code, const QString &newName, int barvaIme)
{
    if (FZnamka <= 0)
        throw AppError(EntryTexts::brandNotChosen());
    const ColourEditorOutcome outcome = requireEditor(bool(m_editors.editColour)).editColour(FZnamka, code, newName, barvaIme);
    if (!outcome.requestRefresh)
        return;
    // Set before the branches because both reach reloadColourNames, which keeps the name when the
    // code has it and resets it to 0 otherwise.
    FBarva_Ime = outcome.barvaIme;
    if (outcome.barva == FBarva && FBarva > 0) {
        // The same colour, perhaps under a new code ("Preimenuj").
        openSql(dsBarvaKode, CodesSql, {FZnamka});
        FBarKoda = outcome.barKoda;
        locateKey(dsBarvaKode, QStringLiteral("BAR_KODA"), FBarKoda);
        reloadColourNames();
    } else {
        setBarKoda(outcome.barKoda);
    }
    // Both branches stop at the colour name; this call brings variants, shade and formula in line
    // with it.
    setBarva_Ime(outcome.barvaIme);
}

// Colour name

void FormulaEntry::setBarva_Ime(int barvaIme)
{
    FBarva_Ime = std::max(barvaIme, 0);
    if (FBarva_Ime > 0 && isOpen(dsBarve_Imena))
        locateKey(dsBarve_Imena, QStringLiteral("BARVA_IME"), FBarva_Ime);
    emit statusText(EntryTexts::colourNameStatus(FBarva_Ime));
    // Variants come before the lookup, because reloadVariants settles the shade and the grid rows
    // that formulaLookup reads.
    reloadVariants();
    formulaLookup();
    // With a default variant pending there is nothing to pick in the list; the next step is its
    // chip.
    if (FBarva_Ime > 0 && !pendingDefaultVariant())
        emit focusWanted(Focus::VariantList);
}

// Either answer opens the colour editor: OK with the typed name in capitals as a new entry, Cancel
// with the name chosen before.
void FormulaEntry::colourNameTyped(const QString &name)
{
    const bool add = OperatorMessages().ask(UserMessages::Kind::Question, EntryTexts::addColourName(),
                                            UserMessages::Buttons(UserMessages::Ok) | UserMessages::Cancel)
                     == UserMessages::Ok;
    if (add)
        colourEditorStep(FBarKoda, name.trimmed().toUpper(), 0);
    else
        colourEditorStep(FBarKoda, QString(), FBarva_Ime);
}

void FormulaEntry::saveColourName()
{
    // An edit still open is posted first, so that the write includes it.
    if (dsBarve_Imena.state() != RecordSet::State::Browse)
        dsBarve_Imena.post();
    apply(dsBarve_Imena, QStringLiteral("dpBarve_Imena"), [this] { reloadColourNames(); });
}

// Variant

bool FormulaEntry::pendingDefaultVariant() const
{
    // The row appended by reloadVariants is deliberately left unposted, and its Insert state is
    // the sole mark of a default variant that is not yet stored. Posting or cancelling the row
    // ends that condition.
    return dsVariante.state() == RecordSet::State::Insert;
}

// Empty unless a variant is chosen or the default one is pending, so a row that merely happens to
// be current is not taken for a choice.
QString FormulaEntry::variantText() const
{
    if (!isOpen(dsVariante) || (FVarianta <= 0 && !pendingDefaultVariant()))
        return {};
    return dsVariante.value(QStringLiteral("VAR_IME")).toString();
}

void FormulaEntry::reloadVariants()
{
    close(dsVariante);
    if (FBarva_Ime <= 0) {
        setVarianta(0);
        return;
    }
    open(dsVariante, QStringLiteral("prvVariante"), {FBarva_Ime});
    keyFromDatabase(dsVariante, "VARIANTA");
    if (dsVariante.recordCount() == 0) {
        // A colour name without variants starts with the default one; the chip step writes it.
        dsVariante.append();
        dsVariante.setValue(QStringLiteral("VAR_IME"), EntryTexts::defaultVariant());
        dsVariante.setValue(QStringLiteral("NIANSA"), 0); // the chip step gives it its shade
        dsVariante.setValue(QStringLiteral("BARVA_IME"), FBarva_Ime);
        setVarianta(0);
        return;
    }
    // Keeps the variant if the fresh list still has it. Callers use this to select one: they
    // assign FVarianta first and then reload, as addVariant does with the number from its editor.
    setVarianta(locateKey(dsVariante, QStringLiteral("VARIANTA"), FVarianta) ? FVarianta : 0);
}

void FormulaEntry::setVarianta(int varianta)
{
    FVarianta = std::max(varianta, 0);
    int niansa = 0;
    if (FVarianta > 0 && isOpen(dsVariante) && !pendingDefaultVariant()
        && locateKey(dsVariante, QStringLiteral("VARIANTA"), FVarianta))
        niansa = dsVariante.value(QStringLiteral("NIANSA")).toInt();
    // The shade must be set before the grids are reloaded, as their queries take FNiansa. A
    // variant without a shade gives 0, which leaves the grids closed.
    setNiansa(niansa);
    reloadFormulaGrids();
    emit changed();
}

// "0" is the short form of the default variant and passes without a query. Other texts must match
// a name in VARIANTE_IMENA after trimming and capitalising; no row gives a null result and so
// false.
bool FormulaEntry::isVariantTextValid(const QString &text)
{
    const QString name = text.trimmed().toUpper();
    if (name == QLatin1String("0"))
        return true;
    return !m_dm.ExecQueryResult(QStringLiteral("SELECT VAR_IME FROM VARIANTE_IMENA WHERE VAR_IME = ?"),
                                 QStringLiteral("VAR_IME"), QVariant(), {name}).isNull();
}

void FormulaEntry::variantTyped(const QString &text)
{
    const QString typed = text.trimmed().toUpper();
    if (typed.isEmpty())
        return;
    // A typed "0" is stored under the default variant's name, not as "0"; other input is passed on
    // in capitals.
    const bool isDefault = typed == QLatin1String("0");
    const QString question = isDefault ? EntryTexts::addDefaultVariant() : EntryTexts::addVariant();
    if (OperatorMessages().ask(UserMessages::Kind::Question, question,
                               UserMessages::Buttons(UserMessages::Ok) | UserMessages::Cancel) == UserMessages::Ok)
        addVariant(isDefault ? EntryTexts::defaultVariant() : typed);
}

void FormulaEntry::addVariant(const QString &name)
{
    // Checked before the default variant is dropped, so a missing editor throws while the list is
    // still intact.
    const EntryEditors &editors = requireEditor(bool(m_editors.insertVariant));
    dropUnusedDefaultVariant();
    if (const std::optional<int> varianta = editors.insertVariant(FBarva_Ime, name.trimmed().toUpper())) {
        FVarianta = *varianta;
        reloadVariants();
        if (FVarianta > 0)
            emit focusWanted(Focus::ChipButton);
    }
}

// An "OSNOVNA" without formulas gives way to the variant being added.
void FormulaEntry::dropUnusedDefaultVariant()
{
    if (!isOpen(dsVariante) || variantText() != EntryTexts::defaultVariant())
        return;
    // Rows in the quality grid mean the default variant is in use, so it is kept beside the new
    // one.
    if (isOpen(dsVarKvalitete) && dsVarKvalitete.recordCount() > 0)
        return;
    // A pending row was never stored, so cancelling it is enough; a stored one has to be deleted
    // in the database below.
    if (pendingDefaultVariant()) {
        dsVariante.cancel();
        return;
    }
    dsVariante.removeCurrent();
    apply(dsVariante, QStringLiteral("prvVariante"), [this] { reloadVariants(); });
    FVarianta = 0;
}

void FormulaEntry::editVariant()
{
    if (requireEditor(bool(m_editors.editVariant)).editVariant(FBarva_Ime, FVarianta))
        reloadVariants();
}

void FormulaEntry::deleteVariant()
{
    if (FVarianta <= 0)
        return;
    UserMessages &messages = OperatorMessages();
    if (messages.ask(UserMessages::Kind::Question, EntryTexts::deleteVariant(variantText()),
                     UserMessages::Buttons(UserMessages::Ok) | UserMessages::Cancel) != UserMessages::Ok)
        return;
    // Counts the other variants with the same shade. If variants 5 and 7 share shade 12, deleting
    // 5 counts 1 and asks for a second confirmation. Deleting 7 afterwards counts 0, and is
    // refused as long as shade 12 has formulas, which no variant would lead to any more.
    const int others = m_dm.ExecQueryResult(
        QStringLiteral("SELECT COUNT(V.NIANSA) AS NCOUNT FROM VARIANTE V WHERE V.NIANSA = ? AND V.VARIANTA <> ?"),
        QStringLiteral("NCOUNT"), 0, {FNiansa, FVarianta}).toInt();
    if (others > 0) {
        if (messages.ask(UserMessages::Kind::Warning, EntryTexts::otherVariantsUseShade(),
                         UserMessages::Buttons(UserMessages::Yes) | UserMessages::Cancel) != UserMessages::Yes)
            return;
    } else if (FNiansa > 0) {
        const int formulas = m_dm.ExecQueryResult(QStringLiteral("SELECT COUNT(*) AS NCOUNT FROM RECEPTI WHERE NIANSA = ?"),
                                                  QStringLiteral("NCOUNT"), 0, {FNiansa}).toInt();
        if (formulas > 0) {
            messages.information(EntryTexts::onlyVariantOfShade());
            return;
        }
    }
    // Removes the current row, which setVarianta has placed on FVarianta.
    dsVariante.removeCurrent();
    apply(dsVariante, QStringLiteral("prvVariante"), [this] { reloadVariants(); });
    FVarianta = 0;
    reloadVariants();
}

// Shade and chip

void FormulaEntry::setNiansa(int niansa)
{
    // Calling it again with the same number rereads the shade's row, which saveShade uses to
    // restore it after a refused write.
    FNiansa = std::max(niansa, 0);
    if (FNiansa > 0)
        open(dsNiansa, QStringLiteral("dpNiansa"), {FNiansa});
    else
        close(dsNiansa);
}

bool FormulaEntry::chipEnabled() const
{
    return FVarianta > 0 || pendingDefaultVariant();
}

// A variant without a shade still waits for its chip; leaveVariantPanel uses this to decide
// whether to ask.
bool FormulaEntry::chipMarkerVisible() const
{
    return FNiansa == 0 && chipEnabled();
}

int FormulaEntry::proposedChip()
{
    return m_dm.GetChipValue(FNiansa);
}

// Gives the variant the shade that belongs to a chip and stores the variant row, which is also how
// a pending default variant gets into the database. Empty text, "abc" and "12.5" are refused as
// not whole, while " 12 " is read as 12.
void FormulaEntry::chipStep(const QString &chipText, bool userChanged)
{
    if (!chipEnabled())
        return;
    bool whole = false;
    const int chip = chipText.trimmed().toInt(&whole);
    if (!whole)
        throw AppError(EntryTexts::chipNotNumber(chipText));
    const bool hasShade = !pendingDefaultVariant() && dsVariante.value(QStringLiteral("NIANSA")).toInt() > 0;
    // A shade already assigned is replaced only if the operator changed the chip and confirms it.
    // The question is not asked for an unchanged chip.
    if (hasShade && !(userChanged && OperatorMessages().confirm(EntryTexts::replaceChip())))
        return;
    // An existing shade for this chip is reused, and a new one is created only when there is none.
    int niansa = m_dm.GetNiansaValue(chip);
    if (niansa <= 0)
        niansa = m_dm.AddChipValue(chip, 0);
    if (niansa <= 0)
        throw AppError(EntryTexts::shadeNotCreated(chip)); // a shade of 0 would mean "none"
    setNiansa(niansa);
    // A pending default variant is already in Insert state and takes the value as it is; a stored
    // row must be put into editing first.
    if (dsVariante.state() == RecordSet::State::Browse)
        dsVariante.edit();
    dsVariante.setValue(QStringLiteral("NIANSA"), FNiansa);
    writeVariantRow();
    // Reads the stored row back and selects it through the FVarianta that writeVariantRow has just
    // set.
    reloadVariants();
    emit focusWanted(Focus::BasicColour);
}

// The variant row as edited: its name must be one of VARIANTE_IMENA; a refused row stays in editing.
void FormulaEntry::writeVariantRow()
{
    const QString name = dsVariante.value(QStringLiteral("VAR_IME")).toString();
    if (m_dm.ExecQueryResult(QStringLiteral("SELECT VAR_IME FROM VARIANTE_IMENA WHERE VAR_IME = ?"),
                             QStringLiteral("VAR_IME"), QVariant(), {name}).isNull())
        throw AppError(EntryTexts::invalidVariantName());
    dsVariante.post();
    // The position is kept so that the key is read from this same row after the write; a new row's
    // key comes from the database.
    const int row = dsVariante.currentRow();
    apply(dsVariante, QStringLiteral("prvVariante"), [this] { reloadVariants(); });
    FVarianta = dsVariante.value(row, dsVariante.fieldIndex(QStringLiteral("VARIANTA"))).toInt();
}

void FormulaEntry::leaveVariantPanel(const QString &chipText)
{
    // Asked only while the chip is outstanding. Cancel skips the chip but still saves the shade,
    // whereas an error in chipStep leaves before saveShade.
    if (chipMarkerVisible()
        && OperatorMessages().ask(UserMessages::Kind::Information, EntryTexts::chipNotSaved(),
                                  UserMessages::Buttons(UserMessages::Ok) | UserMessages::Cancel) == UserMessages::Ok)
        chipStep(chipText, false);
    saveShade();
}

void FormulaEntry::shadeChosen(int niansa)
{
    if (niansa <= 0)
        return;
    // Goes back to the chip number so that picking a shade follows the same confirmation and
    // storing as typing its chip.
    chipStep(QString::number(m_dm.GetChipValue(niansa)), true);
}

void FormulaEntry::setBasicColour(int barvaOsnovna)
{
    if (FNiansa <= 0 || !isOpen(dsNiansa) || dsNiansa.recordCount() == 0)
        return;
    if (dsNiansa.state() == RecordSet::State::Browse)
        dsNiansa.edit();
    dsNiansa.setValue(QStringLiteral("BARVA_OSNOVNA"), barvaOsnovna);
    saveShade();
}

void FormulaEntry::saveShade()
{
    if (!isOpen(dsNiansa))
        return;
    if (dsNiansa.state() != RecordSet::State::Browse)
        dsNiansa.post();
    // Checked after the post, which turns an open edit into a recorded change; with nothing
    // changed the database is not contacted.
    if (dsNiansa.hasChanges())
        apply(dsNiansa, QStringLiteral("dpNiansa"), [this] { setNiansa(FNiansa); });
    emit changed();
}

// Quality, layer and version grids

int FormulaEntry::qualityShown() const
{
    // Reads the grid's current row, not FKvaliteta, and gives 0 for a closed or empty grid. The
    // formula is looked up and created with this value.
    return isOpen(dsVarKvalitete) ? intOf(dsVarKvalitete, "KVALITETA") : 0;
}

int FormulaEntry::layerShown() const
{
    return isOpen(dsSlojiVar) ? intOf(dsSlojiVar, "SLOJ") : 0;
}

void FormulaEntry::reloadFormulaGrids()
{
    // The shown keys must be read before the sets are closed, because they come from the current
    // rows.
    const int quality = qualityShown();
    const int layer = layerShown();
    const int version = isOpen(dsRazliciceVar) ? intOf(dsRazliciceVar, "RAZLICICA") : 0;
    close(dsVarKvalitete);
    close(dsSlojiVar);
    close(dsRazliciceVar);
    FKvaliteta = FSloj = FRazlicica = 0;
    if (FVarianta < 1 || FNiansa < 1) {
        setRecept(0);
        return;
    }
    open(dsVarKvalitete, QStringLiteral("dpVarKvalitete"), {FVarianta, FNiansa});
    if (quality > 0)
        locateKey(dsVarKvalitete, QStringLiteral("KVALITETA"), quality);
    // FSloj and FRazlicica carry the remembered keys into focusQuality and focusLayer, which try
    // to find them again. With quality 2, layer 3 and version 1 shown, the reload returns to 2, 3
    // and 1 if all still exist; a key that is gone leaves the row on which the set opened.
    FSloj = layer;
    FRazlicica = version;
    focusQuality(dsVarKvalitete.currentRow());
}

// Rereads the layers of the quality in that row and continues with focusLayer. A row of -1, as
// from an empty grid, clears quality, layer, version and formula.
void FormulaEntry::focusQuality(int row)
{
    const int layerBefore = FSloj;
    const int versionBefore = FRazlicica;
    close(dsSlojiVar);
    close(dsRazliciceVar);
    if (!isOpen(dsVarKvalitete) || row < 0 || !dsVarKvalitete.setCurrentRow(row)) {
        FKvaliteta = FSloj = FRazlicica = 0;
        setRecept(0);
        return;
    }
    FKvaliteta = dsVarKvalitete.value(QStringLiteral("KVALITETA")).toInt();
    open(dsSlojiVar, QStringLiteral("dpSlojiVar"), {FKvaliteta, FNiansa, CurrentLanguageId()});
    if (layerBefore > 0)
        locateKey(dsSlojiVar, QStringLiteral("SLOJ"), layerBefore);
    FRazlicica = versionBefore;
    focusLayer(dsSlojiVar.currentRow());
}

void FormulaEntry::focusLayer(int row)
{
    const int versionBefore = FRazlicica;
    close(dsRazliciceVar);
    // The whole condition governs the choice: without a layer grid or a valid row the layer
    // becomes 0, and the versions then stay closed.
    FSloj = isOpen(dsSlojiVar) && row >= 0 && dsSlojiVar.setCurrentRow(row) ? intOf(dsSlojiVar, "SLOJ") : 0;
    if (FNiansa > 0 && FKvaliteta > 0 && FSloj > 0) {
        openVersions();
        if (versionBefore > 0)
            locateKey(dsRazliciceVar, QStringLiteral("RAZLICICA"), versionBefore);
    }
    // Passing -1 makes focusVersion reset the version and the formula.
    focusVersion(isOpen(dsRazliciceVar) ? dsRazliciceVar.currentRow() : -1);
}

void FormulaEntry::openVersions()
{
    openSql(dsRazliciceVar, VersionsSql, {FNiansa, FKvaliteta, FSloj});
}

// The end of the cascade. A valid version leads to formulaCheck, so merely moving through the
// grids may ask whether to create a formula.
void FormulaEntry::focusVersion(int row)
{
    if (isOpen(dsRazliciceVar) && row >= 0 && dsRazliciceVar.setCurrentRow(row)) {
        FRazlicica = intOf(dsRazliciceVar, "RAZLICICA");
        formulaCheck();
        return;
    }
    FRazlicica = 0;
    setRecept(0);
}

// Returns true if a new row was added, which the caller must then follow up; false means the key
// was already there and has been focused. The new row exists in the grid alone and is gone at the
// next reload unless a formula has been created for it.
bool FormulaEntry::appendChoice(RecordSet &chosen, RecordSet &offered, const QString &field, int key,
                                void (FormulaEntry::*focus)(int))
{
    if (locateKey(chosen, field, key)) {
        (this->*focus)(chosen.currentRow());
        if (FRecept == 0)
            formulaCheck(); // a row kept from a declined question asks again
        return false;
    }
    locateKey(offered, field, key);
    appendRow(chosen, {{field, key}, {QStringLiteral("IME"), offered.value(QStringLiteral("IME"))}});
    return true;
}

void FormulaEntry::addQuality(int kvaliteta)
{
    if (!isOpen(dsVarKvalitete) || kvaliteta <= 0)
        return;
    if (!appendChoice(dsVarKvalitete, dsKvalitete, QStringLiteral("KVALITETA"), kvaliteta, &FormulaEntry::focusQuality))
        return;
    close(dsSlojiVar);
    close(dsRazliciceVar);
    FKvaliteta = kvaliteta;
    // Layer and version start at 0, so the lookup yields no formula and formulaCheck offers to
    // create one for the quality alone.
    FSloj = FRazlicica = 0;
    formulaCheck();
}

void FormulaEntry::addLayer(int sloj)
{
    if (!isOpen(dsSlojiVar) || sloj <= 0)
        return;
    if (!appendChoice(dsSlojiVar, dsSloji, QStringLiteral("SLOJ"), sloj, &FormulaEntry::focusLayer))
        return;
    close(dsRazliciceVar);
    // FRazlicica keeps its value, so the new layer is looked up, and if need be created, with the
    // version chosen last.
    FSloj = sloj;
    formulaCheck();
}

void FormulaEntry::addVersion(int razlicica)
{
    if (!isOpen(dsSlojiVar) || FSloj <= 0 || razlicica <= 0)
        return;
    // The version grid is closed after a new layer was added, so it is opened here for the layer
    // in FSloj.
    if (!isOpen(dsRazliciceVar))
        openVersions();
    if (!locateKey(dsRazliciceVar, QStringLiteral("RAZLICICA"), razlicica))
        appendRow(dsRazliciceVar, {{QStringLiteral("RAZLICICA"), razlicica}});
    FRazlicica = razlicica;
    formulaCheck();
}

void FormulaEntry::changeLayer(int sloj)
{
    if (FRecept <= 0 || sloj <= 0 || sloj == layerShown())
        return;
    try {
        m_dm.ExecQuery(QStringLiteral("UPDATE RECEPTI SET SLOJ = ? WHERE RECEPT = ?"), {sloj, FRecept});
    } catch (const std::exception &error) {
        emit changed(); // the row shows its layer again
        throw AppError(TranslateDbError(errorMessage(error)));
    }
    FSloj = sloj;
    close(dsSlojiVar); // read again below, the moved layer focused
    open(dsSlojiVar, QStringLiteral("dpSlojiVar"), {FKvaliteta, FNiansa, CurrentLanguageId()});
    // reloadFormulaGrids remembers the layer of the current row. When a formula moves from layer 1
    // to 2, the grid must therefore stand on 2 already, or the reload would go back to 1.
    locateKey(dsSlojiVar, QStringLiteral("SLOJ"), sloj);
    reloadFormulaGrids();
}

// Layer and version are not required here, so a formula can be created with both at 0. A variant
// whose name begins with "=" is ruled out.
bool FormulaEntry::findFormulaEnabled() const
{
    const QString variant = variantText();
    return FZnamka > 0 && !FBarKoda.isEmpty() && FBarva_Ime > 0 && FNiansa > 0 && !variant.isEmpty()
           && !variant.startsWith(QLatin1Char('=')) && isOpen(dsVarKvalitete) && qualityShown() != 0;
}

void FormulaEntry::formulaLookup()
{
    // A version of 0 is not searched for and gives no formula, even if RECEPTI holds such a row.
    if (!variantText().isEmpty() && FRazlicica > 0 && FNiansa > 0 && isOpen(dsKvalitete)) {
        setRecept(m_dm.ExecQueryResult(FormulaSql, QStringLiteral("RECEPT"), 0,
                                       {FNiansa, qualityShown(), layerShown(), FRazlicica}).toInt());
        return;
    }
    setRecept(0);
}

void FormulaEntry::formulaCheck()
{
    try {
        if (!findFormulaEnabled()) {
            emit changed();
            return;
        }
        formulaLookup();
        const int quality = qualityShown();
        // Asked only if the lookup found no formula, so an existing one is opened without a
        // question.
        if (quality > 0 && FRecept == 0
            && OperatorMessages().confirm(EntryTexts::addFormula())) {
            setRecept(m_dm.ReceptDodaj(FNiansa, quality, layerShown(), FRazlicica, m_newActive ? 1 : 0));
            // This runs the focus cascade, which can enter formulaCheck again while this call is
            // still active.
            reloadFormulaGrids();
        }
    } catch (const std::exception &error) {
        const QString reason = TranslateDbError(errorMessage(error));
        // With an empty reason the text serves as a prefix, so the test works as long as the
        // reason stands at the end of the message. Without it a nested failure would be wrapped
        // twice.
        if (reason.startsWith(EntryTexts::formulaCreationFailed(QString())))
            throw; // a nested check has said it already
        throw AppError(EntryTexts::formulaCreationFailed(reason));
    }
    emit changed();
}

// The formula

void FormulaEntry::setRecept(int recept)
{
    FRecept = std::max(recept, 0);
    // Closed first, so the previous header does not remain when the new formula is 0 or cannot be
    // read.
    close(dsRecept);
    if (FRecept > 0) {
        open(dsRecept, QStringLiteral("dpRecept"), {FRecept});
        reloadLines();
        reloadPositions();
        reloadComments();
        const int quality = dsRecept.value(QStringLiteral("KVALITETA")).toInt();
        // Moves the quality grid to the formula's own quality; reloadFormulaGrids later reads that
        // row.
        if (isOpen(dsVarKvalitete) && quality != qualityShown())
            locateKey(dsVarKvalitete, QStringLiteral("KVALITETA"), quality);
    } else {
        close(dsMixRec);
        close(dsPozicije);
        close(dsRecKomentarji);
    }
    emit changed();
}

void FormulaEntry::reloadLines()
{
    open(dsMixRec, QStringLiteral("dpMixRec"), {FRecept});
    keyFromDatabase(dsMixRec, "MIX_REC_ID");
    dsMixRec.setFieldRequired(QStringLiteral("IME"), false); // the mix's name, joined, never written
    dsMixRec.setFieldFormats(QStringLiteral("KOLICINA"), QStringLiteral("#,##0.000"));
}

void FormulaEntry::reloadPositions()
{
    // The shade is taken from the formula's record. Positions belong to the shade, so formulas
    // with the same shade show the same ones.
    const int niansa = m_dm.ExecQueryResult(QStringLiteral("SELECT NIANSA FROM RECEPTI WHERE RECEPT = ?"),
                                            QStringLiteral("NIANSA"), 0, {FRecept}).toInt();
    open(dsPozicije, QStringLiteral("dpPozicije"), {niansa});
}

void FormulaEntry::reloadComments()
{
    open(dsRecKomentarji, QStringLiteral("dpRecKomentarji"), {FRecept, CurrentLanguageId()});
    keyFromDatabase(dsRecKomentarji, "REC_KOMENTAR");
}

void FormulaEntry::saveHeader()
{
    if (!isOpen(dsRecept))
        return;
    if (dsRecept.state() != RecordSet::State::Browse)
        dsRecept.post();
    apply(dsRecept, QStringLiteral("dpRecept"), [this] { setRecept(FRecept); });
    // The order matters: setRecept puts the quality grid on the saved quality, and
    // reloadFormulaGrids then remembers that row.
    setRecept(FRecept);
    reloadFormulaGrids();
    emit focusWanted(Focus::LinesGrid);
}

void FormulaEntry::deleteFormula()
{
    if (FRecept <= 0 || !OperatorMessages().confirm(EntryTexts::deleteFormula()))
        return;
    m_dm.ReceptBrisi(FRecept);
    setRecept(0);
    // Reloading from the variant down also refreshes the grids, so a combination left without
    // formulas drops out.
    reloadVariants();
}

// A change of a formula's detail rows, written at once and read again (a refused one as stored).
void FormulaEntry::writeDetail(RecordSet &set, const QString &source, const std::function<void()> &reload,
                               const std::function<void()> &change)
{
    // The change is made in the set, stored by apply, then read again to fetch database keys and
    // joined names. If the write is refused, apply has already reloaded the rows and its error
    // skips the rest.
    change();
    apply(set, source, reload);
    reload();
    emit changed();
}

void FormulaEntry::removeDetail(RecordSet &set, const QString &source, int row, const std::function<void()> &reload)
{
    if (isOpen(set) && set.setCurrentRow(row))
        writeDetail(set, source, reload, [&set] { set.removeCurrent(); });
}

void FormulaEntry::appendLine(int mix, double kolicina)
{
    if (FRecept <= 0)
        throw AppError(EntryTexts::formulaMissing());
    writeDetail(dsMixRec, QStringLiteral("dpMixRec"), [this] { reloadLines(); }, [&] {
        appendRow(dsMixRec, {{QStringLiteral("RECEPT"), FRecept}, {QStringLiteral("MIX"), mix},
                             {QStringLiteral("KOLICINA"), kolicina}});
    });
}

void FormulaEntry::changeLine(int row, int mix, double kolicina)
{
    if (!isOpen(dsMixRec) || !dsMixRec.setCurrentRow(row))
        return;
    writeDetail(dsMixRec, QStringLiteral("dpMixRec"), [this] { reloadLines(); }, [&] {
        dsMixRec.edit();
        dsMixRec.setValue(QStringLiteral("MIX"), mix);
        dsMixRec.setValue(QStringLiteral("KOLICINA"), kolicina);
        dsMixRec.post();
    });
}

void FormulaEntry::removeLine(int row)
{
    removeDetail(dsMixRec, QStringLiteral("dpMixRec"), row, [this] { reloadLines(); });
}

// Positions are shown through GET_LASTNOSTI, with their box and supplement names, and written to
// their own table: a procedure's result has no table to write back to.
void FormulaEntry::writePositions(const std::function<void(RecordSet &table)> &change)
{
    // A local table, so a refused write needs no undoing: dsPozicije still shows the stored rows
    // and the error goes to the caller.
    RecordSet table;
    m_dm.OpenSql(QStringLiteral("dpPozicijeAll"), QStringLiteral("SELECT * FROM POZICIJE WHERE NIANSA = ? ORDER BY OPIS"),
                 table, {FNiansa});
    keyFromDatabase(table, "POZICIJA");
    change(table);
    m_dm.ApplyUpdates(QStringLiteral("dpPozicijeAll"), table);
    reloadPositions();
    emit changed();
}

void FormulaEntry::appendPosition(const QString &opis, const QVariant &boks, const QVariant &dopolnilo)
{
    if (FNiansa <= 0 || FRecept <= 0)
        throw AppError(EntryTexts::formulaMissing());
    // The box is required and is checked before the table is opened, while the supplement may be
    // null.
    if (boks.isNull())
        throw AppError(MissingInput({QStringLiteral("BOKS"), EntryTexts::boxCaption()}).warning());
    writePositions([&](RecordSet &table) {
        appendRow(table, {{QStringLiteral("NIANSA"), FNiansa}, {QStringLiteral("OPIS"), opis.trimmed()},
                          {QStringLiteral("BOKS"), boks}, {QStringLiteral("DOPOLNILO"), dopolnilo}});
    });
}

void FormulaEntry::removePosition(int row)
{
    if (!isOpen(dsPozicije) || !dsPozicije.setCurrentRow(row))
        return;
    // The shown rows and the table may be ordered differently, so the row is carried over by its
    // key and not by its number. If the key is no longer in the table, nothing is removed and the
    // reread shows the current rows.
    const QVariant key = dsPozicije.value(QStringLiteral("POZICIJA"));
    writePositions([&](RecordSet &table) {
        if (locateKey(table, QStringLiteral("POZICIJA"), key))
            table.removeCurrent();
    });
}

void FormulaEntry::appendComment(int komentar)
{
    if (FRecept <= 0)
        throw AppError(EntryTexts::formulaMissing());
    writeDetail(dsRecKomentarji, QStringLiteral("dpRecKomentarji"), [this] { reloadComments(); }, [&] {
        appendRow(dsRecKomentarji, {{QStringLiteral("RECEPT"), FRecept}, {QStringLiteral("KOMENTAR"), komentar}});
    });
}

void FormulaEntry::removeComment(int row)
{
    removeDetail(dsRecKomentarji, QStringLiteral("dpRecKomentarji"), row, [this] { reloadComments(); });
}

// Compares row by row instead of locating, which leaves the list's current row where it is. A null
// key, an unknown key or a list without these columns gives an empty name.
QString FormulaEntry::supplementName(const QVariant &dopolnilo) const
{
    const int field = dsDopolnila.fieldIndex(QStringLiteral("DOPOLNILO"));
    const int name = dsDopolnila.fieldIndex(QStringLiteral("IME"));
    if (dopolnilo.isNull() || field < 0 || name < 0)
        return {};
    for (int row = 0; row < dsDopolnila.recordCount(); ++row)
        if (dsDopolnila.value(row, field) == dopolnilo)
            return dsDopolnila.value(row, name).toString();
    return {};
}

// Reports sets with an edit or insert still open; changes already posted are not listed. The
// variant set is not among those checked, so a pending default variant does not count.
QStringList FormulaEntry::pendingChanges() const
{
    QStringList pending;
    const std::pair<const RecordSet *, const char *> sets[] = {
        {&dsBarve_Imena, " barve"}, {&dsNiansa, "nianse"}, {&dsRecept, "recept"}, {&dsMixRec, "mixi"}};
    for (const auto &[set, description] : sets)
        if (set->state() != RecordSet::State::Browse)
            pending << QLatin1String(description);
    return pending;
}

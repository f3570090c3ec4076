/*
 * Builds the formula entry dialog and keeps its controls in line with one FormulaEntry object,
 * m_entry, which holds the current selection and the datasets. The constructor lays out the
 * controls and connects them, and OpenDataset() must follow to read the data and fill the lookup
 * lists. Button clicks, list choices and grid row clicks run through step(), which lets one action
 * run at a time, executes it under CommandGuard and then calls refresh(). refresh() reads the
 * state back from m_entry and sets texts, selections and enabled states, so the controls hold no
 * selection of their own. On closing, done() settles pending changes first.
 */
#include "ui/entry/TfrmReceptiVnos.h"

#include "core/context/AppContext.h"
#include "editor/RecordForm.h"
#include "entry/EntryTexts.h"
#include "ui/entry/ChoiceList.h"
#include "ui/entry/RecordGrid.h"
#include "ui/entry/TfrmChipSearch.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Keys are plain ASCII, but the default captions contain Slovene letters such as č and š, so only
// the default is decoded as UTF-8.
QString text(const char *key, const char *defaultText)
{
    return GetTextDef(QLatin1String(key), QString::fromUtf8(defaultText));
}

// Starts a horizontal line at the bottom of the given layout. The outer layout takes ownership, so
// callers just add widgets to the returned line.
QHBoxLayout *row(QVBoxLayout *layout)
{
    auto *line = new QHBoxLayout;
    layout->addLayout(line);
    return line;
}

// The label gets the same parent as the widget, so the widget must have been created with its
// parent before it is passed in.
void addLabelled(QHBoxLayout *line, const QString &caption, QWidget *widget)
{
    line->addWidget(new QLabel(caption, widget->parentWidget()));
    line->addWidget(widget);
}

} // namespace

// The three field bindings are given datasets that live inside m_entry, so m_entry has to be
// constructed before them and must outlive them.
TfrmReceptiVnos::TfrmReceptiVnos(TdmPigmora &dm, EntryEditors editors, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_entry(dm, std::move(editors))
    , m_colourFields(m_entry.dsBarve_Imena)
    , m_shadeFields(m_entry.dsNiansa)
    , m_headerFields(m_entry.dsRecept)
{
    setObjectName(QStringLiteral("frmReceptiVnos"));
    setWindowTitle(text("frmReceptiVnos", "Vnos recepta"));
    auto *layout = new QVBoxLayout(this);
    // The builders create the controls that refresh() later dereferences without a null check, so
    // they must have run before the first refresh. buildCommands() also connects to btnF3, which
    // buildVariantRow() creates, and therefore has to come after it.
    buildBrandRow(layout);
    buildColourRow(layout);
    buildVariantRow(layout);
    buildFormulaPanel(layout);
    auto *pages = new QTabWidget(this);
    auto *linesPage = new QWidget(pages);
    auto *otherPage = new QWidget(pages);
    buildLines(new QVBoxLayout(linesPage));
    buildOther(new QVBoxLayout(otherPage));
    pages->addTab(linesPage, text("tsReceptura", "&Receptura"));
    pages->addTab(otherPage, text("tsOstalo", "Ostalo"));
    layout->addWidget(pages, 1);
    buildCommands(layout);
    m_status = new QStatusBar(this);
    layout->addWidget(m_status);

    // The three bindings share the same callbacks: the first answers true unconditionally, the
    // second shows the binding's message as a warning box over this window.
    for (FieldBinding *binding : {&m_colourFields, &m_shadeFields, &m_headerFields})
        binding->setGuard([] { return true; }, [this](const QString &message) { MessageBox::warning(this, message); });
    connect(&m_entry, &FormulaEntry::changed, this, &TfrmReceptiVnos::refresh);
    connect(&m_entry, &FormulaEntry::focusWanted, this, &TfrmReceptiVnos::focus);
    connect(&m_entry, &FormulaEntry::statusText, m_status, [this](const QString &status) { m_status->showMessage(status); });
    // Leaving the variant panel for another control of this window offers to save a chip not yet saved.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Qt passes a null widget when focus comes from or goes to another application, so
        // switching programs does not count as leaving the panel. isAncestorOf() does not reach
        // into other windows either, so a message box or the chip search taking the focus is
        // ignored too.
        if (old && now && pnlVarianta->isAncestorOf(old) && !pnlVarianta->isAncestorOf(now) && isAncestorOf(now))
            step([this] { m_entry.leaveVariantPanel(eChip->text()); });
    });
    resize(1000, 820);
}

TfrmReceptiVnos::~TfrmReceptiVnos() = default;

// Opens the datasets under the guard, then fills the lists and refreshes whether or not that
// succeeded. The caller learns the outcome from the return value only.
bool TfrmReceptiVnos::OpenDataset()
{
    const bool opened = CommandGuard::run(this, [this] { m_entry.OpenDataset(); });
    // These seven lookup lists are filled here and not touched by refreshLists(), which refills
    // just the brand, code, name and variant lists. A lookup that changes later shows up only
    // after another OpenDataset().
    ChoiceList::fill(cbOsnovnaBarva, ChoiceList::fromRecords(m_entry.dsBarveOsnovne, QStringLiteral("BARVA_OSNOVNA"), QStringLiteral("OPIS")), {});
    ChoiceList::fill(cbKvaliteta, ChoiceList::fromRecords(m_entry.dsKvalitete, QStringLiteral("KVALITETA"), QStringLiteral("IME")), {});
    ChoiceList::fill(cbSloj, ChoiceList::fromRecords(m_entry.dsSloji, QStringLiteral("SLOJ"), QStringLiteral("IME")), {});
    ChoiceList::fill(cbMix, ChoiceList::fromRecords(m_entry.dsMixi, QStringLiteral("MIX"), QStringLiteral("MIX_CLEAN")), {});
    ChoiceList::fill(cbBoks, ChoiceList::fromRecords(m_entry.dsBoksi, QStringLiteral("BOKS"), QStringLiteral("OPIS")), {});
    ChoiceList::fill(cbDopolnilo, ChoiceList::fromRecords(m_entry.dsDopolnila, QStringLiteral("DOPOLNILO"), QStringLiteral("OPIS")), {});
    ChoiceList::fill(cbKomentar, ChoiceList::fromRecords(m_entry.dsKomentarji, QStringLiteral("KOMENTAR"), QStringLiteral("OPIS")), {});
    // Choice fields of the colour name store codes; their lists are known once the lookups are read.
    QVector<std::pair<QString, QVariant>> countries{{QString(), QVariant()}};
    // fromRecords() yields key then name, while the binding wants name then key, hence the swap.
    // The list starts with an empty name and a null value so that the operator can clear the
    // field.
    for (const auto &[key, name] : ChoiceList::fromRecords(m_entry.dsDrzave, QStringLiteral("DRZAVA"), QStringLiteral("IME")))
        countries.push_back({name, key});
    QVector<std::pair<QString, QVariant>> languages{{QString(), QVariant()}};
    for (const auto &[key, name] : ChoiceList::fromRecords(m_entry.dsJeziki, QStringLiteral("JEZIK"), QStringLiteral("IME")))
        languages.push_back({name, key});
    // The two lists are not members, so they are found by the object names given in
    // buildColourRow(). Renaming one there means renaming it here and in refresh().
    m_colourFields.bind(findChild<QComboBox *>(QStringLiteral("cbDrzava")), QStringLiteral("DRZAVA"), countries);
    m_colourFields.bind(findChild<QComboBox *>(QStringLiteral("cbJezik")), QStringLiteral("JEZIK"), languages);
    refresh();
    return opened;
}

// Building

QPushButton *TfrmReceptiVnos::button(const char *name, const QString &caption, const std::function<void()> &work)
{
    // The work passed in always runs inside step(), so callers need no error handling or refresh
    // of their own.
    auto *pressed = new QPushButton(caption, this);
    // refresh() finds several buttons by this name, among them the ones for formula lines,
    // positions and comments, which have no member variable.
    pressed->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then press one of them. Here Enter only finishes the edit.
    pressed->setAutoDefault(false);
    connect(pressed, &QPushButton::clicked, this, [this, work] { step(work); });
    return pressed;
}

// Creates the list as a child of the dialog; the layout it is added to later moves it into its
// panel. Without NoInsert, Qt would add a typed text to an editable list as a new entry when Enter
// is pressed.
QComboBox *TfrmReceptiVnos::choiceList(const char *name, bool editable)
{
    auto *list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->setEditable(editable);
    if (editable)
        list->setInsertPolicy(QComboBox::NoInsert);
    list->setMinimumWidth(150);
    return list;
}

QLineEdit *TfrmReceptiVnos::lineEdit(const char *name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// A list takes a choice from its drop-down at once and a typed text when the operator leaves it.
void TfrmReceptiVnos::listLeft(QComboBox *list, const std::function<void(const QVariant &key, const QString &text)> &chosen)
{
    // One choice can arrive twice, first from the drop-down and again when the field loses focus,
    // and leaving an untouched field also gets here. The handlers therefore compare with the
    // current state before they act.
    const auto take = [this, list, chosen] { step([&] { chosen(ChoiceList::keyOfText(list), list->currentText().trimmed()); }); };
    connect(list, &QComboBox::activated, this, take);
    if (list->lineEdit())
        connect(list->lineEdit(), &QLineEdit::editingFinished, this, take);
}

// Adapts listLeft() to lists with integer keys, where 0 means nothing chosen. With 7 selected,
// leaving the field unchanged gives 7 and does nothing, and emptying it gives 0 and calls set(0).
// A text that matches no entry has no valid key and goes to typed().
void TfrmReceptiVnos::keyedList(QComboBox *list, const std::function<int()> &current, const std::function<void(int)> &set,
                                const std::function<void(const QString &typed)> &typed)
{
    listLeft(list, [current, set, typed](const QVariant &key, const QString &text) {
        if (key.isValid() || text.isEmpty()) {
            const int chosen = key.isValid() ? key.toInt() : 0;
            if (chosen != current())
                set(chosen);
        } else {
            typed(text);
        }
    });
}

// The box is handed back through the reference, and controls added to the returned layout become
// its children. The focus check on pnlVarianta in the constructor relies on that parentage.
QVBoxLayout *TfrmReceptiVnos::panel(QVBoxLayout *layout, const char *name, QWidget *&box)
{
    box = new QGroupBox(this);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return new QVBoxLayout(box);
}

// Runs one operator action. Actions that arrive while another is running are dropped, not queued.
void TfrmReceptiVnos::step(const std::function<void()> &work)
{
    if (m_busy)
        return; // a box of the running step took the focus
    // The rollback object clears the flag on leaving the function by whatever path, including an
    // exception, so a failed action cannot leave the window ignoring input.
    const QScopedValueRollback<bool> busy(m_busy, true);
    CommandGuard::run(this, work);
    // Runs after a failed action too, which brings the controls back to what m_entry holds. m_busy
    // is still set at this point, so focus changes caused by disabling a control do not start
    // another step.
    refresh();
}

// Stores on the button whether its editor was supplied. refresh() reads this property through
// withEditor, so a button without an editor stays disabled whatever is selected, and the tooltip
// tells the operator why.
void TfrmReceptiVnos::editorButton(QPushButton *pressed, bool installed)
{
    if (!installed)
        pressed->setToolTip(text("hintUrejevalnikNiNaVoljo", "Ta urejevalnik še ni na voljo."));
    pressed->setProperty("editorInstalled", installed);
}

void TfrmReceptiVnos::buildBrandRow(QVBoxLayout *layout)
{
    QHBoxLayout *line = row(layout);
    loZnamke = choiceList("loZnamke", true);
    addLabelled(line, text("lblZnamka", "Znamka:"), loZnamke);
    // Brands not found in the list are passed on in upper case; a match in the list goes by its
    // key instead.
    keyedList(loZnamke, [this] { return m_entry.Znamka(); }, [this](int key) { m_entry.setZnamka(key); },
              [this](const QString &typed) { m_entry.brandTyped(typed.toUpper()); });
    btnUrediZnamko = button("btnUrediZnamko", text("btnUrediZnamko", "Uredi znamko"), [this] { m_entry.editBrand(); });
    btnDodajZnamko = button("btnDodajZnamko", text("btnDodajZnamko", "Dodaj znamko"), [this] { m_entry.addBrand(); });
    // An editor counts as installed when the EntryEditors passed to the constructor contains a
    // callable for it.
    editorButton(btnUrediZnamko, bool(m_entry.editors().editBrand));
    editorButton(btnDodajZnamko, bool(m_entry.editors().insertBrand));
    line->addWidget(btnUrediZnamko);
    line->addWidget(btnDodajZnamko);
    lblTip = new QLabel(this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    line->addWidget(lblTip);
    line->addStretch();
}

void TfrmReceptiVnos::buildColourRow(QVBoxLayout *layout)
{
    QVBoxLayout *rows = panel(layout, "pnlBarva", pnlBarva);
    auto *line = new QHBoxLayout;
    rows->addLayout(line);
    loBarKoda = choiceList("loBarKoda", true);
    addLabelled(line, text("lblKoda", "Koda"), loBarKoda);
    // Colour codes are text, so keyedList() with its integer keys does not fit. The input is put
    // in upper case before comparing: with AB12 selected, typing ab12 changes nothing. A cleared
    // field sets an empty code, and an unknown one goes to codeTyped().
    listLeft(loBarKoda, [this](const QVariant &key, const QString &typed) {
        const QString code = typed.toUpper();
        if (code == m_entry.BarKoda())
            return;
        if (key.isValid() || code.isEmpty())
            m_entry.setBarKoda(key.isValid() ? key.toString() : QString());
        else
            m_entry.codeTyped(code);
    });
    loBarve_Imena = choiceList("loBarve_Imena", true);
    addLabelled(line, text("lblIme", "Ime:"), loBarve_Imena);
    keyedList(loBarve_Imena, [this] { return m_entry.Barva_Ime(); }, [this](int key) { m_entry.setBarva_Ime(key); },
              [this](const QString &typed) { m_entry.colourNameTyped(typed); });
    btnDodajBarvo = button("btnDodajBarvo", text("btnDodajBarvo", "Dodaj barvo"), [this] { m_entry.addColour(); });
    btnUrediBarvo = button("btnUrediBarvo", text("btnUrediBarvo", "Uredi barvo"), [this] { m_entry.editColour(); });
    // Adding and editing a colour depend on the same editColour editor, so the two buttons are
    // available or missing together.
    editorButton(btnDodajBarvo, bool(m_entry.editors().editColour));
    editorButton(btnUrediBarvo, bool(m_entry.editors().editColour));
    line->addWidget(btnDodajBarvo);
    line->addWidget(btnUrediBarvo);

    auto *fields = new QHBoxLayout;
    rows->addLayout(fields);
    // Each entry gives the dataset field, then the object name and the caption of its edit.
    // refresh() looks these edits up by object name, so a new one must also be added to its list
    // there to be disabled when no colour name is selected.
    const std::pair<const char *, std::pair<const char *, const char *>> edits[] = {
        {"VELJA_OD", {"eVeljaOd", "Velja od"}}, {"VELJA_DO", {"eVeljaDo", "do"}}, {"SIJAJ", {"eSijaj", "Sijaj"}},
        {"ST", {"eST", "ST"}}};
    for (const auto &[field, control] : edits) {
        QLineEdit *edit = lineEdit(control.first);
        edit->setMaximumWidth(70);
        addLabelled(fields, QString::fromUtf8(control.second), edit);
        m_colourFields.bind(edit, QLatin1String(field), true);
    }
    // Only created and placed here. They show nothing useful until OpenDataset() binds them
    // together with their entries.
    QComboBox *country = choiceList("cbDrzava", false);
    QComboBox *language = choiceList("cbJezik", false);
    addLabelled(fields, text("lblDrzava", "Država"), country);
    addLabelled(fields, text("lblJezik", "Jezik"), language);
    // Edits to the colour name fields stay pending until this button is pressed, or until done()
    // asks about them on closing.
    btnShraniBarvo = button("btnShraniBarvo", text("btnShrani", "Shrani"), [this] { m_entry.saveColourName(); });
    fields->addWidget(btnShraniBarvo);
    fields->addStretch();
}

void TfrmReceptiVnos::buildVariantRow(QVBoxLayout *layout)
{
    QVBoxLayout *rows = panel(layout, "pnlVarianta", pnlVarianta);
    auto *line = new QHBoxLayout;
    rows->addLayout(line);
    loVariante = choiceList("loVariante", true);
    addLabelled(line, text("lblVarianta", "Varianta:"), loVariante);
    keyedList(loVariante, [this] { return m_entry.Varianta(); }, [this](int key) { m_entry.setVarianta(key); },
              [this](const QString &typed) {
                  if (typed.compare(m_entry.variantText(), Qt::CaseInsensitive) == 0)
                      return; // the pending default variant shows its name
                  // The text is checked before m_entry sees it. After the error box, the refresh
                  // at the end of step() fills the list again from the selection that still holds,
                  // so the rejected text does not stay behind as if accepted.
                  if (m_entry.isVariantTextValid(typed))
                      m_entry.variantTyped(typed);
                  else
                      MessageBox::error(this, EntryTexts::invalidVariant());
              });
    btnDodajVarianto = button("btnDodajVarianto", text("btnDodajVarianto", "Dodaj varianto"), [this] { m_entry.addVariant(QString()); });
    btnUrediVarianto = button("btnUrediVarianto", text("btnUrediVarianto", "Uredi varianto"), [this] { m_entry.editVariant(); });
    btnBrisiVarianto = button("btnBrisiVarianto", text("btnBrisiVarianto", "Briši varianto"), [this] { m_entry.deleteVariant(); });
    editorButton(btnDodajVarianto, bool(m_entry.editors().insertVariant));
    editorButton(btnUrediVarianto, bool(m_entry.editors().editVariant));
    line->addWidget(btnDodajVarianto);
    line->addWidget(btnUrediVarianto);
    line->addWidget(btnBrisiVarianto);

    eChip = lineEdit("eChip");
    eChip->setMaximumWidth(90);
    addLabelled(line, QStringLiteral("Chip"), eChip);
    // textEdited is sent for typing but not for setText(), so the number that refresh() proposes
    // does not count as typed. chipStep() receives the flag and can tell the two apart.
    connect(eChip, &QLineEdit::textEdited, this, [this] { m_chipTyped = true; });
    connect(eChip, &QLineEdit::editingFinished, this, [this] {
        // A field that is disabled while it has the focus loses it and can report the end of
        // editing. This check keeps such a report from being taken as the operator's chip number.
        if (eChip->isEnabled())
            step([this] { m_entry.chipStep(eChip->text(), m_chipTyped); });
    });
    // The marker of a chip not yet saved; a click saves it.
    btnChipMarker = button("imgChip", QStringLiteral("●"), [this] { m_entry.chipStep(eChip->text(), m_chipTyped); });
    btnChipMarker->setFlat(true);
    btnChipMarker->setToolTip(EntryTexts::chipNotSet());
    line->addWidget(btnChipMarker);
    btnF3 = button("btnF3", QStringLiteral("F3"), [this] { openChipSearch(); });
    btnF3->setToolTip(EntryTexts::findShade());
    line->addWidget(btnF3);
    line->addStretch();

    auto *shade = new QHBoxLayout;
    rows->addLayout(shade);
    cbOsnovnaBarva = choiceList("cbOsnovnaBarva", false);
    addLabelled(shade, text("lblOsnBarva", "Osn. barva"), cbOsnovnaBarva);
    // activated is sent for a choice by the operator only, so the selection that refresh() shows
    // in this list is not written back to the shade.
    connect(cbOsnovnaBarva, &QComboBox::activated, this, [this] {
        step([this] { m_entry.setBasicColour(cbOsnovnaBarva->currentData().toInt()); });
    });
    lblPigmosnova = new QLabel(this);
    lblPigmosnova->setObjectName(QStringLiteral("lblPigmosnova"));
    addLabelled(shade, text("lblPigmosn", "Pigmosn.:"), lblPigmosnova);
    lblBoks = new QLabel(this);
    lblBoks->setObjectName(QStringLiteral("lblBoks"));
    addLabelled(shade, text("lblBoks", "Boks:"), lblBoks);
    // The caption is made from the field name by lowering everything after the first letter:
    // EFFECT becomes Effect and KODIRANJE becomes Kodiranje.
    for (const auto &[field, name] : {std::pair{"EFFECT", "eEffect"}, std::pair{"KODIRANJE", "eKodiranje"}}) {
        QLineEdit *edit = lineEdit(name);
        edit->setMaximumWidth(90);
        addLabelled(shade, QString::fromLatin1(field).left(1) + QString::fromLatin1(field).mid(1).toLower(), edit);
        m_shadeFields.bind(edit, QLatin1String(field), true);
        // Unlike the colour name fields, which wait for their save button, these two save the
        // shade as soon as the field is left.
        connect(edit, &QLineEdit::editingFinished, this, [this] { step([this] { m_entry.saveShade(); }); });
    }
    shade->addStretch();
}

// Puts the header form on the left, followed by one column each for qualities, layers and
// versions. Line edits placed in this panel are enabled and disabled by refresh() as a group,
// without being named there.
void TfrmReceptiVnos::buildFormulaPanel(QVBoxLayout *layout)
{
    pnlRecept = new QGroupBox(this);
    pnlRecept->setObjectName(QStringLiteral("pnlRecept"));
    auto *columns = new QHBoxLayout(pnlRecept);
    layout->addWidget(pnlRecept);

    auto *header = new QFormLayout;
    columns->addLayout(header);
    lblRecept = new QLabel(this);
    lblRecept->setObjectName(QStringLiteral("lblRecept"));
    header->addRow(text("lblRecept", "Recept"), lblRecept);
    auto *active = new QCheckBox(text("cbAktivnost", "Aktivnost"), this);
    active->setObjectName(QStringLiteral("cbAktivnost"));
    m_headerFields.bind(active, QStringLiteral("AKTIVNOST"));
    header->addRow(QString(), active);
    lblAktualnost = new QLabel(this);
    lblAktualnost->setObjectName(QStringLiteral("lblAktualnost"));
    header->addRow(text("lblAktualnost", "Aktualnost"), lblAktualnost);
    const std::pair<const char *, std::pair<const char *, const char *>> edits[] = {
        {"BAZA_OD", {"eBazaOd", "Baza od"}}, {"BAZA_DO", {"eBazaDo", "do"}}, {"KOMENTAR_DRAVIK", {"eKomentar", "Komentar"}},
        {"PIGM_OSNOVA", {"ePigmOsn", "Pigm osn"}}, {"ID_3C", {"eID3C", "ID_3C"}}, {"ETALON", {"eEtalon", "Etalon"}},
        {"VIR_REC", {"eVirRec", "Vir_Rec"}}, {"RECEPT_NEW", {"eReceptNew", "Recept_New"}}};
    for (const auto &[field, control] : edits) {
        QLineEdit *edit = lineEdit(control.first);
        header->addRow(QString::fromUtf8(control.second), edit);
        m_headerFields.bind(edit, QLatin1String(field));
    }
    btnShraniRecept = button("btnShraniRecept", text("btnShrani", "Shrani"), [this] { m_entry.saveHeader(); });
    // The caption says only Recept although the button deletes the formula, so the tooltip carries
    // the actual meaning.
    btnBrisiRecept = button("btnBrisiRecept", text("btnRecept", "Recept"), [this] { m_entry.deleteFormula(); });
    btnBrisiRecept->setToolTip(text("hintBrisiRecepturo", "Briši recepturo"));
    auto *headerButtons = new QHBoxLayout;
    headerButtons->addWidget(btnShraniRecept);
    headerButtons->addWidget(btnBrisiRecept);
    header->addRow(headerButtons);

    // Stacks a grid, its input and its buttons, with the grid taking the spare height. The extra
    // button may be null; only the layer column has one.
    const auto gridColumn = [&](RecordGrid *grid, QWidget *input, QPushButton *add, QPushButton *extra) {
        auto *column = new QVBoxLayout;
        column->addWidget(grid, 1);
        column->addWidget(input);
        column->addWidget(add);
        if (extra)
            column->addWidget(extra);
        columns->addLayout(column);
    };
    grdKvalitete = new RecordGrid(m_entry.dsVarKvalitete, {{QStringLiteral("IME"), text("colKvaliteta", "Kvaliteta")}},
                                  QStringLiteral("grdKvalitete"), this);
    // The click only tells m_entry which row is wanted. The highlighted row is then set by
    // refresh() from the dataset, so the grid follows m_entry even if the move was not carried
    // out.
    connect(grdKvalitete, &DataGrid::rowClicked, this, [this](int row) { step([&] { m_entry.focusQuality(row); }); });
    cbKvaliteta = choiceList("cbKvaliteta", false);
    // With nothing chosen in the list, currentData() is an invalid QVariant and toInt() turns it
    // into 0, so addQuality() can receive 0. The layer, mix and comment commands pass their keys
    // the same way.
    btnDodajKvaliteto = button("btnDodajKvaliteto", text("btnDodaj", "Dodaj"),
                               [this] { m_entry.addQuality(cbKvaliteta->currentData().toInt()); });
    gridColumn(grdKvalitete, cbKvaliteta, btnDodajKvaliteto, nullptr);

    grdSloji = new RecordGrid(m_entry.dsSlojiVar, {{QStringLiteral("IME"), text("colSloj", "Sloj")}}, QStringLiteral("grdSloji"), this);
    connect(grdSloji, &DataGrid::rowClicked, this, [this](int row) { step([&] { m_entry.focusLayer(row); }); });
    cbSloj = choiceList("cbSloj", false);
    btnDodajSloj = button("btnDodajSloj", text("btnDodaj", "Dodaj"), [this] { m_entry.addLayer(cbSloj->currentData().toInt()); });
    // The list beside it serves two commands: the chosen layer is either added to the variant or
    // used as the target for moving the current formula.
    btnPremakniSloj = button("btnPremakniSloj", text("btnPremakniSloj", "Premakni recept"),
                             [this] { m_entry.changeLayer(cbSloj->currentData().toInt()); });
    gridColumn(grdSloji, cbSloj, btnDodajSloj, btnPremakniSloj);

    grdRazlicice = new RecordGrid(m_entry.dsRazliciceVar, {{QStringLiteral("RAZLICICA"), text("colRazl", "Razl")}},
                                  QStringLiteral("grdRazlicice"), this);
    connect(grdRazlicice, &DataGrid::rowClicked, this, [this](int row) { step([&] { m_entry.focusVersion(row); }); });
    eRazlicica = new QSpinBox(this);
    eRazlicica->setObjectName(QStringLiteral("eRazlicica"));
    eRazlicica->setRange(1, 999);
    btnDodajRazlicico = button("btnDodajRazlicico", text("btnDodaj", "Dodaj"), [this] { m_entry.addVersion(eRazlicica->value()); });
    gridColumn(grdRazlicice, eRazlicica, btnDodajRazlicico, nullptr);
}

// Lines are not typed into the grid. The mix and quantity inputs below it feed both adding and
// changing, while changing and deleting act on the grid's current row.
void TfrmReceptiVnos::buildLines(QVBoxLayout *layout)
{
    grdMixi = new RecordGrid(m_entry.dsMixRec, {{QStringLiteral("IME"), text("MIX", "Mix")}, {QStringLiteral("KOLICINA"), text("Kolicina", "Količina")}},
                             QStringLiteral("grdMixi"), this);
    // The footer shows the total quantity with three decimals, the same precision as the quantity
    // input, so 1.25 and 0.5 add up to 1.750, written with the decimal sign of the locale.
    grdMixi->setFooterSum(m_entry.dsMixRec.fieldIndex(QStringLiteral("KOLICINA")), [](double sum) {
        return QLocale().toString(sum, 'f', 3);
    });
    grdMixi->setFooterVisible(true);
    layout->addWidget(grdMixi, 1);
    QHBoxLayout *line = row(layout);
    cbMix = choiceList("cbMix", false);
    eKolicina = new QDoubleSpinBox(this);
    eKolicina->setObjectName(QStringLiteral("eKolicina"));
    eKolicina->setDecimals(3);
    eKolicina->setRange(0, 1e6);
    line->addWidget(cbMix);
    line->addWidget(eKolicina);
    line->addWidget(button("btnDodajMix", text("btnDodaj", "Dodaj"),
                           [this] { m_entry.appendLine(cbMix->currentData().toInt(), eKolicina->value()); }));
    line->addWidget(button("btnSpremeniMix", text("btnSpremeni", "Spremeni"), [this] {
        m_entry.changeLine(grdMixi->currentRow(), cbMix->currentData().toInt(), eKolicina->value());
    }));
    line->addWidget(button("btnBrisiMix", text("btnBrisi", "Briši"), [this] { m_entry.removeLine(grdMixi->currentRow()); }));
    line->addStretch();
}

// The second page holds two independent groups, positions and comments, each with its grid above
// the inputs that feed it.
void TfrmReceptiVnos::buildOther(QVBoxLayout *layout)
{
    grdPozicije = new RecordGrid(m_entry.dsPozicije, {{QStringLiteral("OPIS"), text("colOpisPozicije", "Opis pozicije")},
                                                      {QStringLiteral("BOKSOPIS"), text("colBoks", "Boks")},
                                                      {QStringLiteral("DOPOLNILOOPIS"), text("colDopolnilo", "Dopolnilo")}},
                                 QStringLiteral("grdPozicije"), this);
    layout->addWidget(grdPozicije, 1);
    QHBoxLayout *positions = row(layout);
    ePozicija = lineEdit("ePozicija");
    cbBoks = choiceList("cbBoks", false);
    cbDopolnilo = choiceList("cbDopolnilo", false);
    positions->addWidget(ePozicija);
    positions->addWidget(cbBoks);
    positions->addWidget(cbDopolnilo);
    // Box and supplement are passed as QVariant instead of int, so a missing choice reaches
    // appendPosition() as an invalid value and not as the number 0.
    positions->addWidget(button("btnDodajPozicijo", text("btnDodaj", "Dodaj"), [this] {
        m_entry.appendPosition(ePozicija->text(), cbBoks->currentData(), cbDopolnilo->currentData());
    }));
    positions->addWidget(button("btnBrisiPozicijo", text("btnBrisi", "Briši"), [this] { m_entry.removePosition(grdPozicije->currentRow()); }));

    grdKomentarji = new RecordGrid(m_entry.dsRecKomentarji, {{QStringLiteral("PREVOD"), text("colKomentarRecepta", "Komentar recepta")}},
                                   QStringLiteral("grdKomentarji"), this);
    layout->addWidget(grdKomentarji, 1);
    QHBoxLayout *comments = row(layout);
    cbKomentar = choiceList("cbKomentar", false);
    comments->addWidget(cbKomentar, 1);
    comments->addWidget(button("btnDodajKomentar", text("btnDodaj", "Dodaj"), [this] { m_entry.appendComment(cbKomentar->currentData().toInt()); }));
    comments->addWidget(button("btnBrisiKomentar", text("btnBrisi", "Briši"), [this] { m_entry.removeComment(grdKomentarji->currentRow()); }));
}

void TfrmReceptiVnos::buildCommands(QVBoxLayout *layout)
{
    QHBoxLayout *line = row(layout);
    btnNajdiRecept = button("btnNajdiRecept", text("prNajdiRecept", "Najdi recept") + QStringLiteral(" F9"), [this] { m_entry.formulaCheck(); });
    // The shortcut clicks the button instead of calling formulaCheck() directly, so it follows the
    // button's enabled state and passes through step() like a mouse click.
    auto *f9 = new QAction(this);
    f9->setShortcut(Qt::Key_F9);
    addAction(f9);
    connect(f9, &QAction::triggered, btnNajdiRecept, [this] {
        if (btnNajdiRecept->isEnabled())
            btnNajdiRecept->click();
    });
    cbNoviAktivni = new QCheckBox(text("cbNoviAktivni", "Novi recepti so aktivni"), this);
    cbNoviAktivni->setObjectName(QStringLiteral("cbNoviAktivni"));
    // The box is checked before its signal is connected, so m_entry hears only of later changes.
    // Its own starting value therefore has to agree with this one.
    cbNoviAktivni->setChecked(true);
    connect(cbNoviAktivni, &QCheckBox::toggled, this, [this](bool on) { m_entry.setNewFormulasActive(on); });
    // Does the same as btnF3 in the variant panel, and refresh() enables both by the same
    // condition. The F3 key is tied to btnF3.
    btnNajdiNianso = button("btnNajdiNianso", EntryTexts::findShade() + QStringLiteral(" F3"), [this] { openChipSearch(); });
    auto *f3 = new QAction(this);
    f3->setShortcut(Qt::Key_F3);
    addAction(f3);
    connect(f3, &QAction::triggered, btnF3, [this] {
        if (btnF3->isEnabled())
            btnF3->click();
    });
    line->addWidget(btnNajdiRecept);
    line->addWidget(cbNoviAktivni);
    line->addWidget(btnNajdiNianso);
    // The master-data lists live in their own screens; until those land here the commands wait.
    for (const auto &[name, caption] : {std::pair{"btnBoksi", "Boksi"}, std::pair{"btnDopolnila", "Dopolnila"},
                                        std::pair{"btnSifrantVariant", "Šifrant variant"}}) {
        // The same string serves as the text key and as the object name. These buttons have no
        // click handler, and refresh() leaves them disabled.
        auto *list = new QPushButton(GetTextDef(QLatin1String(name), QString::fromUtf8(caption)), this);
        list->setObjectName(QLatin1String(name));
        list->setEnabled(false);
        list->setToolTip(text("hintSifrantNiNaVoljo", "Ta šifrant se odpre iz glavnega menija."));
        line->addWidget(list);
    }
    line->addStretch();
    // close() ends up in done(), which may ask about pending changes and refuse to close. Started
    // from this button it runs inside step(), so the focus moving to those questions triggers no
    // other action.
    QPushButton *exit = button("btnIzhod", text("prIzhod", "Izhod") + QStringLiteral(" F12"), [this] { close(); });
    auto *f12 = new QAction(this);
    f12->setShortcut(Qt::Key_F12);
    addAction(f12);
    connect(f12, &QAction::triggered, exit, &QPushButton::click);
    line->addWidget(exit);
}

// Showing the state

void TfrmReceptiVnos::refreshLists()
{
    ChoiceList::fill(loZnamke, ChoiceList::fromRecords(m_entry.dsZnamke, QStringLiteral("ZNAMKA"), QStringLiteral("ZNA_IME")),
                     m_entry.Znamka() > 0 ? QVariant(m_entry.Znamka()) : QVariant());
    ChoiceList::fill(loBarKoda, ChoiceList::fromRecords(m_entry.dsBarvaKode, QStringLiteral("BAR_KODA"), QStringLiteral("BAR_KODA")),
                     m_entry.BarKoda().isEmpty() ? QVariant() : QVariant(m_entry.BarKoda()));
    ChoiceList::fill(loBarve_Imena, ChoiceList::fromRecords(m_entry.dsBarve_Imena, QStringLiteral("BARVA_IME"), QStringLiteral("BAR_IME")),
                     m_entry.Barva_Ime() > 0 ? QVariant(m_entry.Barva_Ime()) : QVariant());
    ChoiceList::Entries variants;
    // Records without a key are left out, because choosing one could not identify a variant.
    for (const auto &entry : ChoiceList::fromRecords(m_entry.dsVariante, QStringLiteral("VARIANTA"), QStringLiteral("VAR_IME")))
        if (!entry.first.isNull())
            variants.push_back(entry);
    ChoiceList::fill(loVariante, variants, m_entry.Varianta() > 0 ? QVariant(m_entry.Varianta()) : QVariant());
    // A pending default variant is shown by its text, not by selecting an entry. The blocker keeps
    // the list from signalling this change as if it were input.
    if (m_entry.pendingDefaultVariant()) {
        const QSignalBlocker blocker(loVariante);
        loVariante->setEditText(m_entry.variantText());
    }
}

// Works everything out again from m_entry and can be called at any time after construction,
// including in the middle of a step through the changed signal. The selections unlock each other
// in order: a brand enables the code list, a code the name list, and a name the variant list.
void TfrmReceptiVnos::refresh()
{
    refreshLists();
    const bool brand = m_entry.Znamka() > 0;
    const bool code = !m_entry.BarKoda().isEmpty();
    const bool name = m_entry.Barva_Ime() > 0;
    // Both conditions must hold: the selection allows the command and editorButton() recorded an
    // editor for it.
    const auto withEditor = [](QPushButton *pressed, bool state) { pressed->setEnabled(state && pressed->property("editorInstalled").toBool()); };
    withEditor(btnDodajZnamko, true);
    withEditor(btnUrediZnamko, brand);
    lblTip->setText(brand ? text("lblTip", "Tip:") + QLatin1Char(' ') + m_entry.dsZnamke.value(QStringLiteral("TIP_IME")).toString() : QString());
    loBarKoda->setEnabled(brand);
    withEditor(btnDodajBarvo, brand);
    loBarve_Imena->setEnabled(code);
    withEditor(btnUrediBarvo, code);
    // The lookup result is used without a null check, so each name here must match an object name
    // set in the builders exactly.
    for (const char *field : {"eVeljaOd", "eVeljaDo", "eSijaj", "eST", "cbDrzava", "cbJezik", "btnShraniBarvo"})
        findChild<QWidget *>(QLatin1String(field))->setEnabled(name);
    m_colourFields.show();

    loVariante->setEnabled(name);
    withEditor(btnDodajVarianto, name);
    const bool variant = m_entry.Varianta() > 0;
    withEditor(btnUrediVarianto, variant);
    btnBrisiVarianto->setEnabled(variant);
    btnF3->setEnabled(m_entry.chipEnabled());
    btnNajdiNianso->setEnabled(m_entry.chipEnabled());
    eChip->setEnabled(m_entry.chipEnabled());
    // While a step runs and the cursor is in the chip field, the text and the typed flag are left
    // alone, so a refresh in mid-action does not wipe out the number being entered. In other cases
    // the proposed number replaces it and counts as not typed.
    if (!m_busy || !eChip->hasFocus()) {
        eChip->setText(m_entry.chipEnabled() ? QString::number(m_entry.proposedChip()) : QString());
        m_chipTyped = false;
    }
    btnChipMarker->setVisible(m_entry.chipMarkerVisible());
    // The shade's key alone is not enough: the fields below read from its dataset, which must be
    // open as well.
    const bool shade = m_entry.Niansa() > 0 && m_entry.isOpen(m_entry.dsNiansa);
    cbOsnovnaBarva->setEnabled(shade);
    ChoiceList::show(cbOsnovnaBarva, shade ? m_entry.dsNiansa.value(QStringLiteral("BARVA_OSNOVNA")) : QVariant());
    for (const char *field : {"eEffect", "eKodiranje"})
        findChild<QWidget *>(QLatin1String(field))->setEnabled(shade);
    m_shadeFields.show();
    lblPigmosnova->setText(variant ? m_entry.dsVariante.value(QStringLiteral("PIGMOSNOVA")).toString() : QString());
    lblBoks->setText(variant ? m_entry.dsVariante.value(QStringLiteral("BOKS")).toString() : QString());

    const bool qualities = m_entry.isOpen(m_entry.dsVarKvalitete);
    cbKvaliteta->setEnabled(qualities);
    btnDodajKvaliteto->setEnabled(qualities);
    const bool layers = m_entry.isOpen(m_entry.dsSlojiVar);
    cbSloj->setEnabled(layers);
    btnDodajSloj->setEnabled(layers);
    // Moving needs a formula to move, while adding a layer needs only the open layer list. The
    // version controls below additionally need a selected layer.
    btnPremakniSloj->setEnabled(layers && m_entry.Recept() > 0);
    eRazlicica->setEnabled(layers && m_entry.Sloj() > 0);
    btnDodajRazlicico->setEnabled(layers && m_entry.Sloj() > 0);
    btnNajdiRecept->setEnabled(m_entry.findFormulaEnabled());
    // The datasets decide which row is current, and the grids are set to match after each action.
    grdKvalitete->setCurrentRow(m_entry.dsVarKvalitete.currentRow());
    grdSloji->setCurrentRow(m_entry.dsSlojiVar.currentRow());
    grdRazlicice->setCurrentRow(m_entry.dsRazliciceVar.currentRow());

    const bool formula = m_entry.Recept() > 0 && m_entry.isOpen(m_entry.dsRecept);
    lblRecept->setText(formula ? QString::number(m_entry.Recept()) : QString());
    // A missing date gives an invalid QDate, whose text is empty, so the label stays blank.
    lblAktualnost->setText(formula ? m_entry.dsRecept.value(QStringLiteral("AKTUALNOST")).toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // findChildren() searches all levels and also returns the line edit that Qt places inside the
    // version spin box. That one is skipped because its state belongs to eRazlicica, which can be
    // enabled before a formula exists.
    for (QWidget *field : pnlRecept->findChildren<QLineEdit *>())
        if (field != eRazlicica->findChild<QLineEdit *>())
            field->setEnabled(formula);
    findChild<QWidget *>(QStringLiteral("cbAktivnost"))->setEnabled(formula);
    btnShraniRecept->setEnabled(formula);
    btnBrisiRecept->setEnabled(m_entry.deleteFormulaEnabled());
    m_headerFields.show();
    // These buttons sit on the two tab pages. They change records of the current formula, so they
    // stay off until one is selected and open.
    for (const char *name : {"btnDodajMix", "btnSpremeniMix", "btnBrisiMix", "btnDodajKomentar", "btnBrisiKomentar",
                             "btnDodajPozicijo", "btnBrisiPozicijo"})
        findChild<QWidget *>(QLatin1String(name))->setEnabled(formula);
}

// Translates the place m_entry asks for into a control. setFocus() does nothing on a disabled
// widget, so the target must already have been enabled by refresh() when the request arrives.
void TfrmReceptiVnos::focus(FormulaEntry::Focus where)
{
    QWidget *target = nullptr;
    switch (where) {
    case FormulaEntry::Focus::CodeList: target = loBarKoda; break;
    case FormulaEntry::Focus::ColourNameList: target = loBarve_Imena; break;
    case FormulaEntry::Focus::VariantList: target = loVariante; break;
    case FormulaEntry::Focus::ChipButton: target = btnF3; break;
    case FormulaEntry::Focus::BasicColour: target = cbOsnovnaBarva; break;
    case FormulaEntry::Focus::LinesGrid: target = grdMixi->view(); break;
    }
    if (target && isVisible())
        target->setFocus();
}

// Called from buttons only, so m_busy is set for as long as the modal search is open and focus
// changes behind it start nothing. The shade is passed on only if the search was accepted with a
// key above 0; otherwise the selection stays as it was.
void TfrmReceptiVnos::openChipSearch()
{
    TfrmChipSearch search(m_dm, this);
    search.OpenDataset();
    if (search.exec() == QDialog::Accepted && search.FNiansa() > 0)
        m_entry.shadeChosen(search.FNiansa());
}

// Closing: a pending change of the colour name, the shade, the header or the lines is saved, dropped
// or keeps the window, in that order.
void TfrmReceptiVnos::done(int result)
{
    // Each pending change gets its own question, and the window closes only after the last one is
    // settled.
    for (const QString &description : m_entry.pendingChanges()) {
        const MessageBox::Button answer = MessageBox::question(this, RecordForm::closeQuestion(description),
                                                               MessageBox::Buttons(MessageBox::Yes) | MessageBox::No | MessageBox::Cancel);
        // Cancel stops the closing but does not undo earlier answers. If the colour name was saved
        // with Yes and the next question is cancelled, the name stays saved and the window stays
        // open.
        if (answer == MessageBox::Cancel)
            return;
        const bool kept = CommandGuard::run(this, [&] {
            // The descriptions double as identifiers here and must match those from
            // pendingChanges() to the letter, including the leading space in the one for the
            // colour name.
            if (description == QLatin1String(" barve"))
                answer == MessageBox::Yes ? m_entry.saveColourName() : m_entry.dsBarve_Imena.cancel();
            else if (description == QLatin1String("nianse"))
                answer == MessageBox::Yes ? m_entry.saveShade() : m_entry.dsNiansa.cancel();
            else if (description == QLatin1String("recept"))
                answer == MessageBox::Yes ? m_entry.saveHeader() : m_entry.dsRecept.cancel();
            else
                m_entry.dsMixRec.cancel();
        });
        // If saving fails under the guard, the window stays open with the change still pending, so
        // the operator can correct it instead of losing it.
        if (!kept)
            return;
    }
    QDialog::done(result);
}

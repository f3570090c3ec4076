/*
 * Turns what is typed or chosen in three panels of boxes into the criteria of a colour search.
 * Entering a box or typing in it may refill its pick list through FillCombo, while a changed value
 * goes to boxValueChanged, which looks up its key and stores it in m_selectionA or m_selectionB;
 * an emptied box goes to clearCriterion. searchInput gathers these stored criteria with the free
 * text, and criteriaKnown tells whether the texts that need a key have one. Moving the focus into
 * another panel empties the boxes of the selections left behind, so the criteria of selections A
 * and B are not mixed.
 */
#include "ui/main/SearchPanels.h"

#include "core/context/AppContext.h"
#include "search/CriteriaLookups.h"
#include "search/PickListStatements.h"
#include "search/TSearchType.h"
#include "ui/widgets/CheckListComboBox.h"
#include "ui/widgets/CriteriaComboBox.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QColor SkyBlue(0x87, 0xce, 0xeb);

// Maps a box of selection A to its field for the pick list statement. A box of selection B falls
// to flNone, so FillCombo asks isSelectionA before it picks this mapping or fieldB.
TFieldsA fieldA(SearchBox box)
{
    switch (box) {
    case SearchBox::Znamka: return TFieldsA::flZnamka;
    case SearchBox::TipZnamke: return TFieldsA::flTip_Vozila;
    case SearchBox::Model: return TFieldsA::flModel;
    case SearchBox::Leto: return TFieldsA::flLeto;
    case SearchBox::OsnBarva: return TFieldsA::flBarva_Osnovna;
    case SearchBox::BarvaIme: return TFieldsA::flBarva_Ime;
    case SearchBox::Koda: return TFieldsA::flBarva_Koda;
    case SearchBox::Drzava: return TFieldsA::flDrzava;
    default: return TFieldsA::flNone;
    }
}

TFieldsB fieldB(SearchBox box)
{
    switch (box) {
    case SearchBox::Box: return TFieldsB::flBox;
    case SearchBox::Pigmkoda: return TFieldsB::flPigmkoda;
    case SearchBox::Receptura: return TFieldsB::flRecept;
    case SearchBox::Chip: return TFieldsB::flChip;
    default: return TFieldsB::flEmpty;
    }
}

} // namespace

// The panels are built first because addBox fills m_boxes, which box() needs for the Model line
// below. Model starts disabled, as its names are looked up under a brand key and none is known
// yet. The focus signal comes from the whole application, so focusChanged also hears of widgets
// outside these panels.
SearchPanels::SearchPanels(CriteriaLookups &lookups, QWidget *parent)
    : QWidget(parent)
    , m_lookups(lookups)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_panelA = buildSelectionA();
    m_panelB = buildSelectionB();
    m_panelFull = buildFullSearch();
    layout->addWidget(m_panelA, 3);
    layout->addWidget(m_panelB, 1);
    layout->addWidget(m_panelFull, 1);
    box(SearchBox::Model)->setEnabled(false);
    connect(qApp, &QApplication::focusChanged, this, &SearchPanels::focusChanged);
}

// Creates one box with its label, registers both under the same SearchBox value and wires the
// signals. The handlers get that value instead of the widget, so one set of methods serves the
// boxes of both selections.
CriteriaComboBox *SearchPanels::addBox(QFrame *panel, SearchBox which, const char *name, const char *labelName,
                                       const QString &caption, bool upperCase)
{
    auto *combo = new CriteriaComboBox(panel);
    combo->setObjectName(QLatin1String(name));
    combo->setUpperCase(upperCase);
    auto *label = new QLabel(caption, panel);
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(combo);
    if (auto *grid = qobject_cast<QGridLayout *>(panel->layout())) {
        // Two columns of boxes keep the tab low, so the result area below gets the height.
        constexpr int RowsPerColumn = 4;
        // Each pair adds two items to the grid, so half the count is the index of the new pair; it
        // must be read before the widgets are added. The sixth box finds 10 items and gets index
        // 5: row 5 % 4 = 1, label in column 2, combo in column 3.
        const int at = grid->count() / 2;
        grid->addWidget(label, at % RowsPerColumn, 2 * (at / RowsPerColumn));
        grid->addWidget(combo, at % RowsPerColumn, 2 * (at / RowsPerColumn) + 1);
    } else {
        // The cast relies on makePanel, which gives a panel either a grid or a form layout and
        // nothing else.
        static_cast<QFormLayout *>(panel->layout())->addRow(label, combo);
    }
    m_boxes.insert(which, combo);
    m_labels.insert(which, label);
    connect(combo, &CriteriaComboBox::entered, this, [this, which] { boxEntered(which); });
    connect(combo, &CriteriaComboBox::textChangedByAnyone, this, [this, which](const QString &text) { boxTextChanged(which, text); });
    connect(combo, &CriteriaComboBox::returnPressed, this, [this, which](bool valueChanged) {
        // Enter searches as F2 does; a position code, formula or chip just chosen has searched already.
        const bool searchesOnValue = which == SearchBox::Pigmkoda || which == SearchBox::Receptura || which == SearchBox::Chip;
        if (!(valueChanged && searchesOnValue))
            emit searchRequested();
    });
    connect(combo, &CriteriaComboBox::editValueChanged, this, [this, which](const QString &text) {
        CommandGuard::run(this, [&] { boxValueChanged(which, text); });
    });
    return combo;
}

// A panel of label and box pairs: one column, or two (for the many boxes of selection A).
static QFrame *makePanel(const char *name, QWidget *parent, bool twoColumns = false)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    // Without this the panel would not paint its own background, and the colour that enterPanel
    // puts into the palette might not show.
    panel->setAutoFillBackground(true);
    if (twoColumns) {
        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setVerticalSpacing(2);
        // Columns 1 and 3 hold the combos, so they share the spare width while the label columns
        // keep their own size.
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
    } else {
        auto *form = new QFormLayout(panel);
        form->setContentsMargins(6, 4, 6, 4);
        form->setVerticalSpacing(2);
    }
    return panel;
}

QFrame *SearchPanels::buildSelectionA()
{
    // The order of the calls fixes the places in the grid: the first four boxes form the left
    // column, the last four the right one.
    QFrame *panel = makePanel("pnlSelectionA", this, true);
    addBox(panel, SearchBox::Znamka, "cbZnamka", "lblZnamka", QStringLiteral("&Znamka"), true);
    addBox(panel, SearchBox::Koda, "cbKoda", "lblKodaBarve", QStringLiteral("&Koda"), true);
    addBox(panel, SearchBox::BarvaIme, "cbBarvaIme", "lblBarvaIme", QStringLiteral("&Ime barve"), true);
    addBox(panel, SearchBox::OsnBarva, "cbOsnBarva", "lblOsnBarva", QStringLiteral("&Osn.barva"), false);
    addBox(panel, SearchBox::TipZnamke, "cbTipZnamke", "lblTipZnamke", QStringLiteral("Tip vozila:"), false);
    addBox(panel, SearchBox::Model, "cbModel", "lblModel", QStringLiteral("&Model"), true);
    addBox(panel, SearchBox::Leto, "cbLeto", "lblLetnik", QStringLiteral("&Leto"), false);
    addBox(panel, SearchBox::Drzava, "cbDrzava", "lblDrzava", QStringLiteral("&Država"), false);
    return panel;
}

QFrame *SearchPanels::buildSelectionB()
{
    QFrame *panel = makePanel("pnlSelectionB", this);
    addBox(panel, SearchBox::Receptura, "cbReceptura", "lblReceptura", QStringLiteral("&Receptura:"), false);
    addBox(panel, SearchBox::Chip, "cbChip", "lblChip", QStringLiteral("&Chip:"), false);
    addBox(panel, SearchBox::Box, "cbBox", "lblBox", QStringLiteral("&Box:"), false);
    addBox(panel, SearchBox::Pigmkoda, "cbPigmkoda", "lblPigmkoda", QStringLiteral("Pigmkoda&:"), false);
    return panel;
}

QFrame *SearchPanels::buildFullSearch()
{
    QFrame *panel = makePanel("pnlFullSearch", this);
    auto *title = new QLabel(QStringLiteral("Extended search"), panel);
    title->setObjectName(QStringLiteral("lblFullsearch"));
    m_fullSearchFields = new CheckListComboBox(panel);
    m_fullSearchFields->setObjectName(QStringLiteral("cbFullSearch"));
    // The positions carry meaning: 0 is the colour name, 1 the code and 2 the brand. searchInput
    // reads the checks by these indexes and setFullSearchTexts renames the items by them, so a new
    // order has to be made in all three places.
    m_fullSearchFields->setItems({QStringLiteral("Ime barve"), QStringLiteral("Koda"), QStringLiteral("Znamka")}, true);
    m_fullSearchText = new QLineEdit(panel);
    m_fullSearchText->setObjectName(QStringLiteral("edtFullSearch"));
    m_fullSearchText->setToolTip(QStringLiteral("Wild character *"));
    auto *label = new QLabel(QStringLiteral("&Full:"), panel);
    label->setObjectName(QStringLiteral("lblFull"));
    label->setBuddy(m_fullSearchText);
    auto *form = static_cast<QFormLayout *>(panel->layout());
    form->addRow(title);
    form->addRow(m_fullSearchFields);
    form->addRow(label, m_fullSearchText);
    connect(m_fullSearchText, &QLineEdit::returnPressed, this, &SearchPanels::searchRequested);
    return panel;
}

// Takes a snapshot of the criteria as they stand, without looking anything up. The colour name
// travels twice, as the key in selectionA and as the text in the box, so a name that has no key
// still reaches the search.
ColourSearchInput SearchPanels::searchInput(int language) const
{
    ColourSearchInput input;
    input.selectionA = m_selectionA;
    input.colourNameText = box(SearchBox::BarvaIme)->currentText();
    input.selectionB = m_selectionB;
    input.fullSearchText = m_fullSearchText->text();
    for (int i = 0; i < 3; ++i)
        input.fullSearchFields[i] = m_fullSearchFields->isChecked(i);
    input.language = language;
    return input;
}

// Tells whether a box shows text for which no key is stored. An empty or blank box is simply no
// criterion and counts as resolved, while text in Znamka with m_selectionA.Znamka still 0 does
// not.
bool SearchPanels::unresolved(SearchBox which) const
{
    if (box(which)->currentText().trimmed().isEmpty())
        return false;
    switch (which) {
    case SearchBox::Znamka: return m_selectionA.Znamka == 0;
    case SearchBox::OsnBarva: return m_selectionA.Barva_Osnovna == 0;
    case SearchBox::TipZnamke: return m_selectionA.Tip_Vozila == 0;
    case SearchBox::Model: return m_selectionA.Model == 0;
    case SearchBox::Drzava: return m_selectionA.Drzava.isEmpty();
    case SearchBox::Box: return m_selectionB.Box == 0;
    default: return false; // texts searched as typed, and numbers refused when they are typed
    }
}

// Stops at the first box with an unknown entry, names it in a warning and selects its text for
// retyping, so the user meets one message at a time. For a kind other than the two selections the
// list is empty and the answer is true.
bool SearchPanels::criteriaKnown(TSearchType kind)
{
    // The boxes whose text becomes a key, in the order of the panel.
    const QList<SearchBox> boxes = kind == stSelectionA
        ? QList<SearchBox>{SearchBox::Znamka, SearchBox::OsnBarva, SearchBox::TipZnamke, SearchBox::Model, SearchBox::Drzava}
        : kind == stSelectionB ? QList<SearchBox>{SearchBox::Box} : QList<SearchBox>{};
    for (SearchBox which : boxes) {
        if (!unresolved(which))
            continue;
        CriteriaComboBox *combo = box(which);
        // The caption comes from the label, so it follows the translated texts; the shortcut mark
        // and the colon are dropped, which makes "Box" of "&Box:".
        const QString caption = m_labels.value(which)->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
        // Both values go into a single arg call, which replaces the places in one pass; a "%1"
        // typed by the user is therefore shown as it is and not filled in.
        MessageBox::warning(this, GetTextDef(QStringLiteral("msgNotInList"),
                                             QStringLiteral("V polju %1 ni vnosa »%2«. Izberite vnos s seznama ali polje izpraznite."))
                                      .arg(caption, combo->currentText().trimmed()));
        combo->setFocus(Qt::OtherFocusReason);
        combo->lineEdit()->selectAll();
        return false;
    }
    return true;
}

// Loads the pick list of a box to match its present text and the criteria stored so far. The build
// flag is a reference into m_rules that is true while the list is being replaced, so every return
// after this point has to set it back to false.
void SearchPanels::FillCombo(SearchBox which)
{
    CriteriaComboBox *combo = box(which);
    const bool selectionA = isSelectionA(which);
    bool &building = m_rules.buildFlag(which);
    building = true;
    BoundStatement statement;
    if (selectionA) {
        statement = PickListStatements::selectionA(fieldA(which), m_selectionA, combo->currentText(), CurrentLanguageId());
    } else {
        // The boxes of selection B replace one another: working in one empties the others before
        // the statement is built from m_selectionB. Pigmkoda is the exception, as it leaves Box
        // standing, so the position codes can still be listed with the chosen box as a criterion.
        switch (which) {
        case SearchBox::Box: emptyBoxes({SearchBox::Pigmkoda, SearchBox::Receptura, SearchBox::Chip}); break;
        case SearchBox::Pigmkoda: emptyBoxes({SearchBox::Chip, SearchBox::Receptura}); break;
        case SearchBox::Receptura: emptyBoxes({SearchBox::Pigmkoda, SearchBox::Box, SearchBox::Chip}); break;
        default: emptyBoxes({SearchBox::Pigmkoda, SearchBox::Receptura, SearchBox::Box}); break;
        }
        statement = PickListStatements::selectionB(fieldB(which), m_selectionB, combo->currentText(), m_lookups.coding());
    }
    statement.sql = PickListStatements::trimStatementEnd(statement.sql);
    // The old entries go before the query runs, so neither the early return nor a failed query
    // leaves a list that belongs to another text.
    combo->setListItems({});
    // Pigmkoda, Receptura and Chip offer no list until something is typed. Box and the boxes of
    // selection A are listed even when empty.
    if (!selectionA && which != SearchBox::Box && combo->currentText().isEmpty()) {
        building = false;
        return;
    }
    QStringList items;
    if (!CommandGuard::run(this, [&] {
            items = selectionA ? m_lookups.listValues(statement) : m_lookups.listValues(statement, fieldB(which));
        })) {
        building = false; // the next entry or keystroke tries again
        return;
    }
    // The blank first entry lets the user choose no value at all. It is included in the count sent
    // out, so 20 values are reported as 21.
    items.prepend(QString());
    combo->setListItems(items);
    emit listCountChanged(int(items.size()));
    building = false;
}

// Decides on entering a box whether its list is still good. Model without a brand key only shows
// the message and leaves the rules untouched. Otherwise the state of the box is read before
// FillCombo runs, and afterEnter is told whether a refill was tried, even if its query failed.
void SearchPanels::boxEntered(SearchBox which)
{
    CriteriaComboBox *combo = box(which);
    if (which == SearchBox::Model && m_selectionA.Znamka == 0) {
        MessageBox::information(this, GetTextDef(QStringLiteral("msgIzberiZnamko"), QStringLiteral("Najprej izberite znamko...")));
        return;
    }
    const PickListRules::BoxState state{combo->hasFocus(), combo->modifiedSinceEnter(), combo->currentText().isEmpty()};
    const bool refill = m_rules.NeedsComboRefresh(which, state);
    if (refill)
        FillCombo(which);
    m_rules.afterEnter(which, refill);
}

// Accepts a whole number other than zero that fits an int, with blanks around it allowed. " 12 "
// gives 12 and true; "12a", an empty text and a number too large give 0 and false, and so does
// "0", because 0 stands for no criterion. The output is written in every case.
bool SearchPanels::wholeNumber(const QString &text, int &number)
{
    bool ok = false;
    number = text.trimmed().toInt(&ok);
    if (!ok)
        number = 0;
    return ok && number != 0;
}

void SearchPanels::refuseNumber(const QString &text)
{
    MessageBox::warning(this, GetTextDef(QStringLiteral("msgNotNumber"), QStringLiteral("'%1' ni celo število.")).arg(text));
}

// Follows each change of the text, before a value is settled. It first empties the boxes that
// depend on this one, then drops the criterion if the text is gone, and otherwise decides whether
// the list must be loaded again.
void SearchPanels::boxTextChanged(SearchBox which, const QString &text)
{
    CriteriaComboBox *combo = box(which);
    // Models belong to a brand, so any change of the brand text, even to nothing, makes the chosen
    // model void.
    if (which == SearchBox::Znamka)
        box(SearchBox::Model)->clearText();
    if (text.isEmpty()) {
        clearCriterion(which);
        return;
    }
    if (which == SearchBox::OsnBarva)
        emptyBoxes({SearchBox::Koda, SearchBox::BarvaIme});
    if (which == SearchBox::Koda)
        emptyBoxes({SearchBox::Leto});
    int number = 0;
    // A text found in the list was most likely picked from it, so the list is kept. Box is loaded
    // again regardless, and Receptura only when the text is a number: "12" missing from the list
    // queries, "12a" does not.
    bool refill = !combo->isListEntry(text);
    if (which == SearchBox::Box)
        refill = true;
    if (which == SearchBox::Receptura)
        refill = refill && wholeNumber(text, number);
    if (!refill)
        return;
    FillCombo(which);
    m_rules.afterTypingRefill(which);
}

// Stores the criterion for a settled value. Most boxes turn the text into a key or code through
// m_lookups, Koda keeps it as typed, and Leto and Receptura read a number. Pigmkoda, Receptura and
// Chip also ask for a search at once, and they store the criterion before the signal so that
// searchInput already holds it.
void SearchPanels::boxValueChanged(SearchBox which, const QString &text)
{
    int number = 0;
    switch (which) {
    case SearchBox::Znamka:
        m_selectionA.Znamka = m_lookups.brandKey(text);
        // Model can be used only under a brand that was found; a text without a key locks it
        // again.
        box(SearchBox::Model)->setEnabled(m_selectionA.Znamka != 0);
        break;
    case SearchBox::TipZnamke:
        m_selectionA.Tip_Vozila = m_lookups.Tip_Vozila_from_prevod(text, CurrentLanguageId());
        emptyBoxes({SearchBox::Koda, SearchBox::BarvaIme, SearchBox::Model, SearchBox::Leto});
        break;
    case SearchBox::Model:
        m_selectionA.Model = m_lookups.ModelFromName(m_selectionA.Znamka, text);
        break;
    case SearchBox::Leto:
        // An empty year is tested first because wholeNumber refuses it too, and clearing the box
        // should not bring up a warning.
        if (text.isEmpty())
            m_selectionA.Leto = 0;
        else if (wholeNumber(text, number))
            m_selectionA.Leto = number;
        else
            refuseNumber(text); // the year chosen before stays, as the list shows it
        break;
    case SearchBox::OsnBarva:
        m_selectionA.Barva_Osnovna = m_lookups.Barva_Osnovna_from_prevod(text, CurrentLanguageId());
        break;
    case SearchBox::BarvaIme:
        m_selectionA.Barva_Ime = m_lookups.colourNameKey(text);
        break;
    case SearchBox::Koda:
        m_selectionA.Bar_Koda = text;
        break;
    case SearchBox::Drzava:
        m_selectionA.Drzava = m_lookups.countryCode(text);
        break;
    case SearchBox::Box:
        m_selectionB.Box = m_lookups.boxKey(text);
        break;
    case SearchBox::Pigmkoda:
        m_selectionB.Pigmkoda = m_lookups.positionCodeCriterion(text);
        // Emptying the box stores the criterion but starts no search.
        if (!text.isEmpty())
            emit searchRequested();
        break;
    case SearchBox::Receptura:
    case SearchBox::Chip:
        // With 15 typed, Receptura stores Recept 15 and searches. With "15x" the criterion is
        // cleared and the warning shown; an emptied box is cleared without one.
        if (wholeNumber(text, number)) {
            if (which == SearchBox::Chip)
                m_selectionB.Chip = m_lookups.chipCriterion(number);
            else
                m_selectionB.Recept = number;
            emit searchRequested();
        } else {
            clearCriterion(which); // never search by the number typed before
            if (!text.isEmpty())
                refuseNumber(text);
        }
        break;
    }
}

// Sets a criterion to its value for "none", which is 0 for numbers and keys and an empty text for
// codes. Clearing the brand also locks Model, matching what boxValueChanged does for a brand
// without a key.
void SearchPanels::clearCriterion(SearchBox which)
{
    switch (which) {
    case SearchBox::Znamka:
        m_selectionA.Znamka = 0;
        box(SearchBox::Model)->setEnabled(false);
        break;
    case SearchBox::TipZnamke: m_selectionA.Tip_Vozila = 0; break;
    case SearchBox::Model: m_selectionA.Model = 0; break;
    case SearchBox::Leto: m_selectionA.Leto = 0; break;
    case SearchBox::OsnBarva: m_selectionA.Barva_Osnovna = 0; break;
    case SearchBox::BarvaIme: m_selectionA.Barva_Ime = 0; break;
    case SearchBox::Koda: m_selectionA.Bar_Koda.clear(); break;
    case SearchBox::Drzava: m_selectionA.Drzava.clear(); break;
    case SearchBox::Box: m_selectionB.Box = 0; break;
    case SearchBox::Pigmkoda: m_selectionB.Pigmkoda.clear(); break;
    case SearchBox::Receptura: m_selectionB.Recept = 0; break;
    case SearchBox::Chip: m_selectionB.Chip = 0; break;
    }
}

void SearchPanels::emptyBoxes(std::initializer_list<SearchBox> boxes)
{
    for (SearchBox which : boxes)
        box(which)->clearText();
}

// The full search text is not one of m_boxes and is emptied separately. The fields ticked for the
// full search keep their ticks.
void SearchPanels::clearAll()
{
    for (CriteriaComboBox *combo : std::as_const(m_boxes))
        combo->clearText();
    m_fullSearchText->clear();
    m_rules.forceAll();
}

// Limits typing to what the database columns can hold, so the lengths are read from the columns
// themselves. A length of 0 or less leaves the box without a new limit.
void SearchPanels::limitLengths()
{
    const struct { SearchBox box; const char *table; const char *column; } textColumns[] = {
        {SearchBox::Znamka, "ZNAMKE", "ZNA_IME"}, {SearchBox::Koda, "BARVE", "BAR_KODA"},
        {SearchBox::BarvaIme, "BARVE_IMENA", "BAR_IME"}, {SearchBox::OsnBarva, "BARVE_PREVODI", "PREVOD"},
        {SearchBox::TipZnamke, "TIPI_PREVODI", "PREVOD"}, {SearchBox::Model, "MODELI", "MODEL_IME"},
        {SearchBox::Drzava, "DRZAVE", "IME"}, {SearchBox::Box, "BOKSI", "OPIS"}, {SearchBox::Pigmkoda, "POZICIJE", "OPIS"},
    };
    for (const auto &column : textColumns)
        if (const int length = m_lookups.columnLength(QLatin1String(column.table), QLatin1String(column.column)); length > 0)
            box(column.box)->lineEdit()->setMaxLength(length);
    // Ten digits are as many as the largest int, 2147483647, has. A larger number of ten digits,
    // such as 9999999999, can still be typed and is refused by wholeNumber.
    constexpr int IntegerDigits = 10;
    constexpr int YearDigits = 4;
    constexpr int FreeTextLength = 200; // the free-text search's parameter
    box(SearchBox::Receptura)->lineEdit()->setMaxLength(IntegerDigits);
    box(SearchBox::Chip)->lineEdit()->setMaxLength(IntegerDigits);
    box(SearchBox::Leto)->lineEdit()->setMaxLength(YearDigits);
    m_fullSearchText->setMaxLength(FreeTextLength);
}

void SearchPanels::focusFirst()
{
    box(SearchBox::Znamka)->setFocus(Qt::OtherFocusReason);
}

// Gives null for a widget outside the three panels and for a null widget, which Qt passes when no
// widget has the focus.
QFrame *SearchPanels::panelOf(QWidget *widget) const
{
    for (QFrame *panel : {m_panelA, m_panelB, m_panelFull})
        if (widget && panel->isAncestorOf(widget))
            return panel;
    return nullptr;
}

// Moving between boxes of one panel does nothing, and neither does leaving for a widget outside,
// such as a list of results, so the criteria stay while the user looks elsewhere. Coming back from
// outside counts as entering again, even into the same panel.
void SearchPanels::focusChanged(QWidget *old, QWidget *now)
{
    QFrame *panel = panelOf(now);
    if (panel && panel != panelOf(old))
        enterPanel(panel);
}

// Marks the entered panel with its colour, gives the others the application's button colour and
// empties the boxes of the selections not entered. The text of the full search stays when another
// panel is entered. The signal goes out last, so its receivers find the other boxes already
// emptied.
void SearchPanels::enterPanel(QFrame *entered)
{
    for (QFrame *panel : {m_panelA, m_panelB, m_panelFull}) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, panel == entered ? SkyBlue : QApplication::palette().color(QPalette::Button));
        panel->setPalette(palette);
    }
    if (entered != m_panelA)
        emptyBoxes({SearchBox::Znamka, SearchBox::Koda, SearchBox::BarvaIme, SearchBox::OsnBarva,
                    SearchBox::TipZnamke, SearchBox::Model, SearchBox::Leto, SearchBox::Drzava});
    if (entered != m_panelB)
        emptyBoxes({SearchBox::Receptura, SearchBox::Chip, SearchBox::Box, SearchBox::Pigmkoda});
    emit panelEntered(entered == m_panelA ? stSelectionA : entered == m_panelB ? stSelectionB : stFullSearch);
}

// The keys are object names as given in addBox and buildFullSearch, such as "lblZnamka". A name
// without a label here is passed over, so the table may hold texts for other parts of the window.
void SearchPanels::setCaptions(const QHash<QString, QString> &labelTexts)
{
    for (auto it = labelTexts.cbegin(); it != labelTexts.cend(); ++it)
        if (auto *label = findChild<QLabel *>(it.key()))
            label->setText(it.value());
}

// The indexes follow the order in which buildFullSearch added the items; the ticks are read by
// index, so translating the texts does not change which field is meant.
void SearchPanels::setFullSearchTexts(const QString &colourName, const QString &code, const QString &brand,
                                      const QString &empty)
{
    m_fullSearchFields->setItemText(0, colourName);
    m_fullSearchFields->setItemText(1, code);
    m_fullSearchFields->setItemText(2, brand);
    m_fullSearchFields->setEmptyText(empty);
}

/*
 * Offers five search boxes over the own formulas and turns their contents into result rows.
 * Entering a box may rebuild its list through boxEntered() and GenerateValuesL(), while edits flow
 * through valueChanged() into m_selection. That selection feeds both the pick lists and
 * fillResults(). bForceLastne marks the lists as stale after a store change, and bLastneError is
 * set while a list is being built.
 */
#include "ui/local/OwnFormulaTab.h"

#include "core/context/AppContext.h"
#include "dataset/RowTableModel.h"
#include "local/OwnFormulaStore.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/CriteriaComboBox.h"
#include "ui/widgets/MessageBox.h"

#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString noOwnFormulas()
{
    return GetTextDef(QStringLiteral("msgPrivateIsEmpty"), QStringLiteral("Ni lastnih receptur"));
}

} // namespace

OwnFormulaTab::OwnFormulaTab(OwnFormulaStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlLastne"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(2);
    addBox(form, PickList::Brand, "cbLastneZnamka", "lblZnamkaLastne", QStringLiteral("&Znamka"), true);
    addBox(form, PickList::Code, "cbLastneKoda", "lblKodaLastne", QStringLiteral("&Koda"), true);
    addBox(form, PickList::ColourName, "cbLastneBarvaIme", "lblBarvaImeLastne", QStringLiteral("&Ime barve"), true);
    addBox(form, PickList::BasicColour, "cbLastneOsnBarva", "lblOsnBarvaLastne", QStringLiteral("&Osn.barva"), false);
    addBox(form, PickList::Year, "cbLastneLeto", "lblLetnikLastne", QStringLiteral("&Leto"), false);
    // Possible only after addBox() has registered the box, because box() looks it up in m_boxes.
    box(PickList::Year)->lineEdit()->setMaxLength(4);

    m_btnLastneEdit = new QPushButton(QStringLiteral("Urejanje"), this);
    m_btnLastneEdit->setObjectName(QStringLiteral("btnLastneEdit"));
    connect(m_btnLastneEdit, &QPushButton::clicked, this, &OwnFormulaTab::editRequested);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(panel, 1);
    layout->addWidget(m_btnLastneEdit, 0, Qt::AlignTop);
    layout->addStretch(1);
    // Whatever changed the files (a copy, the list screen, a restore) makes every list stale.
    connect(&m_store, &OwnFormulaStore::changed, this, [this] { bForceLastne = true; });
}

// Creates a box with its label, registers it under its pick list and wires its signals. The list
// is captured by value, so each handler knows which criterion it serves.
CriteriaComboBox *OwnFormulaTab::addBox(QFormLayout *form, PickList list, const char *name, const char *labelName, const QString &caption,
                                        bool upperCase)
{
    auto *combo = new CriteriaComboBox(this);
    combo->setObjectName(QLatin1String(name));
    combo->setUpperCase(upperCase);
    auto *label = new QLabel(caption, this);
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(combo);
    form->addRow(label, combo);
    m_boxes.insert(list, combo);
    connect(combo, &CriteriaComboBox::entered, this, [this, list] { CommandGuard::run(this, [&] { boxEntered(list); }); });
    // Only the change to empty text is taken here, so an emptied box drops its criterion at once.
    // Other text reaches the selection through editValueChanged below.
    connect(combo, &CriteriaComboBox::textChangedByAnyone, this, [this, list](const QString &text) {
        if (text.isEmpty())
            valueChanged(list, text);
    });
    connect(combo, &CriteriaComboBox::editValueChanged, this, [this, list](const QString &text) { valueChanged(list, text); });
    connect(combo, &CriteriaComboBox::returnPressed, this, &OwnFormulaTab::searchRequested);
    return combo;
}

bool OwnFormulaTab::haveFormulas()
{
    // Loads before asking, so callers decide on the store's current content rather than on what
    // happened to be in memory.
    m_store.load();
    return !m_store.bLastneEmpty();
}

void OwnFormulaTab::boxEntered(PickList list)
{
    CriteriaComboBox *combo = box(list);
    // Without the stale flag, the box must have the focus, no list may be under construction, and
    // the text must be empty or changed since entry. A focused box still holding an unmodified
    // "AB" therefore keeps its list.
    bool refill = bForceLastne
        || (combo->hasFocus() && !bLastneError && (combo->modifiedSinceEnter() || combo->currentText().isEmpty()));
    // With no own formulas there is nothing to list, and entering a box says nothing about it.
    refill = refill && haveFormulas();
    bForceLastne = false;
    if (refill)
        GenerateValuesL(list);
}

void OwnFormulaTab::GenerateValuesL(PickList list)
{
    if (!haveFormulas()) {
        MessageBox::information(this, noOwnFormulas());
        return;
    }
    // Set before other boxes are emptied, which keeps boxEntered() from starting another rebuild
    // on the strength of focus alone.
    bLastneError = true;
    // Boxes that depend on the one being listed lose their old choice: listing brands empties
    // colour name, code and year but leaves the basic colour. A year depends on nothing, so it
    // empties no box.
    switch (list) {
    case PickList::Brand: emptyBoxes({PickList::ColourName, PickList::Code, PickList::Year}); break;
    case PickList::ColourName: emptyBoxes({PickList::Code, PickList::Year}); break;
    case PickList::Code: emptyBoxes({PickList::ColourName}); break;
    case PickList::BasicColour: emptyBoxes({PickList::ColourName, PickList::Code}); break;
    case PickList::Year: break;
    }
    // Comes after the emptying because the values are chosen with m_selection, where a cleared box
    // should no longer count.
    const QStringList items = OwnFormulaSearch::values(list, m_store.headers(), m_selection, QDate::currentDate().year());
    box(list)->setListItems(items);
    emit listCountChanged(int(items.size()));
    bLastneError = false;
}

void OwnFormulaTab::valueChanged(PickList list, const QString &text)
{
    switch (list) {
    case PickList::Brand: m_selection.Znamka = text; break;
    case PickList::ColourName: m_selection.Barva_Ime = text; break;
    case PickList::Code: m_selection.Bar_Koda = text; break;
    case PickList::BasicColour: m_selection.Barva_Osnovna_Opis = text; break;
    case PickList::Year: {
        const int year = OwnFormulaSearch::yearOf(text, 0);
        // Zero stands for no year and is accepted only for an empty box. Other text that yields 0
        // brings a warning, and the earlier year stays in the selection.
        if (year != 0 || text.isEmpty())
            m_selection.Leto = year;
        else
            MessageBox::warning(this, GetTextDef(QStringLiteral("msgNotNumber"), QStringLiteral("'%1' ni celo število.")).arg(text));
        break;
    }
    }
}

bool OwnFormulaTab::fillResults(RowTableModel &results)
{
    // No criteria counts as success with no rows, and the store is not even loaded; false is kept
    // for the case without own formulas.
    if (m_selection.isEmpty())
        return true;
    if (!haveFormulas()) {
        MessageBox::information(this, noOwnFormulas());
        return false;
    }
    // Rows are built to the column names of the given table, and existing rows stay, so the caller
    // has to clear old results itself.
    results.appendRows(OwnFormulaSearch::resultRows(m_store.headers(), m_selection, results.columnNames(),
                                                    AppContext::instance().formats));
    return true;
}

void OwnFormulaTab::emptyBoxes(std::initializer_list<PickList> lists)
{
    for (PickList list : lists)
        box(list)->clearText();
}

void OwnFormulaTab::clearAll()
{
    // as_const keeps the loop from detaching, and so copying, the shared hash.
    for (CriteriaComboBox *combo : std::as_const(m_boxes))
        combo->clearText();
    // Forces a rebuild on the next entry, because the old lists were built under criteria that
    // have just been cleared.
    bForceLastne = true;
}

void OwnFormulaTab::focusFirst()
{
    box(PickList::Brand)->setFocus(Qt::OtherFocusReason);
}

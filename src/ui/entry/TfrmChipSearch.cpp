/*
 * Narrows a shade down through four dependent lists, from brand to variant, and shows the chip
 * that belongs to the choice. The ChipSearch object holds the state; the lists only display it. A
 * pick in one list goes to the search first, then the lists below are refilled from it, and a
 * picked variant updates only the chip. OpenDataset() has to run before the lists have anything to
 * offer, and the dialog accepts only when the search allows it.
 */
#include "ui/entry/TfrmChipSearch.h"

#include "core/context/AppContext.h"
#include "ui/entry/ChoiceList.h"
#include "ui/widgets/CommandGuard.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChipSearch::TfrmChipSearch(TdmPigmora &dm, QWidget *parent)
    : QDialog(parent)
    , m_search(dm)
{
    setObjectName(QStringLiteral("frmChipSearch"));
    setWindowTitle(GetTextDef(QStringLiteral("frmChipSearch"), QStringLiteral("Iskanje chipa")));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const struct
    {
        ChipSearch::Level level;
        const char *name;
        const char *key;
        const char *caption;
    } lists[] = {
        {ChipSearch::Brand, "loZnamke", "Znamka", "Znamka"},
        {ChipSearch::Code, "loBarKode", "KodaBarve", "Koda barve"},
        {ChipSearch::ColourName, "loBarve_Imena", "Barva", "Barva"},
        {ChipSearch::Variant, "loVariante", "colVarianta", "Varianta"},
    };
    // Rows are added from brand to variant, which also gives the order in which the operator works
    // through them.
    for (const auto &list : lists)
        form->addRow(GetTextDef(QLatin1String(list.key), QString::fromUtf8(list.caption)), addList(list.level, list.name));
    m_chip = new QLineEdit(this);
    m_chip->setObjectName(QStringLiteral("eChip"));
    m_chip->setReadOnly(true);
    form->addRow(QStringLiteral("Chip"), m_chip);

    auto *select = new QAction(GetTextDef(QStringLiteral("prIzberi"), QStringLiteral("Izberi")), this);
    select->setObjectName(QStringLiteral("actIzberi"));
    select->setShortcut(Qt::Key_F12);
    addAction(select);
    connect(select, &QAction::triggered, this, CommandGuard::slot(this, [this] { choose(); }));
    m_choose = new QPushButton(GetTextDef(QStringLiteral("btnIzberiF12"), QStringLiteral("Izberi F12")), this);
    m_choose->setObjectName(QStringLiteral("btnIzberi"));
    m_choose->setAutoDefault(false);
    // The button triggers the action instead of calling choose() itself, so a click and F12 take
    // the same guarded path.
    connect(m_choose, &QPushButton::clicked, select, &QAction::trigger);
    layout->addWidget(m_choose);
}

QComboBox *TfrmChipSearch::addList(ChipSearch::Level level, const char *name)
{
    auto *list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->setMinimumWidth(240);
    m_lists[level] = list;
    // The activated signal comes only from the operator's pick, not from a change made in code,
    // and an error in chosen() ends up in the guard.
    connect(list, &QComboBox::activated, this, [this, level] { CommandGuard::run(this, [&] { chosen(level); }); });
    return list;
}

void TfrmChipSearch::OpenDataset()
{
    m_search.OpenDataset();
    showLists(ChipSearch::Brand);
}

void TfrmChipSearch::chosen(ChipSearch::Level level)
{
    // An item without data gives key 0.
    const int key = m_lists[level]->currentData().toInt();
    if (level == ChipSearch::Variant) {
        // The chip text is read again whether the variant is accepted or refused, so the field
        // never keeps the chip of an earlier choice; the exception then goes on to the guard.
        try {
            m_search.chooseVariant(key);
        } catch (...) {
            m_chip->setText(m_search.chipText()); // cleared: nothing to return
            throw;
        }
        m_chip->setText(m_search.chipText());
        return;
    }
    // Variant has already returned above, so the default case is the colour name and level + 1
    // stays inside m_lists.
    switch (level) {
    case ChipSearch::Brand: m_search.chooseBrand(key); break;
    case ChipSearch::Code: m_search.chooseCode(key); break;
    default: m_search.chooseColourName(key); break;
    }
    // The next list takes the focus and drops down when it has something to offer.
    QComboBox *next = m_lists[level + 1];
    showLists(ChipSearch::Level(level + 1));
    if (next->count() > 0) {
        next->setFocus();
        if (isVisible())
            next->showPopup();
    }
}

// The lists from `changedFrom` down as the search holds them, the chip with them.
void TfrmChipSearch::showLists(ChipSearch::Level changedFrom)
{
    // The levels serve as indexes of m_lists and must stay consecutive: a new brand refills code,
    // colour name and variant.
    for (int level = changedFrom; level <= ChipSearch::Variant; ++level) {
        ChoiceList::Entries entries;
        for (const ChipSearch::Choice &choice : m_search.choices(ChipSearch::Level(level)))
            entries.push_back({choice.key, choice.text});
        const int chosen = m_search.chosen(ChipSearch::Level(level));
        // Key 0 stands for no choice and is passed as an invalid variant, so the list shows no
        // entry instead of looking for an item with key 0.
        ChoiceList::fill(m_lists[level], entries, chosen != 0 ? QVariant(chosen) : QVariant());
    }
    m_chip->setText(m_search.chipText());
}

void TfrmChipSearch::choose()
{
    if (m_search.canChoose())
        accept();
}

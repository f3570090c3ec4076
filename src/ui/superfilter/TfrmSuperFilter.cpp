/*
 * Edits a SuperFilterChoice through four check lists. buildList() copies the choice's items into
 * list rows, and the user then changes the check marks alone; m_choice stays as it was read until
 * btnShraniClick() copies the marks back and saves. Rows are matched to items by position, so
 * neither the lists nor the items may be reordered, added to or shortened while the window is
 * open.
 */
#include "ui/superfilter/TfrmSuperFilter.h"

#include "core/context/AppContext.h"
#include "ui/widgets/CommandGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSuperFilter::TfrmSuperFilter(SuperFilterChoice choice, UserSettings &settings, TdmMain &dm, QWidget *parent)
    : QDialog(parent)
    , m_choice(std::move(choice))
    , m_settings(settings)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("frmSuperFilter"));
    setWindowTitle(GetTextDef(QStringLiteral("spfNaslov"), QStringLiteral("Superfilter")));
    auto *lists = new QGridLayout;
    lists->addWidget(buildList(SuperFilterChoice::Countries, "lbDrzave",
                               GetTextDef(QStringLiteral("spfDrzave"), QStringLiteral("Države"))), 0, 0);
    lists->addWidget(buildList(SuperFilterChoice::VehicleTypes, "lbTipi",
                               GetTextDef(QStringLiteral("spTipiVozil"), QStringLiteral("Tipi vozil"))), 0, 1);
    lists->addWidget(buildList(SuperFilterChoice::Qualities, "lbKvalitete",
                               GetTextDef(QStringLiteral("spfKvalitete"), QStringLiteral("Kvalitete"))), 1, 0);
    lists->addWidget(buildList(SuperFilterChoice::Boxes, "lbBoxi",
                               GetTextDef(QStringLiteral("spfBoxi"), QStringLiteral("Boxi"))), 1, 1);

    auto *save = new QPushButton(GetTextDef(QStringLiteral("btnShrani"), QStringLiteral("Shrani")), this);
    save->setObjectName(QStringLiteral("btnShrani"));
    connect(save, &QPushButton::clicked, this, CommandGuard::slot(this, [this] { btnShraniClick(); }));
    auto *exit = new QPushButton(GetTextDef(QStringLiteral("btnIzhod"), QStringLiteral("Izhod")), this);
    exit->setObjectName(QStringLiteral("btnIzhod"));
    // Rejecting needs no undo, because the marks have not yet touched m_choice.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(exit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(640, 520);
}

// Builds one panel: caption, the two mark buttons and the list. The list is also stored in m_lists
// under its enum value, where btnShraniClick() looks for it.
QWidget *TfrmSuperFilter::buildList(SuperFilterChoice::List list, const char *name, const QString &caption)
{
    auto *panel = new QWidget(this);
    auto *listWidget = new QListWidget(panel);
    listWidget->setObjectName(QLatin1String(name));
    for (const SuperFilterItem &item : m_choice.items(list)) {
        auto *row = new QListWidgetItem(item.name, listWidget);
        // Setting the flags without ItemIsSelectable leaves rows that can be ticked but not
        // selected or edited.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(item.admitted ? Qt::Checked : Qt::Unchecked);
    }
    m_lists[list] = listWidget;

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(caption + QLatin1Char(':'), panel));
    header->addStretch();
    // Capturing by reference is fine for this helper, which is called before buildList() returns.
    // The click handler inside runs later and therefore copies the list pointer and the state.
    const auto addButton = [&](const char *buttonName, const QString &hint, const QString &text, Qt::CheckState state) {
        auto *button = new QToolButton(panel);
        button->setObjectName(QLatin1String(name) + QLatin1String(buttonName));
        button->setText(text);
        button->setToolTip(hint);
        // With the list as context object, the connection ends when the list is destroyed.
        connect(button, &QToolButton::clicked, listWidget, [listWidget, state] {
            for (int i = 0; i < listWidget->count(); ++i)
                listWidget->item(i)->setCheckState(state);
        });
        header->addWidget(button);
    };
    addButton("CheckAll", GetTextDef(QStringLiteral("spfCheckAll"), QStringLiteral("Označi vse")),
              QStringLiteral("✓"), Qt::Checked);
    addButton("UnCheckAll", GetTextDef(QStringLiteral("spfUnCheckAll"), QStringLiteral("Počisti vse oznake")),
              QStringLiteral("✗"), Qt::Unchecked);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(listWidget);
    return panel;
}

// Writes each mark back by index: row 2 of list 1 sets admitted on item 2 of that same list.
void TfrmSuperFilter::btnShraniClick()
{
    // The cast relies on the list values running from 0 to ListCount - 1 without gaps.
    for (int i = 0; i < SuperFilterChoice::ListCount; ++i) {
        QVector<SuperFilterItem> &items = m_choice.items(SuperFilterChoice::List(i));
        for (int row = 0; row < items.size(); ++row)
            items[row].admitted = m_lists[i]->item(row)->checkState() == Qt::Checked;
    }
    // Saved before accept(), so a save that throws leaves the window open with its marks.
    m_choice.save(m_settings, m_dm);
    accept();
}

/*
 * Searches colours by part of their code and name, shows the hits in a grid and hands one of them
 * to the caller. The ColorSeek object owns the result model and its pager; the window passes it
 * the search texts and moves the grid's current row. After a search, a page step, a clear or a row
 * change, updateCommands() sets the buttons to match the state of the seek. A selection is copied
 * into FBarveData before the dialog closes, so the caller reads it after exec() returns.
 */
#include "ui/entry/TfrmColorSeek.h"

#include "core/context/AppContext.h"
#include "search/ResultPager.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmColorSeek::TfrmColorSeek(DbConnection &connection, QWidget *parent)
    : QDialog(parent)
    , m_seek(connection)
{
    setObjectName(QStringLiteral("frmColorSeek"));
    setWindowTitle(GetTextDef(QStringLiteral("frmColorSeek"), QStringLiteral("Iskanje barv")));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const QString hint = GetTextDef(QStringLiteral("hintDelBarve"), QStringLiteral("Vnesite del barve ali variante"));
    m_barKoda = new QLineEdit(this);
    m_barKoda->setObjectName(QStringLiteral("eBarKoda"));
    m_barKoda->setToolTip(hint);
    m_barva = new QLineEdit(this);
    m_barva->setObjectName(QStringLiteral("eBarva"));
    m_barva->setToolTip(hint);
    form->addRow(GetTextDef(QStringLiteral("BarKoda"), QStringLiteral("Bar koda")), m_barKoda);
    form->addRow(GetTextDef(QStringLiteral("Barva"), QStringLiteral("Barva")), m_barva);

    // The model belongs to m_seek, so its captions are set once here and the grid only refers to
    // it.
    RowTableModel &result = m_seek.result();
    const std::pair<const char *, const char *> captions[] = {
        {"BARVA", "Barva"}, {"BAR_KODA", "Koda barve"}, {"BAR_IME", "Ime barve"}, {"ZNA_IME", "Znamka"},
        {"VELJA_OD", "Velja od"}, {"VELJA_DO", "Velja do"}, {"BARVA_IME", "ID imena barve"}, {"ZNAMKA", "ID Znamke"}};
    for (const auto &[column, caption] : captions)
        result.setCaption(QLatin1String(column), QString::fromUtf8(caption));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("tbwBarve"));
    m_grid->setModel(&result);
    // These two columns hold identifiers; they are hidden in the grid but remain in the result.
    m_grid->setColumnHidden(result.columnIndex(QStringLiteral("BARVA_IME")), true);
    m_grid->setColumnHidden(result.columnIndex(QStringLiteral("ZNAMKA")), true);
    layout->addWidget(m_grid, 1);
    connect(m_grid, &DataGrid::currentRowChanged, this, &TfrmColorSeek::updateCommands);
    // Activating a row does the same as F3: it selects the row and closes with Accepted.
    connect(m_grid, &DataGrid::rowActivated, this, [this] { CommandGuard::run(this, [this] { select(QDialog::Accepted); }); });

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(addButton("btnNajdi", GetTextDef(QStringLiteral("btnNajdiF2"), QStringLiteral("Najdi F2")), Qt::Key_F2,
                                 [this] { find(); }));
    m_select = addButton("btnIzberi", GetTextDef(QStringLiteral("btnIzberiF3"), QStringLiteral("Izberi F3")), Qt::Key_F3,
                         [this] { select(QDialog::Accepted); });
    m_selectRepeat = addButton("btnIzberiPonovi", GetTextDef(QStringLiteral("btnIzberiPonoviF4"), QStringLiteral("Izberi + Ponovi F4")),
                               Qt::Key_F4, [this] { select(Retry); });
    buttons->addWidget(m_select);
    buttons->addWidget(m_selectRepeat);
    buttons->addWidget(addButton("btnPocisti", GetTextDef(QStringLiteral("btnPocisti"), QStringLiteral("Počisti")), {},
                                 [this] { clear(); }));
    m_previous = addButton("btnPrev100", QStringLiteral("<<"), {}, [this] { page(false); });
    m_next = addButton("btnNext100", QStringLiteral(">>"), {}, [this] { page(true); });
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    // This comes last because updateCommands() uses all four buttons, which must exist by then.
    updateCommands();
}

QPushButton *TfrmColorSeek::addButton(const char *name, const QString &caption, QKeySequence key,
                                      const std::function<void()> &work)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // Otherwise Enter in a search field could press one of the dialog's buttons.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, CommandGuard::slot(this, work));
    // Buttons given an empty key sequence get no shortcut and work by click alone.
    if (!key.isEmpty()) {
        auto *shortcut = new QAction(this);
        shortcut->setShortcut(key);
        addAction(shortcut);
        // The key clicks the button instead of calling the work directly, so it does nothing while
        // the button is disabled and passes the same guard as the mouse.
        connect(shortcut, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
    return button;
}

void TfrmColorSeek::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // If the window is shown while the seek has rows to select, the keyboard starts in the list
    // and not in the search fields.
    if (m_seek.selectEnabled())
        m_grid->view()->setFocus();
}

void TfrmColorSeek::find()
{
    m_seek.find(m_barKoda->text(), m_barva->text());
    // The first hit becomes current, so F3 can take it at once; an empty result has no row to set.
    if (m_seek.result().rowCount() > 0)
        m_grid->setCurrentRow(0);
    m_grid->view()->setFocus();
    updateCommands();
}

// A hundred rows on or back, as the main window's result list pages.
void TfrmColorSeek::page(bool forward)
{
    ResultPager &pager = m_seek.pager();
    // The pager moves first; the grid then takes over its current row and scrolls it to the top.
    forward ? pager.next() : pager.previous();
    m_grid->setCurrentRow(pager.currentRow());
    m_grid->scrollRowToTop(pager.currentRow());
    updateCommands();
}

// The result is Accepted (1) or Retry (2), so the caller can tell both from Rejected (0).
void TfrmColorSeek::select(int result)
{
    // Row activation gets here without passing a button's enabled state, so the condition is
    // checked again, together with the need for a current row.
    if (!m_seek.selectEnabled() || m_grid->currentRow() < 0)
        return;
    // The data has to be filled before done() ends the dialog, since the caller reads it from
    // there.
    FBarveData = m_seek.select(m_grid->currentRow());
    done(result);
}

void TfrmColorSeek::clear()
{
    m_barKoda->clear();
    m_barva->clear();
    // Clearing drops the result along with the search texts, so the buttons must be worked out
    // again.
    m_seek.clear();
    updateCommands();
}

void TfrmColorSeek::updateCommands()
{
    const bool rows = m_seek.selectEnabled();
    m_select->setEnabled(rows);
    m_selectRepeat->setEnabled(rows);
    // isOpen() is tested first, so the pager is not asked for anything while no result is open.
    m_previous->setEnabled(m_seek.isOpen() && m_seek.pager().previousEnabled());
    m_next->setEnabled(m_seek.isOpen() && m_seek.pager().nextEnabled());
}

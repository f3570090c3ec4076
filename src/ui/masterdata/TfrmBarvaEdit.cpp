/*
 * Edits one brand's colours: m_codes holds the brand and the colour in hand, and the dialog shows
 * what hangs on them. A change of code goes through m_codes first and then showColour, which
 * refills the code box and re-reads names and models. A newly focused name leads to followName,
 * which stores its key in m_nameKey and re-reads the three grids that take that key as their
 * parameter. Linked colours are added through the colour seek, once the name they belong to has
 * been saved. Closing passes through done, which saves or drops pending rows before the base class
 * may end the dialog.
 */
#include "ui/masterdata/TfrmBarvaEdit.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "data/TdmPigmora.h"
#include "dataset/ApplyError.h"
#include "dataset/RecordSet.h"
#include "masterdata/ColourEditorGrids.h"
#include "masterdata/RowRules.h"
#include "ui/editor/EditorCommand.h"
#include "ui/entry/TfrmColorSeek.h"
#include "ui/masterdata/RuledTable.h"
#include "ui/masterdata/TfrmZnamke.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DatabaseErrorHandlers.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString NotOpened = QStringLiteral("Proc Init ni bila izvedena");

} // namespace

// The base class is built before m_context and m_codes, so the two functions handed to it only
// capture this and read those members when they are called later. m_codes can be given dsGlava()
// here because the base already exists by then.
TfrmBarvaEdit::TfrmBarvaEdit(const MasterDataContext &context, QWidget *parent)
    : TSimpleFormDx(QStringLiteral("TfrmBarvaEdit"),
                    {[this](RecordSet &records) {
                         m_context.pigmora.Open(QStringLiteral("dpBarveEdit"), records, {m_codes.Znamka()});
                     },
                     [this](RecordSet &records) {
                         m_context.pigmora.ApplyUpdates(QStringLiteral("dpBarveEdit"), records);
                     }},
                    parent)
    , m_context(context)
    , m_codes(context.pigmora, dsGlava())
{
    setWindowTitle(QStringLiteral("Barva"));
    // The colour's own commands take the places of the record form's insert and delete.
    for (const char *replaced : {"bitInsert", "bitDelete"})
        disconnect(action(QString::fromLatin1(replaced)), &QAction::triggered, nullptr, nullptr);
    connect(action(QStringLiteral("bitInsert")), &QAction::triggered, this,
            CommandGuard::slot(this, [this] { addCode(); }));
    connect(action(QStringLiteral("bitDelete")), &QAction::triggered, this,
            CommandGuard::slot(this, [this] { deleteCode(); }));
    EditorCommand::addTo(this,
                         {
                             {"btnPreimenuj", nullptr, "Preimenuj", {}, [this] { renameCode(); }},
                             {"bitPostClose", nullptr, "Shrani in zapri F12", Qt::Key_F12, [this] { saveAndClose(); }},
                             {"prModeli",
                              nullptr,
                              "Modeli",
                              {},
                              [this] {
                                  TfrmZnamke brands(m_context, QStringLiteral("Znamke"), this);
                                  // Set before OpenDataset, which reads it to focus that brand.
                                  brands.Znamka = m_codes.Znamka();
                                  {
                                      // The inner block ends the wait cursor before the window
                                      // starts its own event loop.
                                      WaitCursor wait;
                                      brands.OpenDataset();
                                  }
                                  brands.exec();
                                  // Brands and models may have been changed in that window, so the
                                  // choices offered in the models grid are loaded afresh.
                                  m_models->reloadPickLists();
                              }},
                         });
    action(QStringLiteral("btnPreimenuj"))->setToolTip(QStringLiteral("Preimenuj kodo barve"));
    auto *toolbar = findChild<QToolBar *>();
    m_code = new QComboBox(this);
    m_code->setObjectName(QStringLiteral("cbKoda"));
    m_code->setEditable(true);
    m_code->setInsertPolicy(QComboBox::NoInsert);
    // setText puts the cursor at the end, so its position is saved and restored; otherwise a
    // letter typed in the middle of a code would throw the cursor to the end. textEdited is
    // emitted for the user's editing only, so the setText here does not lead back into this
    // function.
    connect(m_code->lineEdit(), &QLineEdit::textEdited, m_code, [this](const QString &text) {
        const int cursor = m_code->lineEdit()->cursorPosition();
        m_code->lineEdit()->setText(text.toUpper());
        m_code->lineEdit()->setCursorPosition(cursor);
    });
    // One press of Enter can arrive through both of these signals when the text matches an item.
    // Once the first has made the code current, codeEntered returns early for the second.
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this, CommandGuard::slot(this, [this] { codeEntered(); }));
    connect(m_code, &QComboBox::activated, this, CommandGuard::slot(this, [this] { codeEntered(); }));
    // Both widgets go in directly before bitInsert, so the label has to be inserted first to stand
    // left of the box.
    toolbar->insertWidget(action(QStringLiteral("bitInsert")), new QLabel(QStringLiteral("Koda barve"), this));
    toolbar->insertWidget(action(QStringLiteral("bitInsert")), m_code);
    toolbar->insertAction(action(QStringLiteral("bitPost")), action(QStringLiteral("btnPreimenuj")));
    toolbar->insertAction(action(QStringLiteral("tbIzhod")), action(QStringLiteral("bitPostClose")));
    toolbar->addAction(action(QStringLiteral("prModeli")));
    action(QStringLiteral("tbIzpis"))->setVisible(false);
    buildPages();
}

void TfrmBarvaEdit::buildPages()
{
    // Builds one child grid. The parameters are a function and not a value, so a read takes the
    // key that is current at that moment. Where a join field is named, its value is the first of
    // those same parameters, so it follows the same parent key as the read.
    const auto grid = [this](const char *name, const char *provider, const GridRules &rules, const char *join,
                             std::function<QVariantList()> params) {
        auto *table =
            new RuledTable(QString::fromLatin1(name), m_context, QString::fromLatin1(provider), rules, params, this);
        table->setEmbedded();
        if (join)
            table->rowRules().setJoin(QString::fromLatin1(join), [params] { return params().constFirst(); });
        return table;
    };
    // Two parents are possible: names and models hang on the colour, the other three grids on the
    // focused name.
    const auto colour = [this] { return QVariantList{m_codes.Barva()}; };
    const auto name = [this] { return QVariantList{m_nameKey}; };
    m_names = grid("grdImena", "dpBarve_Imena", ColourEditorGrids::names(), "BARVA", colour);
    m_related = grid("grdPomozne", "dpBarPomozne", ColourEditorGrids::relatedColours(), nullptr, name);
    m_composed = grid("grdSestavljene", "dpBarSestavljene", ColourEditorGrids::composedColours(), nullptr, name);
    m_info = grid("grdInfo", "dpBInfoVeze", ColourEditorGrids::infoLinks(), "BARVA_IME", name);
    m_models = grid("grdModeli", "dpModeliBarve", ColourEditorGrids::colourModels(), "BARVA", colour);
    m_models->setReReadAfterEveryPost(true);
    // Related and composed colours are never typed: a new one is picked in the colour seek.
    const auto pickedBySeek = [this](RuledTable *picked, const char *ownField, const char *chosenField) {
        QAction *insert = picked->action(QStringLiteral("prNovZapis"));
        disconnect(insert, &QAction::triggered, nullptr, nullptr);
        // The connection outlives this call, and it may keep the two field names as bare pointers
        // because the callers below pass string literals.
        connect(insert, &QAction::triggered, this, CommandGuard::slot(this, [this, picked, ownField, chosenField] {
                    addLinkedColours(picked, QLatin1String(ownField), QLatin1String(chosenField));
                }));
    };
    pickedBySeek(m_related, "BARVA_1", "BARVA_2");
    pickedBySeek(m_composed, "BARVA_A", "BARVA_B");
    connect(m_names->grid(), &DataGrid::currentRowChanged, this,
            [this] { CommandGuard::run(this, [this] { followName(); }); });

    auto *details = new QTabWidget(this);
    details->addTab(m_related, QStringLiteral("Pomožne"));
    details->addTab(m_composed, QStringLiteral("Sestavljene"));
    details->addTab(m_info, QStringLiteral("Info"));
    auto *namesPage = new QSplitter(Qt::Vertical, this);
    namesPage->addWidget(m_names);
    namesPage->addWidget(details);
    auto *pages = new QTabWidget(body());
    pages->setObjectName(QStringLiteral("pcBarva"));
    pages->addTab(namesPage, QStringLiteral("Imena"));
    pages->addTab(m_models, QStringLiteral("Dodatno"));
    m_keyPanel = new QLabel(this);
    m_stampPanel = new QLabel(this);
    auto *status = new QHBoxLayout;
    status->addWidget(m_keyPanel);
    status->addWidget(m_stampPanel, 1);
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(pages, 1);
    layout->addLayout(status);
}

// Runs the opening under the guard, so opened keeps its false when m_codes.Init refuses or throws.
bool TfrmBarvaEdit::Init(int nZnamka, int nBarva, const QString &cBarKoda)
{
    bool opened = false;
    CommandGuard::run(this, [&] {
        opened = m_codes.Init(nZnamka, nBarva, cBarKoda);
        if (opened)
            showColour();
    });
    return opened;
}

// Brings the whole dialog in line with the colour m_codes holds; the commands that change the code
// call it afterwards. The brand's codes are the rows of dsGlava(), so the box is refilled from
// there without another query.
void TfrmBarvaEdit::showColour()
{
    form().setOpen(true);
    binding().show();
    m_code->clear();
    const int codes = dsGlava().fieldIndex(QStringLiteral("BAR_KODA"));
    for (int row = 0; row < dsGlava().recordCount(); ++row)
        m_code->addItem(dsGlava().value(row, codes).toString());
    // Adding the first item to an empty box selects it, so the current code is put back after the
    // filling. None of this counts as a choice by the user, so activated is not emitted and
    // codeEntered does not run.
    m_code->setCurrentText(m_codes.Bar_koda());
    const QString brand = m_context.pigmora
                              .ExecQueryResult(QStringLiteral("SELECT ZNA_IME FROM ZNAMKE WHERE ZNAMKA = ?"),
                                               QStringLiteral("ZNA_IME"), QString(), {m_codes.Znamka()})
                              .toString();
    setWindowTitle(QStringLiteral("Znamka: ") + brand);
    m_keyPanel->setText(QString::number(m_codes.Barva()));
    m_stampPanel->setText(dsGlava().value(QStringLiteral("VNESEL")).toString() + QLatin1Char(' ')
                          + dsGlava().value(QStringLiteral("DTSTAMP")).toString());
    // The parameter is set before reloadPickLists below, so the list is loaded for this brand and
    // not for the one before.
    m_models->setPickListParams({m_codes.Znamka()});
    m_names->reRead();
    m_models->reRead();
    m_models->reloadPickLists();
    if (m_names->dsTabela().recordCount() > 0) {
        m_names->grid()->setCurrentRow(0);
    } else {
        // A colour without names starts with an empty one in focus.
        m_names->action(QStringLiteral("prNovZapis"))->trigger();
    }
    // Called explicitly because focusing row 0 need not report a change of row. If the row change
    // has already done the work, the key comparison in followName ends this call at once.
    followName();
}

// Re-reads the grids that depend on the focused name, and does nothing when the name is still the
// same.
void TfrmBarvaEdit::followName()
{
    // The row in hand belongs to the previous name, so it is posted before the re-read replaces
    // the rows.
    if (m_related->editor().isEditing())
        m_related->editor().post();
    const QVariant focused = m_names->focusedKey();
    const int key = focused.isNull() ? 0 : focused.toInt();
    // Key 0 stands for no saved name and is also the starting value of m_nameKey. Without the
    // isOpen test, a first colour with no names would compare 0 with 0 and the grids would never
    // be opened.
    if (key == m_nameKey && m_related->editor().isOpen())
        return;
    // Stored before the loop, because the grids take their parameter from m_nameKey while
    // re-reading.
    m_nameKey = key;
    for (RuledTable *grid : {m_related, m_composed, m_info})
        grid->reRead();
}

void TfrmBarvaEdit::Ime_Dodaj(const QString &cBar_Ime)
{
    // A colour without names has its new name row started already.
    if (m_names->dsTabela().state() != RecordSet::State::Insert)
        m_names->action(QStringLiteral("prNovZapis"))->trigger();
    // trigger() returns nothing, so the state is what tells whether a new row was really started;
    // without one the text is not written over an existing name.
    if (m_names->dsTabela().state() == RecordSet::State::Insert)
        m_names->dsTabela().setValue(QStringLiteral("BAR_IME"), cBar_Ime.toUpper());
}

void TfrmBarvaEdit::setBarva(int barva)
{
    // The brand is tested before Init is called, so a dialog with no brand yet goes straight to
    // the exception. When the colour is among the rows already loaded, Init only has to move to
    // it.
    if (!m_names->editor().isOpen() || !dsGlava().locate({QStringLiteral("BARVA")}, {barva})) {
        if (m_codes.Znamka() == 0 || !m_codes.Init(m_codes.Znamka(), barva, {}))
            throw AppError(QStringLiteral("Ne najdem barve ") + QString::number(barva));
    } else {
        m_codes.Init(m_codes.Znamka(), barva, {});
    }
    showColour();
}

// Gives 0 both when saving the pending name was refused and when no name is focused, so callers
// need only test for a key above 0.
int TfrmBarvaEdit::Barva_Ime()
{
    if (!settleName())
        return 0;
    const QVariant key = m_names->focusedKey();
    return key.isNull() ? 0 : key.toInt();
}

bool TfrmBarvaEdit::settleName()
{
    // Noted before settle, which ends the edit either way; afterwards it could no longer be seen
    // that a row had been pending.
    const bool pending = m_names->editor().isEditing();
    if (!settle(m_names, QStringLiteral("BAR_IME")))
        return false;
    // A name saved just now is the record set's current one; the grid would focus it only once read again.
    RecordSet &names = m_names->dsTabela();
    // No changes left means the row was written or dropped, and the remaining tests make sure
    // there is a row and a key field to read before the grid is moved.
    if (pending && !names.hasChanges() && names.currentRow() >= 0 && names.fieldIndex(QStringLiteral("BARVA_IME")) >= 0)
        m_names->focusKey(names.value(QStringLiteral("BARVA_IME")));
    return true;
}

void TfrmBarvaEdit::setBarva_Ime(int barvaIme)
{
    // Without opened names there is no row to focus, so the user gets a message instead.
    if (!m_names->editor().isOpen()) {
        MessageBox::error(this, NotOpened);
        return;
    }
    m_names->focusKey(barvaIme);
}

bool TfrmBarvaEdit::settle(RuledTable *grid, const QString &field)
{
    if (!grid->editor().isEditing())
        return true;
    // A zero counts as empty, as number fields can hold it for nothing chosen: a MODEL of 0 reads
    // as "0" and the row is cancelled, a MODEL of 17 is posted. Cancelling returns true because
    // nothing is left that could hold up the caller.
    if (grid->dsTabela().value(field).toString().isEmpty()
        || grid->dsTabela().value(field).toString() == QLatin1String("0")) {
        grid->editor().cancel();
        return true;
    }
    return CommandGuard::run(this, [grid] { grid->editor().post(); });
}

void TfrmBarvaEdit::addLinkedColours(RuledTable *grid, const QString &ownField, const QString &chosenField)
{
    // The seek runs its own event loop, so the command could be started again while it is open.
    // The flag stops that, and the rollback object resets it on every way out.
    if (m_picking)
        return;
    const QScopedValueRollback picking(m_picking, true);
    if (grid->editor().isEditing() && !CommandGuard::run(this, [grid] { grid->editor().post(); }))
        return;
    // Saves a name still being typed, so that the link gets a real key. The key is kept for the
    // whole loop, and colours picked in a row go to the same name.
    const int name = Barva_Ime();
    if (name <= 0)
        return; // nothing to link the colour to
    if (!m_colorSeek)
        m_colorSeek = new TfrmColorSeek(m_context.connection, this);
    m_colorSeek->setZnamka(m_codes.Znamka());
    // Accepted stores one colour and ends. Retry stores one and opens the seek again, unless the
    // storing failed. Any other result ends the loop with nothing stored.
    for (;;) {
        const int result = m_colorSeek->exec();
        if (result != QDialog::Accepted && result != TfrmColorSeek::Retry)
            return;
        if (!storeLinkedColour(grid, ownField, name, chosenField) || result != TfrmColorSeek::Retry)
            return;
    }
}

// Inserts one link row from the colour last chosen in the seek and posts it at once. It works on
// m_colorSeek, so the seek must exist and have been accepted before the call.
bool TfrmBarvaEdit::storeLinkedColour(RuledTable *grid, const QString &ownField, int name, const QString &chosenField)
{
    const TBarveData &chosen = m_colorSeek->FBarveData;
    // A year of 0 or below means no limit was given and is shown as an empty field, while 1998 is
    // shown as it is.
    const auto yearOrEmpty = [](int year) { return year > 0 ? QVariant(year) : QVariant(); };
    RecordSet &links = grid->dsTabela();
    try {
        grid->editor().insert();
        links.setValue(ownField, name);
        links.setValue(chosenField, chosen.Barva_Ime);
        // What the link shows of the chosen name until the grid is read again.
        const std::pair<const char *, QVariant> shown[] = {{"BAR_KODA", chosen.BarKoda},
                                                           {"BAR_IME", chosen.Bar_Ime},
                                                           {"VELJA_OD", yearOrEmpty(chosen.Velja_od)},
                                                           {"VELJA_DO", yearOrEmpty(chosen.Velja_do)}};
        for (const auto &[field, value] : shown) {
            const QString fieldName = QLatin1String(field);
            // These fields are closed to typing, so each is opened just for this one value and
            // closed again.
            links.setFieldReadOnly(fieldName, false);
            links.setValue(fieldName, value);
            links.setFieldReadOnly(fieldName, true);
        }
        grid->editor().post();
        return true;
    } catch (const ApplyError &refused) {
        // Handlers are tried in order, so the one for a refused write stands before the general
        // one.
        DatabaseErrorHandlers::ReconcileError(this, links, refused);
    } catch (const std::exception &failed) {
        DatabaseErrorHandlers::PostError(this, failed);
    }
    // A failure can leave the new row in edit; it is dropped here, so the half-filled link does
    // not block the grid or get posted later.
    if (grid->editor().isEditing())
        grid->editor().cancel();
    return false;
}

void TfrmBarvaEdit::addCode()
{
    const std::optional<QString> answer =
        InputBox::getText(this, QStringLiteral("Koda barve"), QStringLiteral("Koda:"));
    if (!answer || answer->trimmed().isEmpty())
        return;
    // Key 0 tells Init to go by the code instead of a colour key; codeEntered adds a new code in
    // the same way.
    if (m_codes.Init(m_codes.Znamka(), 0, ColourCodes::normalized(*answer)))
        showColour();
    m_names->grid()->setFocus();
}

void TfrmBarvaEdit::deleteCode()
{
    if (MessageBox::warning(this, QStringLiteral("Pobrišem kodo barve?"), MessageBox::Yes | MessageBox::No)
        != MessageBox::Yes)
        return;
    if (!m_codes.removeCurrent()) {
        // accept() ends in done(), which asks about changes only while the form is open. Closing
        // the form first avoids that question for a colour that has just been deleted.
        form().setOpen(false);
        accept(); // the brand has no colours left
        return;
    }
    showColour();
}

void TfrmBarvaEdit::renameCode()
{
    const std::optional<QString> answer =
        InputBox::getText(this, QStringLiteral("Koda barve"), QStringLiteral("Novo ime:"), false, m_codes.Bar_koda());
    if (!answer || answer->trimmed().isEmpty())
        return;
    try {
        // The error is caught here so that showColour is skipped and the dialog keeps showing the
        // old code.
        m_codes.rename(*answer);
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
        return;
    }
    showColour();
}

void TfrmBarvaEdit::codeEntered()
{
    // Normalised first, so that the comparison and the search below work on the same form of the
    // code that addCode uses. Nothing happens for an empty code, for the current one, or while an
    // earlier Init is still running.
    const QString code = ColourCodes::normalized(m_code->currentText());
    if (code.isEmpty() || code == m_codes.Bar_koda() || m_codes.initRunning())
        return;
    // A code the brand already has is opened by its key with an empty code. An unknown one is
    // passed as a code with key 0, and only after the user agrees.
    if (const int barva = m_codes.colourWithCode(code); barva > 0) {
        m_codes.Init(m_codes.Znamka(), barva, {});
        showColour();
    } else if (MessageBox::question(this, QStringLiteral("Dodam novo kodo?")) == MessageBox::Yes) {
        m_codes.Init(m_codes.Znamka(), 0, code);
        showColour();
    }
}

void TfrmBarvaEdit::saveAndClose()
{
    if (SpremembeZapisi())
        accept();
}

// Accepting and rejecting both end here. Returning without calling the base class keeps the dialog
// open, so a refused save does not lose what was typed.
void TfrmBarvaEdit::done(int result)
{
    // What is half typed is kept when it says something, dropped when it is empty.
    const std::pair<RuledTable *, const char *> pending[] = {{m_info, "BARVA_INFO"},
                                                             {m_related, "BARVA_INFO"},
                                                             {m_composed, "BARVA_INFO"},
                                                             {m_models, "MODEL"}};
    if (form().isOpen() && dsGlava().recordCount() > 0 && !SpremembeZapisi())
        return;
    // The name is settled before the grids in the list, since three of them hold rows that belong
    // to it.
    if (!settleName())
        return;
    for (const auto &[grid, field] : pending)
        if (!settle(grid, QString::fromLatin1(field)))
            return;
    TSimpleFormDx::done(result);
}

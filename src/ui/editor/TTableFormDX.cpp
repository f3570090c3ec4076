/*
 * Shows a table in a grid and lets the user search, filter, edit, export and print it. Commands
 * are named actions; most hand their work to TableEditor, which applies the rules to the record
 * set the grid's model displays, and runSafely() turns their exceptions into messages. The grid
 * looks at the model through a proxy, so rows and columns taken from the screen must be mapped
 * back before they index the records. Column layout and window size are kept in the user settings,
 * while the layout for printing lies in the report folder.
 */
#include "ui/editor/TTableFormDX.h"

#include "ui/editor/EditorCommand.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "core/settings/UserSettings.h"
#include "dataset/ApplyError.h"
#include "dataset/RecordSet.h"
#include "dataset/RecordSetModel.h"
#include "export/TableExport.h"
#include "reports/ListPrintSetup.h"
#include "reports/ReportPreview.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DatabaseErrorHandlers.h"
#include "ui/widgets/DeletionQuestion.h"
#include "ui/widgets/GridFilterProxy.h"
#include "ui/widgets/GridRowEditing.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WaitCursor.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Settings section of one window, so a form named Kupci keeps its values under Forms\Kupci.
QString formsSection(const QString &name)
{
    return QStringLiteral("Forms\\") + name;
}

} // namespace

TTableFormDX::TTableFormDX(const QString &name, TableSource source, UserSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_name(name)
    , m_source(std::move(source))
    , m_settings(settings)
    , m_records(new RecordSet(this))
    , m_model(new RecordSetModel(m_records, AppContext::instance().formats, this))
    , m_editor(std::make_unique<TableEditor>(*m_records, m_source.write))
{
    setObjectName(name);
    m_model->setRowBuffered(true);
    // The order matters: the layout looks up actions by name, and updateCommands() needs the grid,
    // so signals are connected after both exist.
    buildActions();
    buildLayout();
    connect(m_editor.get(), &TableEditor::commandsChanged, this, &TTableFormDX::updateCommands);
    connect(m_records, &RecordSet::stateChanged, this, &TTableFormDX::updateCommands);
    connect(m_records, &RecordSet::resetDone, this, &TTableFormDX::updateCommands);
    // Captions and hidden columns can be set before the fields are known, so they are applied
    // again after each reset of the records.
    connect(m_records, &RecordSet::resetDone, this, &TTableFormDX::applyColumnSettings);
    m_autoRefresh = m_settings.readBool(QStringLiteral("ParamData"), QStringLiteral("AutoRefresh"), true);
    action(QStringLiteral("prAutoRefresh"))->setChecked(m_autoRefresh);
    const QByteArray geometry = QByteArray::fromBase64(
        m_settings.readString(formsSection(m_name), QStringLiteral("geometry"), {}).toLatin1());
    // A first use has no stored geometry, and Qt may reject a damaged one; both get the default
    // size.
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        resize(760, 520);
    updateCommands();
}

TTableFormDX::~TTableFormDX() = default;

QAction *TTableFormDX::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// The handlers read members such as m_reportName when the action is triggered, so a screen may set
// them after construction.
void TTableFormDX::buildActions()
{
    EditorCommand::addTo(this, {
        {"prNajdiStevilka", nullptr, "Iskanje po številki", Qt::Key_F2,
         [this] { setSearchMode(TableEditor::SearchMode::ByNumber); }},
        {"prNajdiIme", nullptr, "Iskanje po imenu ", Qt::Key_F3, [this] { setSearchMode(TableEditor::SearchMode::ByName); }},
        {"prNajdiStolpec", nullptr, "Iskanje po trenutnem stolpcu", Qt::Key_F4,
         [this] { setSearchMode(TableEditor::SearchMode::ByColumn); }},
        {"prNovZapis", "Dodaj", "Nov zapis", Qt::Key_F9, [this] { insert(); }},
        {"bitDelete", "Brisi", "Briši zapis", {}, [this] { deleteRecord(); }},
        {"bitPost", nullptr, "Shrani spremembe", {}, [this] { postEdit(); }},
        {"bitCancel", nullptr, "Opusti spremembe", {}, [this] { m_editor->cancel(); }},
        {"tbOpen", nullptr, "Izbira", {}, [this] { refresh(); }},
        {"prRacunOdpri", nullptr, "Izberi", Qt::Key_F10, [this] { accept(); }},
        {"tbIzhod", "Izhod", "Izhod", {}, [this] { reject(); }},
        {"tbIzpis", nullptr, "Izpis", {}, [this] { ReportExecute(m_reportName, ReportMode::Print); }},
        {"btnPreview", nullptr, "Predogled izpisa", {}, [this] { ReportExecute(m_reportName, ReportMode::Preview); }},
        {"prTiskanje", "Tiskanje", "Tiskanje", QKeySequence(Qt::CTRL | Qt::Key_P),
         [this] { ReportExecute(m_reportName, ReportMode::Preview); }},
        {"prIzpisEdit", nullptr, "Urejanje izpisa", {}, [this] { ReportExecute(m_reportName, ReportMode::Design); }},
        {"popIzpisDefault", nullptr, "Izpis tabele", {}, [this] { ReportExecute({}, ReportMode::Preview); }},
        {"prTabelaIzvoz", "prTabelaIzvoz", "Izvoz podatkov", {}, [this] { exportData(); }},
        {"prGridSave", "prGridSave", "Shrani nastavitve tabele", {}, [this] { saveLayout(); }},
        {"prGridRestore", "prGridRestore", "Povrni privzete nastavitve tabele", {}, [this] { restoreLayout(); }},
        {"prAutoRefresh", nullptr, "Sprotno osveževanje podatkov", {},
         [this] { setAutoRefresh(action(QStringLiteral("prAutoRefresh"))->isChecked()); }},
        {"prTabelaFilter", nullptr, "Filter po izbranem", {}, [this] { filterBySelection(); }},
        {"prTabelaFilterOff", nullptr, "Izključi filter", {}, [this] { runSafely([this] { m_editor->clearFilter(); }); }},
    });
    // EditorCommand has no setting for this. Qt toggles a checkable action before it emits
    // triggered, so the handler above reads the new state.
    action(QStringLiteral("prAutoRefresh"))->setCheckable(true);
}

void TTableFormDX::buildLayout()
{
    auto *toolbar = new QToolBar(this);
    for (const char *name : {"prNovZapis", "bitDelete", "bitPost", "bitCancel", "tbOpen", "prRacunOdpri", "tbIzpis",
                             "btnPreview", "prTabelaIzvoz", "tbIzhod"})
        toolbar->addAction(action(QString::fromLatin1(name)));
    m_previewFirst = new QCheckBox(GetTextDef(QStringLiteral("chkPredgled"), QStringLiteral("Predogled pred izpisom")), this);
    m_previewFirst->setObjectName(QStringLiteral("chkPredgled"));
    m_previewFirst->setChecked(true);
    toolbar->addWidget(m_previewFirst);

    auto *searchPanel = new QWidget(this);
    searchPanel->setObjectName(QStringLiteral("pnlIskanje"));
    auto *searchRow = new QHBoxLayout(searchPanel);
    searchRow->setContentsMargins(0, 0, 0, 0);
    m_searchText = new QLineEdit(this);
    m_searchText->setObjectName(QStringLiteral("edtIskanje"));
    connect(m_searchText, &QLineEdit::returnPressed, this, &TTableFormDX::search);
    auto *find = new QPushButton(GetTextDef(QStringLiteral("grpIskanje"), QStringLiteral("Iskanje")), this);
    find->setObjectName(QStringLiteral("bitNajdi"));
    connect(find, &QPushButton::clicked, this, &TTableFormDX::search);
    // The button ids 0, 1 and 2 are converted to and from TableEditor::SearchMode by search() and
    // setSearchMode(), so the order of these entries must match that enumeration.
    m_searchModes = new QButtonGroup(this);
    const std::pair<const char *, const char *> modes[] = {
        {"rbStevilka", "by ID F2"}, {"rbIme", "by title F3"}, {"rbStolpec", "by column F4"}};
    searchRow->addWidget(m_searchText, 1);
    searchRow->addWidget(find);
    for (int mode = 0; mode < 3; ++mode) {
        const QString key = QString::fromLatin1(modes[mode].first);
        const QString text = QString::fromLatin1(modes[mode].second);
        // The last three characters are the key hint and stay out of the translation: "by ID F2"
        // splits into "by ID", which is translated, and " F2", which is put back behind it.
        auto *button = new QRadioButton(GetTextDef(key, text.left(text.size() - 3)) + text.right(3), this);
        button->setObjectName(key);
        m_searchModes->addButton(button, mode);
        searchRow->addWidget(button);
    }
    m_searchModes->button(1)->setChecked(true);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("tbw"));
    m_grid->setModel(m_model);
    m_grid->setNoDataText(GetTextDef(QStringLiteral("tbwNoData"), QStringLiteral("<Ni podatkov>")));
    // Sorting by the view is off because a header click orders the record set itself.
    m_grid->view()->setSortingEnabled(false);
    m_grid->view()->horizontalHeader()->setSectionsClickable(true);
    // The signal carries the logical column, which stays the same when the user drags columns
    // around, so it can be used as the field index.
    connect(m_grid->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        runSafely([this, column] { m_records->setOrder({SortKey{m_records->field(column).name, false}}); });
    });
    // Rows edited in the grid are posted through the callback, so they pass the same TableEditor
    // rules as the other commands.
    m_rowEditing = new GridRowEditing(m_grid, m_model, *m_records, [this] { m_editor->post(); }, this);
    connect(m_grid, &DataGrid::rowActivated, this, [this] { refresh(); });
    m_gridMenu = new QMenu(this);
    for (const char *name : {"prTabelaFilter", "prTabelaFilterOff", "prAutoRefresh", "prGridSave", "prGridRestore",
                             "prTabelaIzvoz", "prTiskanje", "popIzpisDefault", "prIzpisEdit"})
        m_gridMenu->addAction(action(QString::fromLatin1(name)));
    // Without this policy the view does not emit the request signal below. Its position is
    // relative to the viewport and has to be mapped from there.
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_gridMenu->popup(m_grid->view()->viewport()->mapToGlobal(at)); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(searchPanel);
    layout->addWidget(m_grid, 1);
}

// The caption is remembered as well as applied, because the field may not exist until the records
// are opened.
void TTableFormDX::setCaption(const QString &field, const QString &caption)
{
    m_captions.insert(field, caption);
    applyColumnSettings();
}

void TTableFormDX::setColumnHidden(const QString &field, bool hidden)
{
    m_hiddenFields.insert(field, hidden);
    applyColumnSettings();
}

// Fields the record set does not have give a negative index and are skipped, so settings made
// before opening do no harm and take effect at the next reset.
void TTableFormDX::applyColumnSettings()
{
    for (auto caption = m_captions.cbegin(); caption != m_captions.cend(); ++caption)
        if (const int column = m_records->fieldIndex(caption.key()); column >= 0)
            m_model->setHeaderData(column, Qt::Horizontal, caption.value());
    for (auto hidden = m_hiddenFields.cbegin(); hidden != m_hiddenFields.cend(); ++hidden)
        if (const int column = m_records->fieldIndex(hidden.key()); column >= 0)
            m_grid->setColumnHidden(column, hidden.value());
}

// Permission from the screen is not enough: updateCommands() also asks for the user's right to
// edit before it unlocks the grid.
void TTableFormDX::setEditsInGrid(bool edits)
{
    m_editsInGrid = edits;
    updateCommands();
}

void TTableFormDX::setSearchPanelVisible(bool visible)
{
    findChild<QWidget *>(QStringLiteral("pnlIskanje"))->setVisible(visible);
}

// Does nothing when already open. An exception from the source skips setOpen(), so the editor
// stays closed and a later call tries again.
void TTableFormDX::OpenDataset()
{
    if (m_editor->isOpen())
        return;
    runSafely([this] {
        WaitCursor wait;
        m_source.open(*m_records);
        if (m_source.loginRights)
            m_editor->setLoginRights(m_source.loginRights());
        m_editor->setOpen(true);
        // The saved column layout is restored after opening, when the header has its columns.
        const QByteArray header = QByteArray::fromBase64(
            m_settings.readString(formsSection(m_name) + QStringLiteral("\\tbw"), QStringLiteral("header"), {}).toLatin1());
        if (!header.isEmpty())
            m_grid->view()->horizontalHeader()->restoreState(header);
    });
}

void TTableFormDX::setAutoRefresh(bool on)
{
    m_autoRefresh = on;
    // Keeps the menu tick right when the switch is set from code; setChecked() does not emit
    // triggered, so this does not call itself again.
    action(QStringLiteral("prAutoRefresh"))->setChecked(on);
}

// The quiet way to read the records again: it respects the automatic refresh switch, leaves a
// pending edit alone and hides failures.
void TTableFormDX::refresh()
{
    if (!m_autoRefresh || m_editor->isEditing())
        return;
    try {
        m_source.open(*m_records);
    } catch (const std::exception &) {
        // A refresh that fails keeps what the list shows.
    }
}

// Unlike refresh(), this ignores the automatic refresh switch and shows why reading failed. A
// pending edit still blocks it.
void TTableFormDX::reload()
{
    if (m_editor->isEditing())
        return;
    runSafely([this] {
        WaitCursor wait;
        m_source.open(*m_records);
    });
}

// Runs after a change of state, rights or records, so the enabled commands follow the editor.
// Export and printing depend just on the list being open.
void TTableFormDX::updateCommands()
{
    m_grid->setEditable(m_editsInGrid && m_editor->rights().canEdit);
    const TableEditor::Commands commands = m_editor->commands();
    action(QStringLiteral("prNovZapis"))->setEnabled(commands.insert);
    action(QStringLiteral("bitDelete"))->setEnabled(commands.remove);
    action(QStringLiteral("bitPost"))->setEnabled(commands.post);
    action(QStringLiteral("bitCancel"))->setEnabled(commands.cancel);
    action(QStringLiteral("tbOpen"))->setEnabled(commands.open);
    for (const char *name : {"prTabelaIzvoz", "tbIzpis", "btnPreview", "prTiskanje", "prIzpisEdit", "popIzpisDefault"})
        action(QString::fromLatin1(name))->setEnabled(m_editor->isOpen());
}

// A refused command shows its message and leaves the window as it was.
void TTableFormDX::runSafely(const std::function<void()> &command)
{
    // ApplyError and AbortError need their own handlers ahead of the general one. An ApplyError
    // gets the reconcile handling with the records; an AbortError ends the command without a
    // message.
    try {
        command();
    } catch (const ApplyError &error) {
        DatabaseErrorHandlers::ReconcileError(this, *m_records, error);
    } catch (const AbortError &) {
    } catch (const std::exception &error) {
        DatabaseErrorHandlers::PostError(this, error);
    }
}

// Goes through the grid's row editing, which calls m_editor->post() by the callback given in
// buildLayout(). Callers take false as a refusal and stop, leaving the edit pending.
bool TTableFormDX::postEdit()
{
    return m_rowEditing->post();
}

void TTableFormDX::insert()
{
    // The pending row must be posted before another can be started; if it is refused, the user
    // stays on it.
    if (m_editor->isEditing() && !postEdit())
        return;
    runSafely([this] {
        m_editor->insert();
        // Brings the grid to the new row so that typing goes into it at once.
        m_grid->setCurrentRow(m_model->editedRow());
        m_grid->view()->setFocus();
    });
}

void TTableFormDX::deleteRecord()
{
    const int row = m_grid->currentRow();
    // No selection gives a negative row, and a row at or beyond the count is not a stored record:
    // with 3 records, rows 0 to 2 pass.
    if (row < 0 || row >= m_records->recordCount())
        return;
    if (!DeletionQuestion::confirmed(this))
        return;
    runSafely([this, row] {
        // removeCurrent() works on the record set's current row, which may differ from the grid's,
        // so the two are matched first.
        m_records->setCurrentRow(row);
        m_editor->removeCurrent();
    });
}

// Chooses what the next search looks in without starting it; the old text is selected so that
// typing replaces it.
void TTableFormDX::setSearchMode(TableEditor::SearchMode mode)
{
    m_searchModes->button(int(mode))->setChecked(true);
    m_searchText->setFocus();
    m_searchText->selectAll();
}

// Gives the field index of the focused cell, mapped back through the proxy, or -1 when no cell is
// current. search() passes -1 on, while filterBySelection() stops at it.
int TTableFormDX::focusedField() const
{
    const QModelIndex current = m_grid->view()->currentIndex();
    return current.isValid() ? m_grid->proxy()->mapToSource(current).column() : -1;
}

void TTableFormDX::search()
{
    runSafely([this] {
        const auto mode = TableEditor::SearchMode(m_searchModes->checkedId());
        // Empty text skips the search and falls to the second branch, which just returns the grid
        // to the current record. A search without a match shows the message and does not move the
        // grid.
        if (!m_searchText->text().isEmpty() && !m_editor->search(mode, m_searchText->text(), focusedField()))
            MessageBox::information(this, GetTextDef(QStringLiteral("MsgStraniNeNajden"), QStringLiteral("xPodatka ne najdem!")));
        else if (m_records->currentRow() >= 0)
            m_grid->setCurrentRow(m_records->currentRow());
        m_grid->view()->setFocus();
    });
}

void TTableFormDX::filterBySelection()
{
    const int row = m_grid->currentRow();
    const int field = focusedField();
    if (row < 0 || field < 0 || row >= m_records->recordCount())
        return;
    runSafely([this, row, field] {
        // False means the column cannot be filtered, which is an ordinary answer and gets a
        // warning; real errors arrive as exceptions in runSafely().
        if (!m_editor->filterBySelection(field, m_records->value(row, field)))
            MessageBox::warning(this, GetTextDef(QStringLiteral("msgFilterNaStolpcu"),
                                                 QStringLiteral("Napaka: Na izbranem stolpcu ne morem postaviti filtra!")));
    });
}

void TTableFormDX::exportData()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(this, action(QStringLiteral("prTabelaIzvoz"))->text(),
                                                      QStringLiteral("MojIzvoz.xlsx"), ExportFormats::dialogFilter(), &filter);
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    runSafely([this, path, filter] {
        // The proxy is what gets exported, so the progress range counts its rows, after filtering,
        // and not all records.
        QProgressDialog progress(action(QStringLiteral("prTabelaIzvoz"))->text(), GetTextDef(QStringLiteral("btnPrekini"), QStringLiteral("Prekini")),
                                 0, m_grid->proxy()->rowCount(), this);
        progress.setMinimumDuration(1000);
        progress.setWindowModality(Qt::WindowModal);
        // Called with the number of rows done; returning false after a press of the cancel button
        // tells the writer to stop.
        TableExport::write(*m_grid->proxy(), path, ExportFormats::forDialogFilter(filter), [&progress](int done, int) {
            progress.setValue(done);
            return !progress.wasCanceled();
        });
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
}

// Empty when no report folder is set, which printedColumns() and savePrintLayout() take as having
// no print layout. Otherwise a list named Kupci uses Kupci.tbw in that folder.
QString TTableFormDX::printLayoutPath() const
{
    const QString reportDir = ListPrintSetup::current().reportDir;
    return reportDir.isEmpty() ? QString() : QDir(reportDir).filePath(m_name + QStringLiteral(".tbw"));
}

// The visible columns in their order on screen, or in the list's print layout when the report folder
// has one; the user's own layout comes back afterwards.
QVector<ListReport::Column> TTableFormDX::printedColumns()
{
    QHeaderView *header = m_grid->view()->horizontalHeader();
    // Taken before the print layout is tried, since restoreState() overwrites what the user has
    // arranged.
    const QByteArray userLayout = header->saveState();
    QFile printLayout(printLayoutPath());
    // The conditions run from left to right, so the header is touched only after the file has been
    // opened. If any of them fails, the columns on screen are printed.
    const bool usePrintLayout = !printLayout.fileName().isEmpty() && printLayout.open(QIODevice::ReadOnly)
                                && header->restoreState(QByteArray::fromBase64(printLayout.readAll()));
    QVector<ListReport::Column> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walking by visual position gives the printed order: if field 2 was dragged to the front,
        // visual 0 yields logical 2. Hidden columns are left out.
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns.append({logical, header->sectionSize(logical)});
    }
    if (usePrintLayout)
        header->restoreState(userLayout);
    return columns;
}

// Throws when there is no report folder or no such template, so callers get a path to an existing
// file. ReportExecute() shows the message.
QString TTableFormDX::reportPath(const QString &reportName) const
{
    const QString reportDir = ListPrintSetup::current().reportDir;
    const QString path = ReportTemplate::pathInFolder(reportDir, reportName);
    if (reportDir.isEmpty() || !QFileInfo::exists(path))
        throw AppError(GetTextDef(QStringLiteral("msgIzpisNiIzdelan"), QStringLiteral("Izpis %1 morate najprej izdelati !")).arg(reportName));
    return path;
}

Report TTableFormDX::listReport(const QString &reportName)
{
    const QString title = windowTitle().isEmpty() ? m_description : windowTitle();
    // Without a report name the printout is built from the grid, with its columns and shown texts.
    // With a name, the template decides the looks and receives the stored values from
    // shownRecords().
    if (reportName.isEmpty())
        return ListReport::ofGrid(m_name, title, *m_grid->proxy(), printedColumns(),
                                  [this](const QModelIndex &cell) { return shownText(cell); });

    const ListPrintSetup &setup = ListPrintSetup::current();
    Report report = Report::fromFile(reportPath(reportName));
    ListReport::fillCompanyTexts(report.layout(), setup.companyParameter, setup.userFullName ? setup.userFullName() : QString());
    report.data().setTable(m_reportTableName, shownRecords());
    return report;
}

// Stored values, for the template's own formats.
DatasetContent TTableFormDX::shownRecords() const
{
    DatasetContent rows;
    rows.fields = m_records->fields();
    rows.prepareColumns(m_grid->proxy()->rowCount());
    for (int row = 0; row < m_grid->proxy()->rowCount(); ++row) {
        // Follows the rows on screen: if a filter leaves record 4 as the first visible row, proxy
        // row 0 reads record 4. All fields are copied, including those hidden in the grid.
        const int source = m_grid->proxy()->mapToSource(m_grid->proxy()->index(row, 0)).row();
        QVector<QVariant> values;
        for (int field = 0; field < m_records->fieldCount(); ++field)
            values.append(m_records->value(source, field));
        rows.appendRow(values);
    }
    return rows;
}

// A column with a delegate of its own (a key shown by its name) prints what the delegate shows.
QString TTableFormDX::shownText(const QModelIndex &cell) const
{
    const QVariant value = cell.data(Qt::DisplayRole);
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(m_grid->view()->itemDelegateForColumn(cell.column()));
    // A column without its own delegate prints its plain display text.
    return delegate ? delegate->displayText(value, locale()) : value.toString();
}

void TTableFormDX::ReportExecute(const QString &reportName, ReportMode mode)
{
    // With the preview box ticked, a print command opens the preview instead; preview and design
    // requests are unaffected.
    if (mode == ReportMode::Print && m_previewFirst->isChecked())
        mode = ReportMode::Preview;
    // A pending edit is posted first so that the printout contains it; a refused post cancels the
    // report.
    if (!m_editor->isOpen() || (m_editor->isEditing() && !postEdit()))
        return;
    try {
        // Design mode has two meanings: for a named report it opens the template for editing, and
        // for the plain table it stores the grid's present columns as the print layout.
        if (mode == ReportMode::Design) {
            if (reportName.isEmpty())
                savePrintLayout();
            else
                ReportPreview::openForEditing(this, reportPath(reportName));
            return;
        }
        const Report report = listReport(reportName);
        if (mode == ReportMode::Preview)
            ReportPreview::show(this, report, m_settings);
        else
            ReportPreview::print(this, report, m_settings);
    } catch (const std::exception &error) {
        MessageBox::error(this, QString::fromUtf8(error.what()));
    }
}

// The grid is the list's print designer: its present columns, order and widths become the layout
// every user's printout of this list follows.
void TTableFormDX::savePrintLayout()
{
    const QString path = printLayoutPath();
    if (path.isEmpty())
        return;
    if (MessageBox::question(this, GetTextDef(QStringLiteral("MsgShraniIzpisTabele"),
                                              QStringLiteral("Shranim trenutne stolpce tabele za izpis?")))
        != MessageBox::Yes)
        return;
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed write
    // keeps the previous layout. The exception is shown by ReportExecute().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_grid->view()->horizontalHeader()->saveState().toBase64()) < 0
        || !file.commit())
        throw AppError(GetTextDef(QStringLiteral("msgNapakaPisanja"), QStringLiteral("Napaka pri pisanju datoteke: %1 (%2)"))
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    MessageBox::information(this, GetTextDef(QStringLiteral("msgSpremembeShranjene"), QStringLiteral("Spremembe so shranjene v datoteko %1"))
                                      .arg(QDir::toNativeSeparators(path)));
}

// The header state is binary, so it is stored as Base64 text under the key that OpenDataset()
// reads.
void TTableFormDX::saveLayout()
{
    runSafely([this] {
        m_settings.writeString(formsSection(m_name) + QStringLiteral("\\tbw"), QStringLiteral("header"),
                               QString::fromLatin1(m_grid->view()->horizontalHeader()->saveState().toBase64()));
    });
}

void TTableFormDX::restoreLayout()
{
    runSafely([this] {
        // OpenDataset() skips an empty layout, so the default columns come back the next time the
        // window is used. The open grid is not changed, hence the message.
        m_settings.writeString(formsSection(m_name) + QStringLiteral("\\tbw"), QStringLiteral("header"), QString());
        MessageBox::information(this, GetTextDef(QStringLiteral("msgSpremembeOknoPonovno"),
                                                 QStringLiteral("Spremembe bodo vidne ob ponovni uporabi okna...")));
    });
}

void TTableFormDX::keyPressEvent(QKeyEvent *event)
{
    // Escape closes through the same question as the close button.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// True lets the window close. No drops the edit through the editor, Yes posts it, and a refused
// post keeps the window open with the edit intact.
bool TTableFormDX::confirmClose(const QString &description)
{
    if (!m_editor->closeNeedsAnswer())
        return true;
    const MessageBox::Button answer = MessageBox::question(this, TableEditor::closeQuestion(description),
                                                            MessageBox::Yes | MessageBox::No | MessageBox::Cancel);
    // A question closed without an answer counts as Cancel.
    if (answer == MessageBox::Cancel || answer == MessageBox::NoButton)
        return false;
    if (answer == MessageBox::No) {
        m_editor->close(TableEditor::CloseAnswer::No);
        return true;
    }
    return postEdit();
}

void TTableFormDX::done(int result)
{
    // The pending edit is settled first; closing() is not asked when that fails. Either one
    // returning false keeps the window open, and its size is not saved.
    if (!confirmClose({}) || !closing())
        return;
    try {
        m_settings.writeString(formsSection(m_name), QStringLiteral("geometry"), QString::fromLatin1(saveGeometry().toBase64()));
    } catch (const std::exception &) {
        // The window closes even where its size cannot be kept.
    }
    QDialog::done(result);
}

/*
 * Lists the formulas of a shared OwnFormulaStore and keeps the lines grid and the comment in step
 * with the focused header row. A row change runs showFocusedFormula, which first posts a line
 * being typed and then has the store show the lines of the new formula. Adding and choosing go
 * through openEntry, which runs the entry dialog on the same store, so the line formats and the
 * shown lines are set again afterwards. closeEvent posts the last line and saves what is still
 * unsaved. FRequestRefresh tells the caller that something changed.
 */
#include "ui/local/TfrmReceptiLastni.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "dataset/DisplayFormat.h"
#include "dataset/RecordSet.h"
#include "dataset/RecordSetModel.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaStore.h"
#include "ui/local/CaptionedModel.h"
#include "ui/local/PickListDelegate.h"
#include "ui/local/TfrmReceptiLastniVnos.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridRowEditing.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace OwnDataSchema;

namespace {

// The keys are plain Latin-1, but the default captions hold letters such as "š" and "č", so they
// must be read as UTF-8.
QString text(const char *key, const char *defaultText)
{
    return GetTextDef(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

// The display pattern groups thousands and the edit pattern does not, so no separators stand in
// the way while typing; both keep three decimals.
const QString QuantityDisplay = QStringLiteral("#,##0.000");
const QString QuantityEdit = QStringLiteral("#0.000");

} // namespace

TfrmReceptiLastni::TfrmReceptiLastni(OwnFormulaStore &store, const OwnFormulaPickLists &lists, const QString &fmtDec,
                                     bool adminLogged, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_lists(lists)
    , m_fmtDec(fmtDec)
    , m_lineEditing(store.lines(), [this](RecordSet &) { FRequestRefresh = true; })
{
    setObjectName(QStringLiteral("TfrmReceptiLastni"));
    setWindowTitle(text("LastneRecepture", "Lastne recepture"));
    buildLayout(adminLogged);
}

void TfrmReceptiLastni::buildLayout(bool adminLogged)
{
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    layout->addWidget(tools);
    const auto action = [&](const char *name, const char *key, const char *caption) {
        QAction *act = tools->addAction(text(key, caption));
        act->setObjectName(QString::fromLatin1(name));
        return act;
    };
    connect(action("actNovZapis", "NovZapis", "Nov zapis"), &QAction::triggered, this, &TfrmReceptiLastni::newFormula);
    connect(action("actIzbira", "Izbira", "Izbira"), &QAction::triggered, this, &TfrmReceptiLastni::editFormula);
    connect(action("actBrisi", "Brisi", "Briši"), &QAction::triggered, this, &TfrmReceptiLastni::deleteFormula);
    m_print = action("actIzpis", "Tiskanje", "Izpis");
    connect(m_print, &QAction::triggered, this, &TfrmReceptiLastni::printList);
    // Starts with no printer, so the action is disabled and carries its explanation from the
    // beginning. This needs m_print, which is why it comes after the action is created.
    setListPrinter({});
    connect(action("actIzhod", "prIzhod", "Izhod"), &QAction::triggered, this, &QDialog::close);

    auto *headerCaptions = new CaptionedModel(this);
    headerCaptions->setSourceModel(new RecordSetModel(&m_store.headers(), AppContext::instance().formats, this));
    const std::pair<int, std::pair<const char *, const char *>> captions[] = {
        {hZnaIme, {"Znamka", "Znamka"}},          {hTipIme, {"colTipIme", "Tip znamke"}},
        {hBarKoda, {"Koda", "Koda"}},             {hBarIme, {"Barva", "Barva"}},
        {hVarIme, {"colVarianta", "Varianta"}},   {hKvalitetaIme, {"Kvaliteta", "Kvaliteta"}},
        {hBarvaOsnovnaOpis, {"prOsnBarva", "Osnovna barva"}}, {hBazaOd, {"VeljaOd", "Velja od"}},
        {hBazaDo, {"VeljaDo", "Velja do"}},       {hAktualnost, {"Aktualnost", "Aktualnost"}},
        {hKomentarUser, {"Komentar", "Komentar"}}, {hRecept, {"IdRecepta", "ID recepta"}},
        {hAktivnost, {"Aktiven", "Aktivna"}},     {hBarvaOsnovna, {"IdOsnBarve", "ID osn. barve"}},
        {hVnesel, {"Vnesel", "Vnesel"}},          {hDtstamp, {"DtStamp", "Spremenjeno"}},
    };
    // The translated texts may carry "&" shortcut marks, which a column heading would show as they
    // are.
    for (const auto &[column, caption] : captions)
        headerCaptions->setCaption(column, text(caption.first, caption.second).remove(QLatin1Char('&')));
    m_headers = new DataGrid(this);
    m_headers->setObjectName(QStringLiteral("grdRecepti"));
    m_headers->setModel(headerCaptions);
    for (int column : {hRecept, hAktivnost, hVnesel, hDtstamp, hBarvaOsnovna})
        m_headers->setColumnHidden(column, true);
    m_headers->setColumnChoiceAllowed(adminLogged);
    // The grid's inner view receives the key presses, so the Insert key is caught there and not on
    // the dialog.
    m_headers->view()->installEventFilter(this);

    auto *lineCaptions = new CaptionedModel(this);
    auto *lineModel = new RecordSetModel(&m_store.lines(), AppContext::instance().formats, this);
    lineModel->setRowBuffered(true);
    lineCaptions->setSourceModel(lineModel);
    lineCaptions->setCaption(lMix, text("MIX", "Mix"));
    lineCaptions->setCaption(lMixKolicina, text("Kolicina", "Količina"));
    m_lines = new DataGrid(this);
    m_lines->setObjectName(QStringLiteral("grdMixi"));
    m_lines->setModel(lineCaptions);
    m_lines->setEditable(true);
    // The names of the required inputs are read back from the caption model, so they match the
    // column headings. The captions must therefore be set before this.
    m_lineEditing.setRequiredInputs(
        {{QStringLiteral("MIX"), lineCaptions->headerData(lMix, Qt::Horizontal).toString()},
         {QStringLiteral("MIX_KOLICINA"), lineCaptions->headerData(lMixKolicina, Qt::Horizontal).toString()}});
    // The lines go to their file when the list closes; a posted line only marks the formulas changed.
    m_lineTyping = new GridRowEditing(m_lines, lineModel, m_store.lines(), [this] { m_lineEditing.post(); }, this);
    m_lineTyping->setPostsOnLeavingGrid(true);
    for (int column = 0; column < m_store.lines().fieldCount(); ++column)
        m_lines->setColumnHidden(column, column != lMix && column != lMixKolicina);
    // A view does not take ownership of its delegate; the grid as parent deletes it.
    m_lines->view()->setItemDelegateForColumn(lMix, new PickListDelegate(m_lists.mixes, m_lines));
    m_lines->setFooterSum(lMixKolicina, [](double sum) {
        return DisplayFormat::number(sum, QuantityDisplay, AppContext::instance().formats);
    });
    m_lines->setFooterVisible(true);
    m_lines->setColumnChoiceAllowed(adminLogged);

    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("memKomentar"));
    m_comment->setReadOnly(true);
    auto *commentBox = new QWidget(this);
    auto *commentLayout = new QVBoxLayout(commentBox);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    commentLayout->addWidget(new QLabel(text("Komentar", "Komentar"), commentBox));
    commentLayout->addWidget(m_comment);

    auto *below = new QSplitter(Qt::Horizontal, this);
    below->addWidget(m_lines);
    below->addWidget(commentBox);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_headers);
    split->addWidget(below);
    layout->addWidget(split, 1);

    // Connected last because showFocusedFormula uses m_lineTyping and m_comment, and m_comment has
    // no value until it is created above.
    connect(m_headers, &DataGrid::currentRowChanged, this, &TfrmReceptiLastni::showFocusedFormula);
    connect(m_headers, &DataGrid::rowActivated, this, &TfrmReceptiLastni::editFormula);
}

void TfrmReceptiLastni::setLineFormats()
{
    m_store.lines().setFieldFormats(QStringLiteral("MIX_KOLICINA"), QuantityDisplay, QuantityEdit);
}

// One missing file is enough to call createMissingFiles before loading. The final call to
// showFocusedFormula also covers an empty list, where no row gets focused: the formula number is
// then 0.
void TfrmReceptiLastni::OpenDataset()
{
    if (!m_store.folder().exists(HeaderFile) || !m_store.folder().exists(LineFile))
        m_store.createMissingFiles();
    m_store.load();
    setLineFormats();
    if (m_store.headers().recordCount() > 0)
        m_headers->setCurrentRow(0);
    showFocusedFormula();
}

// Returns 0 when no row is focused. openEntry takes 0 as "new formula", so callers that need an
// existing one must test for it first.
int TfrmReceptiLastni::focusedRecept() const
{
    const int row = m_headers->currentRow();
    return row < 0 ? 0 : m_store.headers().value(row, hRecept).toInt();
}

// A number without a header row leaves the focus where it is. The lines and the comment are
// refreshed in either case, because the entry screen may have changed which lines the shared store
// shows.
void TfrmReceptiLastni::focusRecept(int recept)
{
    const int row = m_store.headerRowOf(recept);
    if (row >= 0)
        m_headers->setCurrentRow(row);
    showFocusedFormula();
}

bool TfrmReceptiLastni::postLine()
{
    return m_lineTyping->post();
}

void TfrmReceptiLastni::showFocusedFormula()
{
    const int recept = focusedRecept();
    // The same formula reported again must not disturb a line that is still being typed. With no
    // line in progress the code goes on and reloads, even for the same formula.
    if (recept == m_shownRecept && m_store.lines().state() != RecordSet::State::Browse)
        return;
    // Moving from formula 7 to 9 with a refused line returns here with m_shownRecept still 7. The
    // queued call runs after the grid has finished its row change and focuses 7 again; the check
    // above then leaves the open line untouched.
    if (!postLine()) {
        // A refused line keeps its formula in view until it is corrected.
        QMetaObject::invokeMethod(this, [this] { focusRecept(m_shownRecept); }, Qt::QueuedConnection);
        return;
    }
    m_shownRecept = recept;
    try {
        m_store.showLinesOf(recept);
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
    }
    m_comment->setPlainText(m_store.header(recept).value(hKomentarUser).toString());
}

// Runs the entry screen for a formula, or for a new one when the number is 0. A line being typed
// is posted first, because both screens work on the same lines record set. A refused line keeps
// the entry screen from opening.
void TfrmReceptiLastni::openEntry(int recept)
{
    if (!postLine())
        return;
    TfrmReceptiLastniVnos entry(m_store, m_lists, m_fmtDec, this);
    try {
        // FRecept must be set before OpenDataset, which uses it to pick the header and lines to
        // show.
        entry.FRecept = recept;
        entry.OpenDataset();
        if (recept == 0)
            entry.InsertRecord();
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
        return;
    }
    entry.exec();
    // The entry screen put its own format on the quantity field of the shared lines, so the list's
    // formats are set back here.
    setLineFormats();
    if (entry.FRequestRefresh)
        FRequestRefresh = true;
    // InsertRecord and postHeader update FRecept, so a newly saved formula gets the focus.
    focusRecept(entry.FRecept);
}

void TfrmReceptiLastni::newFormula()
{
    openEntry(0);
}

void TfrmReceptiLastni::editFormula()
{
    if (const int recept = focusedRecept())
        openEntry(recept);
}

void TfrmReceptiLastni::deleteFormula()
{
    // The conditions run in order: without a focused formula, or with a refused line, the question
    // is never asked.
    const int recept = focusedRecept();
    if (recept == 0 || !postLine()
        || MessageBox::question(this, text("MsgBrisanje", "Potrjujete brisanje zapisa?")) != MessageBox::Yes)
        return;
    try {
        m_store.deleteFormula(recept);
        FRequestRefresh = true;
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
    }
    // Another row, or none, may be focused after the deletion, so the lines and comment are loaded
    // anew. This also runs after a failure.
    showFocusedFormula();
}

bool TfrmReceptiLastni::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_headers->view() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        // Returning true ends the event here, so the view does not handle the Insert key as well.
        newFormula();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// An empty function is allowed: it disables the action and puts the reason in its tooltip.
// buildLayout relies on this.
void TfrmReceptiLastni::setListPrinter(ListPrinter printer)
{
    m_printer = std::move(printer);
    m_print->setEnabled(bool(m_printer));
    m_print->setToolTip(m_printer ? QString() : text("msgNiNaVoljo", "Izpis lastnih receptur še ni na voljo."));
}

void TfrmReceptiLastni::printList()
{
    if (!m_printer)
        return;
    const RecordSet &headers = m_store.headers();
    DatasetContent rows;
    rows.fields = headers.content().fields;
    // The rows are taken in the record set's own order. storageIndex turns each row number into
    // the position of its values in content(), and the two need not be equal.
    for (int row = 0; row < headers.recordCount(); ++row)
        rows.appendRow(headers.content().rowValues(headers.storageIndex(row)));
    m_printer(this, rows);
}

// Escape calls reject, which would hide the dialog without a close event. Going through close()
// makes it post and save like the other ways out.
void TfrmReceptiLastni::reject()
{
    close();
}

void TfrmReceptiLastni::closeEvent(QCloseEvent *event)
{
    // A refused line keeps the window open, so the typed values can be corrected.
    if (!postLine()) {
        event->ignore();
        return;
    }
    try {
        if (m_store.hasChanges()) {
            m_store.save();
            // Set only after save() has returned; an AppError skips it.
            FRequestRefresh = true;
        }
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
    }
    event->accept();
    // Ends exec() directly. The base closeEvent would call reject(), which here calls close()
    // again.
    QDialog::done(QDialog::Rejected);
}

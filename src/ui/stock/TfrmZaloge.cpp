/*
 * Runs one grid over three views of the mix stock: the levels, the receipts of one day and the
 * journal. A view button, the date or the quality filter changes m_kind, m_day or m_onlyMixes;
 * reshow() then refills the dataset through fill(), which takes the content from currentView() and
 * lets decorate() fit the columns to it. Edits go the other way: saveEdits() hands the content to
 * the store and then reloads it. m_kind decides both how rows are read and how edits are applied,
 * so it has to change together with the dataset.
 */
#include "ui/stock/TfrmZaloge.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "dataset/DisplayFormat.h"
#include "dataset/RecordSet.h"
#include "stock/StockSchema.h"
#include "ui/stock/MixChoiceDelegate.h"
#include "ui/stock/StockPrinting.h"
#include "ui/stock/TfrmZalogaMin.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace StockSchema;
using StockViews::Kind;

namespace {

QString text(const char *key, const char *builtIn)
{
    return GetTextDef(QLatin1String(key), QString::fromUtf8(builtIn));
}

} // namespace

// The two table callbacks capture this before the members exist, so they must not run until the
// initialiser list is done; the first fill is asked for by OpenDataset(), as the last step.
TfrmZaloge::TfrmZaloge(MixStockStore &store, StockWindowData data, UserSettings &settings, QWidget *parent)
    : TTableFormDX(QStringLiteral("frmZaloge"),
                   TableSource{[this](RecordSet &records) { fill(records); },
                               [this](RecordSet &records) { saveEdits(records); }},
                   settings, parent)
    , m_store(store)
    , m_data(std::move(data))
    , m_settings(settings)
{
    setWindowTitle(text("StockCaption", "Stanje zaloge mixov"));
    setTableDescription(windowTitle());
    // The cast is unchecked: the base form's layout has to be a QVBoxLayout. Index 1 puts the bar
    // below the layout's first item.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, buildBar());
    setViewControls();
    OpenDataset(); // a file that cannot be read is told here and the list stays empty
}

QWidget *TfrmZaloge::buildBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [this, row](const char *name, const QString &caption, auto work) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, CommandGuard::slot(this, std::move(work)));
        row->addWidget(b);
        return b;
    };
    button("btnPrejem", text("StockImport", "Prejem"), [this] { showView(Kind::Receipts); });
    button("btnGibanje", text("StockHistory", "Gibanje"), [this] { showView(Kind::History); });
    button("btnEdit", text("StockEditView", "Edit"), [this] { showView(Kind::Stock); });
    button("btnMinZaloga", text("MinStock", "Min. zaloga"), [this] { editMinimum(); })
        ->setToolTip(text("btnMinZalogaHint", "Privzeta minimalna zaloga"));
    // The lambda reads m_filterRow through this at the click, when the assignment has long been
    // made.
    m_filterRow = button("btnFilter", text("btnFilter", "Filter"), [this] {
        grid()->setFilterRowVisible(m_filterRow->isChecked());
        grid()->setFilterActive(m_filterRow->isChecked());
    });
    m_filterRow->setCheckable(true);

    row->addSpacing(12);
    row->addWidget(new QLabel(text("Mix_Flt_Kvaliteta", "Filter kvalitet:"), this));
    m_quality = new QComboBox(this);
    m_quality->setObjectName(QStringLiteral("cbKvalitete"));
    // The blank first entry carries an empty key, which setQualityGroup() takes as no restriction.
    m_quality->addItem(QString(), QString());
    if (m_data.qualityGroups)
        for (const auto &[key, description] : m_data.qualityGroups())
            m_quality->addItem(description, key);
    // Connected after the entries are added: the first addItem moves the index from -1 to 0 and
    // would otherwise start a reload while the bar is still being built.
    connect(m_quality, &QComboBox::currentIndexChanged, this, CommandGuard::slot(this, [this] {
        setQualityGroup(m_quality->currentData().toString());
    }));
    row->addWidget(m_quality);

    m_dayLabel = new QLabel(text("lblDatum", "Datum:"), this);
    m_dayEdit = new QDateEdit(m_day, this);
    m_dayEdit->setObjectName(QStringLiteral("edtDatum"));
    m_dayEdit->setCalendarPopup(true);
    connect(m_dayEdit, &QDateEdit::dateChanged, this, CommandGuard::slot(this, [this] { setReceiptDay(m_dayEdit->date()); }));
    row->addWidget(m_dayLabel);
    row->addWidget(m_dayEdit);
    row->addStretch(1);
    return bar;
}

// Refreshes the store before each read. The quality filter acts on the stock view alone, the day
// on the receipts alone.
DatasetContent TfrmZaloge::currentView()
{
    m_store.refresh();
    switch (m_kind) {
    case Kind::Stock: return StockViews::stockView(m_store.stock(), m_onlyMixes);
    case Kind::Receipts: return StockViews::receiptView(m_store.movements(), m_day);
    case Kind::History: return StockViews::historyView(m_store.movements());
    }
    return {};
}

void TfrmZaloge::fill(RecordSet &records)
{
    // The content comes first, because decorate() looks up columns in the new field list.
    records.assign(currentView());
    decorate();
}

void TfrmZaloge::saveEdits(RecordSet &records)
{
    try {
        StockViews::applyEdits(m_store, m_kind, records.content(), m_day);
    } catch (...) {
        // The list shows what the files hold: the refused change is not there.
        try {
            reshow();
        } catch (const std::exception &) {
        }
        // Rethrows the store's refusal; an error from the reload above is swallowed so that it
        // cannot replace it.
        throw;
    }
    // Set before the reload, so a failing reshow() cannot hide that the stock changed.
    m_changed = true;
    reshow();
}

// Reloads and puts the focus back by the value in column 0, since row numbers may shift. Without a
// key or a match the last row is taken: with 5 records focus is 4, with none it is -1 and nothing
// is focused.
void TfrmZaloge::reshow()
{
    RecordSet &records = dsTabela();
    const int row = records.currentRow();
    const QVariant key = row >= 0 && m_kind != Kind::Receipts ? records.value(row, 0) : QVariant();
    fill(records);
    int focus = records.recordCount() - 1; // receipts: the last one entered
    // There is no break, so among rows with the same key the last one wins.
    for (int r = 0; key.isValid() && r < records.recordCount(); ++r)
        if (records.value(r, 0) == key)
            focus = r;
    if (focus >= 0) {
        records.setCurrentRow(focus);
        grid()->setCurrentRow(focus);
    }
}

void TfrmZaloge::decorate()
{
    const bool stock = m_kind == Kind::Stock;
    const QStringList shown = stock ? QStringList{QStringLiteral("IME"), QStringLiteral("ZALOGA"), QStringLiteral("MINZALOGA"),
                                                  QStringLiteral("CENA"), QStringLiteral("MIX_SKUPINA")}
                                    : QStringList{QStringLiteral("MIX"), QStringLiteral("DATUM"), QStringLiteral("KOLICINA")};
    const RecordSet &records = dsTabela();
    for (int f = 0; f < records.fieldCount(); ++f)
        grid()->setColumnHidden(f, !shown.contains(records.field(f).name));
    if (stock) {
        setCaption(QStringLiteral("IME"), text("MIX", "MIX"));
        setCaption(QStringLiteral("ZALOGA"), text("StockLit", "Zaloga (l)"));
        setCaption(QStringLiteral("MINZALOGA"), text("MinStockLit", "Min. zaloga (l)"));
        setCaption(QStringLiteral("CENA"), text("StockMixPrice", "Cena"));
        setCaption(QStringLiteral("MIX_SKUPINA"), text("StockMixGroup", "Skupina"));
        // A delegate belongs to the column number, not to the field, so the one set by a movement
        // view has to be taken off here.
        grid()->view()->setItemDelegateForColumn(mMix, nullptr);
    } else {
        setCaption(QStringLiteral("MIX"), text("MIX", "MIX"));
        setCaption(QStringLiteral("DATUM"), text("Datum", "Datum"));
        setCaption(QStringLiteral("KOLICINA"), text("KolLit", "Kol"));
        // Made at the first movement view and then kept, so the mixes are asked for once per
        // window; without a mixes function the column keeps the default delegate.
        if (!m_mixChoice && m_data.mixes)
            m_mixChoice = new MixChoiceDelegate(m_data.mixes(), this);
        grid()->view()->setItemDelegateForColumn(mMix, m_mixChoice);
        // Copied into the footer's lambda, which is called after this method's locals are gone.
        const DatasetField quantity = records.field(mKolicina);
        grid()->setFooterSum(mKolicina, [quantity](double sum) {
            return DisplayFormat::number(sum, quantity.displayFormat, AppContext::instance().formats);
        });
    }
    grid()->setFooterVisible(!stock);
}

// The open edit is closed before m_kind changes, because saveEdits() applies the rows by m_kind;
// if closing is refused, the old view stays.
void TfrmZaloge::showView(Kind kind)
{
    if (editor().isEditing() && !editor().close(TableEditor::CloseAnswer::Yes))
        return;
    m_kind = kind;
    setViewControls();
    reshow();
}

void TfrmZaloge::setViewControls()
{
    const Kind kind = m_kind;
    const bool receipts = kind == Kind::Receipts;
    setReportName(StockPrinting::templateFile(kind));
    editor().setRights({kind != Kind::History, receipts, receipts, true});
    m_dayLabel->setVisible(receipts);
    m_dayEdit->setVisible(receipts);
    m_quality->setEnabled(kind == Kind::Stock);
    m_filterRow->setVisible(kind == Kind::History);
    // The button is hidden outside the journal, so a filter left on could not be switched off
    // there. setChecked() does not emit clicked, hence the grid is reset by hand.
    if (kind != Kind::History && m_filterRow->isChecked()) {
        m_filterRow->setChecked(false);
        grid()->setFilterRowVisible(false);
        grid()->setFilterActive(false);
    }
}

void TfrmZaloge::setReceiptDay(const QDate &day)
{
    m_day = day;
    // setDate() emits dateChanged and calls this method again; the nested call finds the dates
    // equal and stops there.
    if (m_dayEdit->date() != day)
        m_dayEdit->setDate(day);
    if (m_kind == Kind::Receipts)
        reshow();
}

void TfrmZaloge::setQualityGroup(const QString &group)
{
    // nullopt means no restriction, while a set, even an empty one, means that a group was chosen.
    // The choice is kept while another view is shown.
    m_onlyMixes = group.isEmpty() || !m_data.mixesOfGroup ? std::nullopt : std::optional(m_data.mixesOfGroup(group));
    const int index = m_quality->findData(group);
    if (index >= 0 && index != m_quality->currentIndex())
        m_quality->setCurrentIndex(index);
    if (m_kind == Kind::Stock)
        reshow();
}

// Compares trimmed names with case respected: "A1 " finds "A1" but not "a1". It searches the rows
// loaded, so a mix left out by the quality filter gives false.
bool TfrmZaloge::LocateMix(const QString &cMix)
{
    if (m_kind != Kind::Stock)
        showView(Kind::Stock);
    RecordSet &records = dsTabela();
    for (int row = 0; row < records.recordCount(); ++row) {
        if (records.value(row, sIme).toString().trimmed() == cMix.trimmed()) {
            records.setCurrentRow(row);
            grid()->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// The editor's print commands print the view's stock list; "Izpis tabele" still prints the grid.
Report TfrmZaloge::listReport(const QString &reportName)
{
    // setViewControls() registers the report under this same name, so both must keep using
    // templateFile().
    if (reportName != StockPrinting::templateFile(m_kind))
        return TTableFormDX::listReport(reportName);
    return StockPrinting::report(m_data.reportDir, m_kind, shownRecords());
}

void TfrmZaloge::editMinimum()
{
    TfrmZalogaMin dialog(m_store, m_settings, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_changed = true;
        // The movement views have no minimum column, so they need no reload.
        if (m_kind == Kind::Stock)
            reshow();
    }
}

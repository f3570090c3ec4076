/*
 * Lists the records of a HistoryStore in a read-only grid and shows the mixes and comment of the
 * focused one below it. The base form gets its rows through open() and hands deletions back
 * through writeChanges(); both work on the shared m_store. listContent() turns the store into
 * sorted display rows, and each change of the focused row runs showFocusedRecord(). Editing
 * happens in a TfrmHistoryEdit on the same store, after which the list is rebuilt from memory.
 * m_changed gathers edits and deletions until the caller collects it with takeRequestRefresh().
 */
#include "ui/history/TfrmHistoryList.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "dataset/DisplayFormat.h"
#include "dataset/RecordSet.h"
#include "dataset/RecordSetModel.h"
#include "local/HistorySchema.h"
#include "local/HistorySearch.h"
#include "local/HistoryStore.h"
#include "local/StoreColumns.h"
#include "ui/history/TfrmHistoryEdit.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using namespace HistorySchema;

namespace {

// Positions of the fields in listFields(), and of the values listContent() appends. The three
// orders must change together, since rows are read back by these indexes.
enum ListColumn { cRecept, cNaziv, cNaslov, cVozilo, cKolicina, cEm, cDatum };

QString text(const char *key, const char *defaultText)
{
    return GetTextDef(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

QVector<DatasetField> listFields()
{
    QVector<DatasetField> fields{DatasetField::make(QStringLiteral("RECEPT"), FieldType::Integer),
                                 DatasetField::make(QStringLiteral("NAZIV"), FieldType::String, 101),
                                 DatasetField::make(QStringLiteral("NASLOV"), FieldType::String, 112),
                                 DatasetField::make(QStringLiteral("VOZILO"), FieldType::String, 50),
                                 DatasetField::make(QStringLiteral("KOLICINA"), FieldType::Float),
                                 DatasetField::make(QStringLiteral("EM"), FieldType::String, 2),
                                 DatasetField::make(QStringLiteral("DATUM"), FieldType::Date)};
    for (DatasetField &field : fields)
        field.readOnly = true;
    // With this mask 1234.5 is meant to show with grouped thousands and three decimals, 1,234.500.
    fields[cKolicina].displayFormat = QStringLiteral("#,##0.000");
    return fields;
}

} // namespace

// The two callbacks reach m_store, which is bound only after the base constructor has returned, so
// the base must not call them while it is being constructed.
TfrmHistoryList::TfrmHistoryList(HistoryStore &store, UserSettings &settings, const QString &fmtDec, QWidget *parent)
    : TTableFormDX(QStringLiteral("TfrmHistoryList"),
                   TableSource{[this](RecordSet &records) { open(records); },
                               [this](RecordSet &records) { writeChanges(records); }},
                   settings, parent)
    , m_store(store)
    , m_mixes(new RecordSet(this))
{
    setWindowTitle(text("heListCaption", "Zgodovina tehtanja"));
    setTableDescription(windowTitle());
    editor().setRights({false, false, true, true});
    editor().setLocateFields(QStringLiteral("RECEPT"), QStringLiteral("NAZIV"));
    for (const char *name : {"prNovZapis", "bitPost", "bitCancel"})
        action(QLatin1String(name))->setVisible(false);
    // Opening a record shows its form instead of reading the list again.
    QAction *openAction = action(QStringLiteral("tbOpen"));
    // The old connections to this form are dropped before the new one is made; in the reverse
    // order openRecord would be disconnected too. The same holds for rowActivated below.
    disconnect(openAction, &QAction::triggered, this, nullptr);
    connect(openAction, &QAction::triggered, this, &TfrmHistoryList::openRecord);
    disconnect(grid(), &DataGrid::rowActivated, this, nullptr);
    connect(grid(), &DataGrid::rowActivated, this, &TfrmHistoryList::openRecord);
    connect(grid(), &DataGrid::currentRowChanged, this, &TfrmHistoryList::showFocusedRecord);

    // Only the field layout is set here; showFocusedRecord() takes it from m_mixes again for each
    // record it shows.
    m_mixes->assign(StoreColumns::emptyTable({DatasetField::make(QStringLiteral("MIX"), FieldType::String, 10),
                                              DatasetField::make(QStringLiteral("MIX_KOLICINA"), FieldType::Float)}));
    m_mixes->setOrder({SortKey{QStringLiteral("MIX_KOLICINA"), false}});
    auto *mixModel = new RecordSetModel(m_mixes, AppContext::instance().formats, this);
    m_mixGrid = new DataGrid(this);
    m_mixGrid->setObjectName(QStringLiteral("tbwMixi"));
    m_mixGrid->setModel(mixModel);
    mixModel->setHeaderData(0, Qt::Horizontal, text("Mix", "MIX"));
    mixModel->setHeaderData(1, Qt::Horizontal, text("Kolicina", "Količina"));
    m_mixes->setFieldFormats(QStringLiteral("MIX_KOLICINA"), fmtDec);
    // The format is captured by value because the lambda outlives the constructor, while fmtDec is
    // a reference to the caller's string. The sum thus keeps the format of the column above it.
    m_mixGrid->setFooterSum(1, [fmtDec](double sum) { return DisplayFormat::number(sum, fmtDec, AppContext::instance().formats); });
    m_mixGrid->setFooterVisible(true);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("memKomentar"));
    m_comment->setReadOnly(true);
    auto *below = new QSplitter(Qt::Horizontal, this);
    below->addWidget(m_mixGrid);
    below->addWidget(m_comment);
    // The cast is unchecked: the base form must have a QVBoxLayout as its top layout.
    static_cast<QVBoxLayout *>(layout())->addWidget(below);

    setCaption(QStringLiteral("NAZIV"), text("heNaziv", "Naziv"));
    setCaption(QStringLiteral("NASLOV"), text("henaslov", "Naslov"));
    setCaption(QStringLiteral("VOZILO"), text("heVozilo", "Vozilo"));
    setCaption(QStringLiteral("KOLICINA"), text("heKolicina", "Količina"));
    setCaption(QStringLiteral("EM"), text("heEnotaMere", "EM"));
    setCaption(QStringLiteral("DATUM"), text("heDatum", "Datum"));
    // The key stays in the rows although it is hidden, because Recept(), setRecept() and
    // writeChanges() read it there.
    setColumnHidden(QStringLiteral("RECEPT"), true);
    grid()->setFilterRowVisible(true);
    grid()->setFilterActive(true);
}

// Defined here, where TfrmHistoryEdit is a complete type, because the unique_ptr in the header
// knows it only by a forward declaration and could not delete it.
TfrmHistoryList::~TfrmHistoryList() = default;

DatasetContent TfrmHistoryList::listContent(const HistoryStore &store)
{
    const DatasetContent &records = store.records();
    std::vector<int> order(size_t(records.rowCount()));
    std::vector<QString> keys(order.size());
    for (int row = 0; row < records.rowCount(); ++row) {
        order[size_t(row)] = row;
        // The upper-cased parts are joined by character 1, which sorts below printable text, so a
        // shorter name comes before a longer one that starts with it. "A" + "bc" gives A,1,B,C and
        // precedes "Ab" + "c" with A,B,1,C; without the separator both would be ABC.
        keys[size_t(row)] = records.value(row, zNaziv1).toString().toUpper() + QChar(1)
            + records.value(row, zNaziv2).toString().toUpper() + QChar(1) + records.value(row, zVozilo).toString().toUpper();
    }
    // Row numbers are sorted instead of rows, so the store keeps its own order. Records with equal
    // keys stay in store order.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    DatasetContent content = StoreColumns::emptyTable(listFields());
    content.prepareColumns(records.rowCount());
    for (int row : order) {
        const HistorySearch::ResultRow shown = HistorySearch::resultRow(records, row, AppContext::instance().formats);
        // Values follow ListColumn. Any unit other than EmLitres is shown as "kg", and the time of
        // day is cut from the date.
        content.appendRow({shown.recept, shown.naziv, shown.naslov, shown.vozilo,
                           records.value(row, zKolicina),
                           records.value(row, zEm).toInt() == EmLitres ? QStringLiteral("l") : QStringLiteral("kg"),
                           records.value(row, zDatum).toDateTime().date()});
    }
    return content;
}

void TfrmHistoryList::open(RecordSet &records)
{
    // Loading comes first, since hasRecords() decides on the loaded data whether the missing files
    // have to be created.
    m_store.load();
    if (!m_store.hasRecords())
        m_store.createMissingFiles();
    records.assign(listContent(m_store));
    if (records.recordCount() > 0 && records.currentRow() < 0)
        records.setCurrentRow(0);
}

void TfrmHistoryList::writeChanges(RecordSet &records)
{
    // Deletions are the only changes carried to the store. The log is merged after all of them, so
    // an exception on the way leaves it unmerged and m_changed untouched.
    for (const QVector<QVariant> &deleted : records.content().deletedRows)
        m_store.deleteRecord(deleted.value(cRecept).toInt());
    records.mergeChangeLog();
    m_changed = true;
}

int TfrmHistoryList::Recept() const
{
    const int row = grid()->currentRow();
    // dsTabela() is not const, hence the cast; the records are only read. The grid's row number
    // serves directly as the record index, as in setRecept().
    auto &records = const_cast<TfrmHistoryList *>(this)->dsTabela();
    return row < 0 || row >= records.recordCount() ? 0 : records.value(row, cRecept).toInt();
}

void TfrmHistoryList::setRecept(int recept)
{
    RecordSet &records = dsTabela();
    for (int row = 0; row < records.recordCount(); ++row) {
        if (records.value(row, cRecept).toInt() == recept) {
            grid()->setCurrentRow(row);
            break;
        }
    }
    // Called even when no row matched or the row did not move, so the lower panes fit the focused
    // record in either case. An unknown key leaves the focus where it was.
    showFocusedRecord();
}

bool TfrmHistoryList::takeRequestRefresh()
{
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

void TfrmHistoryList::showFocusedRecord()
{
    const int recept = Recept();
    DatasetContent mixes = StoreColumns::emptyTable(m_mixes->fields());
    for (const QVector<QVariant> &mix : m_store.mixesOf(recept))
        mixes.appendRow({mix[OwnDataSchema::lMix], mix[OwnDataSchema::lMixKolicina]});
    // The new mixes replace the previous record's completely, reduced to the two columns of the
    // lower grid.
    m_mixes->assign(std::move(mixes));
    m_comment->setPlainText(m_store.record(recept).value(zKomentarUser).toString());
}

void TfrmHistoryList::openRecord()
{
    // The key is kept in a local because reload() replaces the rows; afterwards it finds the
    // record again, whose row may have moved if a name or the vehicle was edited.
    const int recept = Recept();
    if (recept == 0)
        return;
    if (!oFrm)
        oFrm = std::make_unique<TfrmHistoryEdit>(m_store, this);
    try {
        oFrm->setRecept(recept);
    } catch (const AbortError &) {
        return; // the form told why
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
        return;
    }
    oFrm->exec();
    if (!oFrm->takeRequestRefresh())
        return;
    // Passes the edit form's change on to this list's own caller.
    m_changed = true;
    reload();
    setRecept(recept);
}

void TfrmHistoryList::reload()
{
    // Uses the records the store already holds; unlike open(), it does not call load().
    dsTabela().assign(listContent(m_store));
    showFocusedRecord();
}

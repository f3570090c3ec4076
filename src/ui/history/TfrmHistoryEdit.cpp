/*
 * Edits one record of the weighing history, either an existing one chosen by number or a new one
 * prepared from a formula. Both open through setRecept; for a new number the table starts empty
 * and InsertRecept adds the row. The new record's mixes wait beside the dataset until writeChanges
 * hands them to the store with the row, and cancelRecord drops them. Text boxes are bound to their
 * fields, while amount, unit, date and comment are filled by showUnbound, and edits of date and
 * comment return through editValue. Closing the form with an open edit goes through the same check
 * as saving.
 */
#include "ui/history/TfrmHistoryEdit.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "dataset/DisplayFormat.h"
#include "dataset/RecordSet.h"
#include "formula/TReceptura.h"
#include "local/HistorySchema.h"
#include "local/HistoryStore.h"
#include "local/StoreColumns.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace HistorySchema;

namespace {

QString text(const char *key, const char *defaultText)
{
    return GetTextDef(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

// A null value converts to an empty text, so null, empty and spaces alone all count as blank.
bool blank(const QVariant &value)
{
    return value.toString().trimmed().isEmpty();
}

const QKeySequence SaveKey(Qt::Key_F10);

} // namespace

// Both callbacks reach m_store, which is initialised only after the base class, so the base must
// not run them during construction.
TfrmHistoryEdit::TfrmHistoryEdit(HistoryStore &store, QWidget *parent)
    : TSimpleFormDx(QStringLiteral("TfrmHistoryEdit"),
                    TableSource{[this](RecordSet &records) { open(records); },
                                [this](RecordSet &records) { writeChanges(records); }},
                    parent)
    , m_store(store)
{
    setWindowTitle(text("frmHistoryEdit", "Zapis v zgodovino tehtanja"));
    setDescription(text("heEditCaption", "Zgodovina tehtanja"));
    form().setRights({true, false, true, true}); // new records come only with their mixes
    action(QStringLiteral("bitInsert"))->setVisible(false);
    QAction *post = action(QStringLiteral("bitPost"));
    // The base form's own handling is cut off first. Otherwise posting would also run past save
    // and its check of the marked fields.
    disconnect(post, &QAction::triggered, this, nullptr);
    connect(post, &QAction::triggered, this, [this] { save(); });
    post->setShortcut(SaveKey);
    QAction *cancel = action(QStringLiteral("bitCancel"));
    // Replaced for the same reason: a cancel must also drop the waiting mixes, which cancelRecord
    // does.
    disconnect(cancel, &QAction::triggered, this, nullptr);
    connect(cancel, &QAction::triggered, this, [this] { cancelRecord(); });
    buildBody();
    // The unbound boxes do not follow the dataset by themselves, so each of these signals refills
    // them. The connections come after buildBody because showUnbound uses its widgets.
    connect(&form(), &RecordForm::recordChanged, this, &TfrmHistoryEdit::showUnbound);
    connect(&dsGlava(), &RecordSet::resetDone, this, &TfrmHistoryEdit::showUnbound);
    connect(&dsGlava(), &RecordSet::stateChanged, this, &TfrmHistoryEdit::showUnbound);
}

void TfrmHistoryEdit::buildBody()
{
    auto *group = new QGroupBox(text("heEditCaption", "Zgodovina tehtanja"), body());
    auto *grid = new QGridLayout(group);
    // The size limits what can be typed, and the binding carries the text to and from the named
    // field.
    const auto lineEdit = [&](const char *name, const char *field, int size) {
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(size);
        binding().bind(edit, QLatin1String(field));
        return edit;
    };
    const auto label = [&](const char *key, const char *caption, int row) {
        grid->addWidget(new QLabel(text(key, caption), group), row, 0);
    };
    // The star marks the name and vehicle rows. One of the two is enough; requiredMessage makes
    // the check.
    const auto mark = [&](int row) {
        auto *star = new QLabel(QStringLiteral("*"), group);
        star->setStyleSheet(QStringLiteral("color: red"));
        grid->addWidget(star, row, 3);
    };
    label("heNaziv", "Naziv", 0);
    grid->addWidget(lineEdit("edtNaziv1", "NAZIV1", 50), 0, 1, 1, 2);
    mark(0);
    grid->addWidget(lineEdit("edtNaziv2", "NAZIV2", 50), 1, 1, 1, 2);
    label("henaslov", "Naslov", 2);
    grid->addWidget(lineEdit("edtUlica", "ULICA", 50), 2, 1, 1, 2);
    grid->addWidget(lineEdit("edtPosta", "POSTA", 10), 3, 1);
    grid->addWidget(lineEdit("edtPostaIme", "POSTA_IME", 50), 3, 2);
    label("heVozilo", "Vozilo", 4);
    grid->addWidget(lineEdit("edtVozilo", "VOZILO", 50), 4, 1, 1, 2);
    mark(4);

    label("heKolicina", "Količina", 5);
    m_kolicinaText = new QLineEdit(group);
    m_kolicinaText->setObjectName(QStringLiteral("edtKolicina"));
    // Amount and unit are only displayed; for a new record they come from the caller through
    // InsertRecept.
    m_kolicinaText->setReadOnly(true);
    grid->addWidget(m_kolicinaText, 5, 1);
    m_unit = new QComboBox(group);
    m_unit->setObjectName(QStringLiteral("rgEnota"));
    // The order matters: showUnbound selects index 0 for litres and 1 for kilograms.
    m_unit->addItem(QStringLiteral("l"));
    m_unit->addItem(QStringLiteral("kg"));
    m_unit->setEnabled(false);
    grid->addWidget(m_unit, 5, 2);

    label("heDatum", "Datum", 6);
    m_datum = new QDateEdit(group);
    m_datum->setObjectName(QStringLiteral("edtDatum"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(AppContext::instance().formats.dateFormat());
    // The signal also fires when showUnbound sets the date; editValue ignores it then, so showing
    // a record does not start an edit. The date is stored with midnight as its time.
    connect(m_datum, &QDateEdit::dateChanged, this,
            [this](const QDate &date) { editValue(QStringLiteral("DATUM"), QDateTime(date, QTime(0, 0))); });
    grid->addWidget(m_datum, 6, 1);

    label("heKomentar", "Komentar", 7);
    m_komentar = new QPlainTextEdit(group);
    m_komentar->setObjectName(QStringLiteral("memKomentar"));
    m_komentar->installEventFilter(this);
    // An emptied comment is stored as null, not as an empty text.
    connect(m_komentar, &QPlainTextEdit::textChanged, this, [this] {
        const QString value = m_komentar->toPlainText();
        editValue(QStringLiteral("KOMENTAR_USER"), value.isEmpty() ? QVariant() : QVariant(value));
    });
    grid->addWidget(m_komentar, 7, 1, 1, 3);

    auto *layout = new QVBoxLayout(body());
    layout->addWidget(group);
}

// The table holds one row at most. A number the store does not know leaves it empty, which is the
// state InsertRecept starts from.
void TfrmHistoryEdit::open(RecordSet &records)
{
    DatasetContent content = StoreColumns::emptyTable(recordFields());
    if (m_store.recordRow(m_recept) >= 0)
        content.appendRow(m_store.record(m_recept));
    records.assign(std::move(content));
}

void TfrmHistoryEdit::writeChanges(RecordSet &records)
{
    const DatasetContent &content = records.content();
    // Deleted rows are kept apart from the current ones, so they are handled on their own; the
    // loop below sees only rows that still exist.
    for (const QVector<QVariant> &deleted : content.deletedRows)
        m_store.deleteRecord(deleted.value(zRecept).toInt());
    for (int row = 0; row < content.rowCount(); ++row) {
        if (content.status(row) == RowStatus::Unchanged)
            continue;
        const QVector<QVariant> values = content.rowValues(row);
        // Only the row carrying the newly given number takes the waiting mixes; another changed
        // row is passed an empty list.
        const bool isNew = bReceptInsert && values[zRecept].toInt() == m_recept;
        m_store.putRecord(values, isNew ? m_newMixes : std::vector<QVector<QVariant>>{});
        // Cleared after the store has taken them, so a second save of the same record goes through
        // as an ordinary change. If putRecord throws, they are still waiting.
        if (isNew) {
            m_newMixes.clear();
            bReceptInsert = false;
        }
    }
    // Reached only when all rows went through; an exception above leaves the change log unmerged.
    records.mergeChangeLog();
}

namespace {

// `CreateHistory` when the record file is missing; a folder that cannot take it ends the opening.
void requireFiles(HistoryStore &store)
{
    // Loading comes first because hasRecords answers from what was loaded. An error from the load
    // itself passes to the caller unchanged.
    store.load();
    if (store.hasRecords())
        return;
    try {
        store.createMissingFiles();
    } catch (const AppError &) {
        // The original error is replaced by one that names the full path of the record file.
        throw AppError(GetTextDef(QStringLiteral("DatotekaNeObstaja"), QStringLiteral("Datoteka ne obstaja: "))
                       + store.folder().filePath(RecordFile));
    }
}

} // namespace

void TfrmHistoryEdit::setRecept(int recept)
{
    // An edit still open is discarded without a question, together with its waiting mixes.
    if (form().editing().isEditing())
        cancelRecord();
    requireFiles(m_store);
    m_recept = recept;
    // The exception stops callers such as InsertRecept before they work on a dataset that is not
    // open; enterRecord catches it silently.
    if (!OpenDataset())
        throw AbortError();
}

int TfrmHistoryEdit::InsertRecept(const TReceptura &receptura, const QStringList &mixi)
{
    // Formula number 0 means that there is nothing to record.
    if (receptura.Recept == 0)
        throw AppError(text("msgReceptPrazen", "Recept je prazen"));
    // Parsed before anything is opened, so an error in the texts leaves the form's current record
    // as it was.
    const QVector<HistoryMix> mixes = HistoryStore::parseMixTexts(mixi, AppContext::instance().formats.decimalSeparator());
    // Must precede nextRecept, as it loads the store from which the number is taken.
    requireFiles(m_store);
    const int recept = m_store.nextRecept();
    setRecept(recept);
    form().editing().insert();
    const QVector<QVariant> values = HistoryStore::newRecord(recept, m_kolicina, emOfEnota(m_enota));
    // The values lie in field order, so the index serves as the field number.
    for (int field = 0; field < values.size(); ++field)
        dsGlava().setValue(field, values[field]);
    // Set only after setRecept, which may cancel an earlier edit and would clear the mixes and the
    // flag again.
    m_newMixes = HistoryStore::newMixRows(recept, mixes);
    bReceptInsert = true;
    // The values went straight into the dataset, so the bound and unbound boxes are both refreshed
    // here.
    binding().show();
    showUnbound();
    return recept;
}

bool TfrmHistoryEdit::takeRequestRefresh()
{
    // Reading clears the request, so a change is reported to one caller only.
    const bool changed = form().editing().RequestRefresh;
    form().editing().RequestRefresh = false;
    return changed;
}

QString TfrmHistoryEdit::requiredMessage(const QVariant &naziv1, const QVariant &vozilo)
{
    // An empty result means that the record may be saved. A name alone or a vehicle alone passes;
    // a name of spaces with no vehicle does not.
    if (!blank(naziv1) || !blank(vozilo))
        return {};
    return GetTextDef(QStringLiteral("heRequiredFields"), QStringLiteral("Vnesite vsaj eno od označenih polj"));
}

int TfrmHistoryEdit::emOfEnota(int enota)
{
    // 1 stands for kilograms; any other number is taken as litres.
    return enota == 1 ? EmKilograms : EmLitres;
}

bool TfrmHistoryEdit::save()
{
    // With no edit open there is nothing to write, and true lets the caller carry on. False means
    // that the record was not saved and the form should stay.
    if (!form().editing().isEditing())
        return true;
    const QString message = requiredMessage(dsGlava().value(zNaziv1), dsGlava().value(zVozilo));
    if (!message.isEmpty()) {
        MessageBox::information(this, message);
        return false;
    }
    return SpremembeZapisi();
}

void TfrmHistoryEdit::cancelRecord()
{
    // The dataset is restored before the boxes are shown again. Clearing the mixes and the flag
    // keeps a later save from attaching them to another record.
    form().cancel();
    binding().show();
    m_newMixes.clear();
    bReceptInsert = false;
    showUnbound();
}

bool TfrmHistoryEdit::bothMarkedEmpty() const
{
    // The dataset is reached through a non-const accessor; the cast is used for reading only.
    auto &records = const_cast<TfrmHistoryEdit *>(this)->dsGlava();
    return blank(records.value(zNaziv1)) && blank(records.value(zVozilo));
}

void TfrmHistoryEdit::editValue(const QString &field, const QVariant &value)
{
    // Changes that showUnbound makes to the boxes are not the operator's and must not reach the
    // record.
    if (m_showingUnbound)
        return;
    try {
        // The first change by the operator opens the edit; later ones find it open.
        if (!form().editing().isEditing())
            form().edit();
        dsGlava().setValue(field, value);
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
        // After a refused change the boxes go back to what the record holds.
        showUnbound();
    }
}

void TfrmHistoryEdit::showUnbound()
{
    m_showingUnbound = true;
    RecordSet &records = dsGlava();
    // A row being inserted counts as a record even when the dataset has no current row yet; in
    // browsing, a current row is needed.
    const bool hasRecord = records.state() != RecordSet::State::Browse || records.currentRow() >= 0;
    const auto value = [&](int field) { return hasRecord ? records.value(field) : QVariant(); };
    // Three decimals are always shown: 1.5 appears as 1.500, with the separator of the formats.
    m_kolicinaText->setText(hasRecord ? DisplayFormat::number(value(zKolicina).toDouble(), QStringLiteral("####0.000"),
                                                              AppContext::instance().formats)
                                      : QString());
    // Without a record, -1 leaves the unit unselected.
    m_unit->setCurrentIndex(hasRecord ? (value(zEm).toInt() == EmLitres ? 0 : 1) : -1);
    // A missing date shows as today. This is display only: the flag set above keeps it from being
    // written to the record.
    m_datum->setDate(value(zDatum).toDateTime().date().isValid() ? value(zDatum).toDateTime().date() : QDate::currentDate());
    // Replacing the text would reset the cursor and the undo history, so it is left alone when it
    // already matches.
    if (m_komentar->toPlainText() != value(zKomentarUser).toString())
        m_komentar->setPlainText(value(zKomentarUser).toString());
    m_showingUnbound = false;
}

bool TfrmHistoryEdit::eventFilter(QObject *watched, QEvent *event)
{
    // While the comment has the focus, Enter, Tab and F10 belong to its text.
    if (watched == m_komentar && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        action(QStringLiteral("bitPost"))->setShortcut(event->type() == QEvent::FocusIn ? QKeySequence() : SaveKey);
    // The event is only observed above and still goes to the base class, so the focus change takes
    // its normal course.
    return TSimpleFormDx::eventFilter(watched, event);
}

void TfrmHistoryEdit::done(int result)
{
    if (form().editing().isEditing()) {
        if (bothMarkedEmpty()) {
            cancelRecord(); // nothing to know the record by: dropped without a question
        } else {
            // A minimised form is restored first, so that the question appears over a visible
            // window.
            if (isMinimized())
                showNormal();
            const MessageBox::Button answer =
                MessageBox::question(this, GetTextDef(QStringLiteral("MsgShranim"), QStringLiteral("Shranim spremembe?")),
                                     MessageBox::Yes | MessageBox::No | MessageBox::Cancel);
            // A question closed without an answer counts as Cancel: the form stays open and the
            // edit goes on.
            if (answer == MessageBox::Cancel || answer == MessageBox::NoButton)
                return;
            // No drops the edit and closes. Yes closes only if save succeeds; with both marked
            // fields blank or a failed write, the form stays open.
            if (answer == MessageBox::No)
                cancelRecord();
            else if (!save())
                return;
        }
    }
    TSimpleFormDx::done(result);
}

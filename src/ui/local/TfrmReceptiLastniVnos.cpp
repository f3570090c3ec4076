/*
 * Edits one formula's header in form fields and its lines in a grid, on a store shared with the
 * caller. The caller sets FRecept and calls OpenDataset, then InsertRecord for a new formula.
 * showHeader keeps the given header in m_shown; editedHeader lays the field values over a copy of
 * it, and headerEdited compares the two. Lines are changed directly in the store's record set,
 * while header fields reach the store only through postHeader. Shrani, Escape and the exit action
 * all end in closeEvent, which posts the open line, asks about header edits and saves.
 */
#include "ui/local/TfrmReceptiLastniVnos.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "dataset/DisplayFormat.h"
#include "dataset/RecordSet.h"
#include "dataset/RecordSetModel.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaStore.h"
#include "ui/local/CaptionedModel.h"
#include "ui/local/PickListDelegate.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridRowEditing.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace OwnDataSchema;

namespace {

QString text(const char *key, const char *defaultText)
{
    return GetTextDef(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

// The blank first entry stands for "no value"; choose falls back to it and textValue turns it into
// a null.
QComboBox *pickList(const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItem(QString());
    box->addItems(items);
    return box;
}

// Selects a value, ignoring case. With the entries "", "A" and "B", the value "b" selects index 2,
// and "C" is appended and selected at index 3. An empty value ends at the blank entry, index 0.
void choose(QComboBox *box, const QString &value)
{
    int index = box->findText(value, Qt::MatchFixedString);
    if (index < 0 && !value.isEmpty()) {
        // A value that is no longer in the list (renamed in the database) still shows.
        box->addItem(value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(std::max(index, 0));
}

// Empty input is stored as a null value, not as an empty text. Both read as "" through toString(),
// so headerEdited sees no change in a field that was null and stays empty.
QVariant textValue(const QString &value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// A click selects the whole year, so typing replaces it.
class SelectAllOnClick : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The zero timer runs after the line edit has handled the release itself, so its own mouse
        // handling cannot undo the selection. With the edit as context, the call is dropped if the
        // edit is deleted first.
        if (event->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, watched, [edit = static_cast<QLineEdit *>(watched)] { edit->selectAll(); });
        // The event is only observed; the line edit must still receive it.
        return false;
    }
};

} // namespace

TfrmReceptiLastniVnos::TfrmReceptiLastniVnos(OwnFormulaStore &store, const OwnFormulaPickLists &lists,
                                             const QString &fmtDec, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_fmtDec(fmtDec)
    , m_lineEditing(store.lines(), [this](RecordSet &) { FRequestRefresh = true; })
{
    setObjectName(QStringLiteral("TfrmReceptiLastniVnos"));
    // The layout comes first: translateCaptions fills labels and a caption model that buildLayout
    // creates.
    buildLayout(lists);
    translateCaptions();
}

void TfrmReceptiLastniVnos::buildLayout(const OwnFormulaPickLists &lists)
{
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    layout->addWidget(tools);
    // The slot's type is left open because the calls pass both this class's methods and
    // QDialog::close.
    const auto action = [&](const char *name, const char *key, const char *caption, auto slot) {
        QAction *act = tools->addAction(text(key, caption));
        act->setObjectName(QString::fromLatin1(name));
        connect(act, &QAction::triggered, this, slot);
    };
    action("actDodaj", "Dodaj", "Dodaj", &TfrmReceptiLastniVnos::addLine);
    action("actBrisi", "Brisi", "Briši", &TfrmReceptiLastniVnos::deleteLine);
    action("actShrani", "ShraniZapis", "Shrani", &TfrmReceptiLastniVnos::Shrani);
    action("actPreklici", "Preklici", "Prekliči", &TfrmReceptiLastniVnos::discardHeader);
    action("actIzhod", "prIzhod", "Izhod", &QDialog::close);

    auto *form = new QFormLayout;
    layout->addLayout(form);
    // Adds a form row with an empty label, stored under its key. translateCaptions finds the label
    // by the same key and sets its text.
    const auto row = [&](const char *key, QWidget *field) {
        auto *label = new QLabel(this);
        m_labels.insert(QString::fromLatin1(key), label);
        form->addRow(label, field);
    };
    m_id = new QLabel(this);
    m_kvaliteta = pickList(lists.qualities, this);
    m_varianta = new QLineEdit(this);
    m_varianta->setMaxLength(15);
    m_znamka = pickList(lists.brands, this);
    m_barva = new QLineEdit(this);
    m_barva->setMaxLength(100);
    m_koda = new QLineEdit(this);
    m_koda->setMaxLength(50);
    m_tip = new QLineEdit(this);
    m_tip->setMaxLength(30);
    m_osnovna = pickList(lists.basicColours, this);
    m_veljaOd = new QLineEdit(this);
    m_veljaDo = new QLineEdit(this);
    for (QLineEdit *year : {m_veljaOd, m_veljaDo}) {
        year->setMaxLength(10);
        // The filter is a child of its own line edit, so the two are deleted together.
        year->installEventFilter(new SelectAllOnClick(year));
    }
    m_aktualnost = new QDateTimeEdit(this);
    m_aktualnost->setCalendarPopup(true);
    m_aktiven = new QCheckBox(this);
    m_komentar = new QPlainTextEdit(this);
    // Tab moves on to the next field instead of being typed into the comment.
    m_komentar->setTabChangesFocus(true);
    const std::pair<QWidget *, const char *> names[] = {
        {m_kvaliteta, "cbKvaliteta"}, {m_varianta, "edtVarianta"}, {m_znamka, "cbZnamka"}, {m_barva, "edtBarva"},
        {m_koda, "edtKoda"}, {m_tip, "edtTip"}, {m_osnovna, "cbOsnovnaBarva"}, {m_veljaOd, "edtVeljaOd"},
        {m_veljaDo, "edtVeljaDo"}, {m_aktualnost, "edtAktualnost"}, {m_aktiven, "chkAktiven"}, {m_komentar, "memKomentar"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
    row("ID", m_id);
    row("Kvaliteta", m_kvaliteta);
    row("colVarianta", m_varianta);
    row("Znamka", m_znamka);
    row("Barva", m_barva);
    row("KodaBarve", m_koda);
    row("colTipIme", m_tip);
    row("prOsnBarva", m_osnovna);
    row("VeljaOd", m_veljaOd);
    row("VeljaDo", m_veljaDo);
    row("Aktualnost", m_aktualnost);
    row("Aktiven", m_aktiven);
    row("Komentar", m_komentar);
    m_mandatoryNote = new QLabel(this);
    layout->addWidget(m_mandatoryNote);

    // This format belongs to the shared lines record set, so it also reaches the list screen's
    // grid. The list sets its own formats again after this screen closes.
    m_store.lines().setFieldFormats(QStringLiteral("MIX_KOLICINA"), m_fmtDec, m_fmtDec);
    auto *captions = new CaptionedModel(this);
    auto *lineModel = new RecordSetModel(&m_store.lines(), AppContext::instance().formats, this);
    lineModel->setRowBuffered(true);
    captions->setSourceModel(lineModel);
    m_lines = new DataGrid(this);
    m_lines->setObjectName(QStringLiteral("grdMixi"));
    m_lines->setModel(captions);
    m_lines->setEditable(true);
    // The lines go to their file with the header; a posted line only marks the formula changed.
    m_lineTyping = new GridRowEditing(m_lines, lineModel, m_store.lines(), [this] { m_lineEditing.post(); }, this);
    m_lineTyping->setPostsOnLeavingGrid(true);
    // Only the mix and its quantity are shown; the other columns of a line are hidden from the
    // operator but stay in the record set.
    for (int column = 0; column < m_store.lines().fieldCount(); ++column)
        m_lines->setColumnHidden(column, column != lMix && column != lMixKolicina);
    m_lines->view()->setItemDelegateForColumn(lMix, new PickListDelegate(lists.mixes, m_lines));
    m_lines->setFooterSum(lMixKolicina, [this](double sum) {
        return DisplayFormat::number(sum, m_fmtDec, AppContext::instance().formats);
    });
    m_lines->setFooterVisible(true);
    layout->addWidget(m_lines, 1);
}

void TfrmReceptiLastniVnos::translateCaptions()
{
    setWindowTitle(text("ReceptiVnos", "Vnos recepta"));
    // The flag adds the " *" mark to a label and does nothing else. Which fields are really
    // required is decided by OwnFormulaStore::emptyMandatory, so the two have to be changed
    // together.
    const std::pair<const char *, std::pair<const char *, bool>> captions[] = {
        {"ID", {"ID", false}},
        {"Kvaliteta", {"Kvaliteta", true}},
        {"colVarianta", {"Varianta", true}},
        {"Znamka", {"Znamka", true}},
        {"Barva", {"Barva", true}},
        {"KodaBarve", {"Koda barve", true}},
        {"colTipIme", {"Tip znamke", false}},
        {"prOsnBarva", {"Barva osnovna", false}},
        {"VeljaOd", {"Rec velja od", false}},
        {"VeljaDo", {"velja do", false}},
        {"Aktualnost", {"Aktualnost", false}},
        {"Aktiven", {"Aktiven", false}},
        {"Komentar", {"Komentar", false}},
    };
    for (const auto &[key, caption] : captions) {
        QString shown = text(key, caption.first).remove(QLatin1Char('&'));
        if (caption.second)
            shown += QStringLiteral(" *");
        // Each key here must have been registered by a row() call in buildLayout. An unknown key
        // gives a null label, and setText on it would crash.
        m_labels.value(QString::fromLatin1(key))->setText(shown);
    }
    m_mandatoryNote->setText(QStringLiteral("* ") + text("WarnObveznaPolja", "obvezna polja"));
    // The cast relies on the grid's source model being the CaptionedModel that buildLayout gave
    // it.
    auto *lineCaptions = static_cast<CaptionedModel *>(m_lines->sourceModel());
    lineCaptions->setCaption(lMix, text("MIX", "Mix"));
    lineCaptions->setCaption(lMixKolicina, text("Kolicina", "Količina"));
    // The names are read back from the captions set just above, so they match the column headings
    // in the current language.
    m_lineEditing.setRequiredInputs({{QStringLiteral("MIX"), lineCaptions->headerData(lMix, Qt::Horizontal).toString()},
                                     {QStringLiteral("MIX_KOLICINA"),
                                      lineCaptions->headerData(lMixKolicina, Qt::Horizontal).toString()}});
}

void TfrmReceptiLastniVnos::OpenDataset()
{
    if (!m_store.folder().exists(HeaderFile))
        throw AppError(text("DatotekaNeObstaja", "Datoteka ne obstaja: ") + m_store.folder().filePath(HeaderFile));
    // With FRecept 0 only the store is loaded. m_shown then stays empty until InsertRecord, and
    // the methods that need a header test for that.
    m_store.load();
    if (FRecept != 0) {
        m_store.showLinesOf(FRecept);
        showHeader(m_store.header(FRecept));
    }
}

bool TfrmReceptiLastniVnos::postLine()
{
    return m_lineTyping->post();
}

void TfrmReceptiLastniVnos::InsertRecord()
{
    // Lines typed so far belong to the formula shown until now.
    if (!postLine())
        return;
    // An AppError from here or from the calls below is not caught in this method; the caller has
    // to handle it.
    m_store.save();
    const QVector<QVariant> header = m_store.newHeader();
    FRecept = header[hRecept].toInt();
    // Stays true until postHeader succeeds. Meanwhile headerEdited reports a change even in an
    // untouched form, and closeEvent drops the lines if the header was never posted.
    bReceptInsert = true;
    m_store.showLinesOf(FRecept);
    showHeader(header);
}

void TfrmReceptiLastniVnos::showHeader(const QVector<QVariant> &header)
{
    // The header as last loaded or posted is the base that editedHeader copies, headerEdited
    // compares with and discardHeader returns to.
    m_shown = header;
    m_id->setText(header[hRecept].toString());
    choose(m_kvaliteta, header[hKvalitetaIme].toString());
    m_varianta->setText(header[hVarIme].toString());
    choose(m_znamka, header[hZnaIme].toString());
    m_barva->setText(header[hBarIme].toString());
    m_koda->setText(header[hBarKoda].toString());
    m_tip->setText(header[hTipIme].toString());
    choose(m_osnovna, header[hBarvaOsnovnaOpis].toString());
    m_veljaOd->setText(header[hBazaOd].toString());
    m_veljaDo->setText(header[hBazaDo].toString());
    m_aktualnost->setDateTime(header[hAktualnost].toDateTime());
    m_aktiven->setChecked(header[hAktivnost].toInt() == 1);
    m_komentar->setPlainText(header[hKomentarUser].toString());
}

QVector<QVariant> TfrmReceptiLastniVnos::editedHeader() const
{
    // Starting from a copy carries over the columns that have no input field, such as the formula
    // number. m_shown must not be empty, since the columns are set by index; callers check this
    // first.
    QVector<QVariant> header = m_shown;
    header[hKvalitetaIme] = textValue(m_kvaliteta->currentText());
    header[hVarIme] = textValue(m_varianta->text());
    header[hZnaIme] = textValue(m_znamka->currentText());
    header[hBarIme] = textValue(m_barva->text());
    header[hBarKoda] = textValue(m_koda->text());
    header[hTipIme] = textValue(m_tip->text());
    header[hBarvaOsnovnaOpis] = textValue(m_osnovna->currentText());
    header[hBazaOd] = textValue(m_veljaOd->text());
    header[hBazaDo] = textValue(m_veljaDo->text());
    header[hAktualnost] = m_aktualnost->dateTime();
    header[hAktivnost] = m_aktiven->isChecked() ? 1 : 0;
    header[hKomentarUser] = textValue(m_komentar->toPlainText());
    return header;
}

bool TfrmReceptiLastniVnos::headerEdited() const
{
    // No header has been shown yet, so there is nothing to compare or save.
    if (m_shown.isEmpty())
        return false;
    const QVector<QVariant> edited = editedHeader();
    for (int i = 0; i < edited.size(); ++i) {
        // Times are compared by whole seconds, so a difference in milliseconds is no edit. secsTo
        // also gives 0 when either time is invalid, so an empty stored date does not count as
        // changed. The other columns are compared as text, which makes a null equal to an empty
        // field.
        const bool same = i == hAktualnost ? edited[i].toDateTime().secsTo(m_shown[i].toDateTime()) == 0
                                           : edited[i].toString() == m_shown[i].toString();
        if (!same)
            return true;
    }
    // A new formula counts as edited even when no field differs, so it cannot be closed without a
    // question.
    return bReceptInsert;
}

bool TfrmReceptiLastniVnos::postHeader()
{
    const QVector<QVariant> header = editedHeader();
    try {
        m_store.postHeader(header);
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
        return false;
    }
    // The state changes only after the store has accepted the header. From here the fields equal
    // m_shown and the insert flag is off, so headerEdited is false. After an error everything
    // stays as it was and the edits remain in the form.
    bReceptInsert = false;
    FRequestRefresh = true;
    FRecept = header[hRecept].toInt();
    m_shown = header;
    return true;
}

// Only the form fields go back to m_shown. Lines are not touched, and bReceptInsert stays set, so
// closeEvent still knows that a new formula was not saved.
void TfrmReceptiLastniVnos::discardHeader()
{
    if (m_shown.isEmpty())
        return;
    showHeader(m_shown);
}

void TfrmReceptiLastniVnos::Shrani()
{
    // A refused line stops saving before the header is looked at.
    if (m_shown.isEmpty() || !postLine())
        return;
    m_znamka->setFocus();
    if (OwnFormulaStore::emptyMandatory(editedHeader()).isEmpty()) {
        postHeader();
    } else if (MessageBox::warning(this, text("PoljaSoPrazna", "Obvezna polja niso izpolnjena!"),
                                   MessageBox::Buttons(MessageBox::Ok) | MessageBox::Cancel)
               == MessageBox::Cancel) {
        discardHeader();
    }
    // close() goes through confirmClose again. After a successful post nothing differs any more,
    // so it closes without a question; a failed post leaves the edits, and it asks.
    close();
}

void TfrmReceptiLastniVnos::addLine()
{
    // The line in progress is posted first, since the record set is about to start a new one.
    if (m_shown.isEmpty() || !postLine())
        return;
    const QVector<QVariant> line = m_store.newLine(FRecept, QString(), 0);
    RecordSet &lines = m_store.lines();
    lines.append();
    for (int i = 0; i < line.size(); ++i)
        lines.setValue(i, line[i]);
    // The quantity is required: a new line starts at 0 until the operator types one.
    lines.post();
    // The new line was posted on the record set itself, not through m_lineEditing, whose required
    // inputs include the mix that is still empty here. The flag is therefore set directly.
    FRequestRefresh = true;
    // The new line is expected at the end: with three lines before, the count is now 4 and row 3
    // gets the focus.
    m_lines->setCurrentRow(lines.recordCount() - 1);
    // The cursor goes to the mix column, the value the operator has to choose first.
    m_lines->view()->setCurrentIndex(m_lines->view()->currentIndex().siblingAtColumn(lMix));
    m_lines->view()->setFocus();
}

void TfrmReceptiLastniVnos::deleteLine()
{
    const int row = m_lines->currentRow();
    if (row < 0)
        return;
    if (m_store.lines().state() != RecordSet::State::Browse)
        m_lineEditing.cancel(); // the line goes anyway
    // removeCurrent works on the record set's own current row, so that is first set to the grid's
    // row. The line is removed without a question.
    m_store.lines().setCurrentRow(row);
    m_store.lines().removeCurrent();
    FRequestRefresh = true;
}

bool TfrmReceptiLastniVnos::confirmClose()
{
    // Nothing to ask: the header is as it was loaded or last posted.
    if (!headerEdited())
        return true;
    // An incomplete header cannot be saved from here. OK returns to the form to fill in the
    // fields; any other answer drops the edits and lets the screen close.
    if (!OwnFormulaStore::emptyMandatory(editedHeader()).isEmpty()) {
        if (MessageBox::warning(this, text("PoljaSoPrazna", "Obvezna polja niso izpolnjena!"),
                                MessageBox::Buttons(MessageBox::Ok) | MessageBox::Cancel)
            == MessageBox::Ok)
            return false;
        discardHeader();
        return true;
    }
    // The window is restored first, so the operator sees the form that the question is about.
    if (isMinimized())
        showNormal();
    switch (MessageBox::question(this, text("MsgShranim", "Shranim spremembe?"),
                                 MessageBox::Buttons(MessageBox::Yes) | MessageBox::No | MessageBox::Cancel)) {
    // A failed post returns false, which keeps the screen open with the edits still in it.
    case MessageBox::Yes: return postHeader();
    // No drops only the header edits. Lines already posted to an existing formula stay in the
    // store, and closeEvent still saves them.
    case MessageBox::No: discardHeader(); return true;
    default: return false;
    }
}

// Without this, Escape would hide the dialog without a close event and skip the checks in
// closeEvent.
void TfrmReceptiLastniVnos::reject()
{
    close();
}

void TfrmReceptiLastniVnos::closeEvent(QCloseEvent *event)
{
    // The line is posted before any question about the header, and a refused line skips that
    // question. Either refusal leaves the screen open.
    if (!postLine() || !confirmClose()) {
        event->ignore();
        return;
    }
    try {
        // Lines of a formula whose header was never saved would belong to no formula.
        if (bReceptInsert)
            m_store.discardShownLineEdits();
        // Runs even when the header was not edited, because line changes may still be waiting in
        // the store.
        m_store.save();
    } catch (const AppError &error) {
        MessageBox::error(this, error.message());
    }
    event->accept();
    // Ends exec() in the caller. The base closeEvent is not used because it would call reject(),
    // which here calls close() again. The result code says nothing about saving; the caller reads
    // FRecept and FRequestRefresh instead.
    QDialog::done(QDialog::Rejected);
}

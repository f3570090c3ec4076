/*
 * Connects the weighing history's store to its screens and to the main window's result list. A
 * formula enters the history through one modal form, enterRecord, whichever command starts it, and
 * a saved record is announced with changed, on which the tab made here drops its pick-lists.
 * Searches and chosen records become rows under the column names the caller passes, and a record's
 * stored mixes become formula lines with the help of the mix facts. Those facts are kept between
 * calls; search and chosenResult discard them, so the next formulaLines loads them again.
 */
#include "ui/history/HistoryCommands.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "core/settings/UserSettings.h"
#include "formula/TReceptura.h"
#include "local/HistorySchema.h"
#include "local/HistoryStore.h"
#include "ui/history/HistoryTab.h"
#include "ui/history/TfrmHistoryEdit.h"
#include "ui/history/TfrmHistoryList.h"
#include "ui/widgets/MessageBox.h"

#include <QDialog>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

using namespace HistorySchema;

HistoryCommands::HistoryCommands(QWidget *window, HistoryStore &store, UserSettings &settings,
                                 std::function<MixFacts()> mixFacts)
    : QObject(window)
    , m_window(window)
    , m_store(store)
    , m_settings(settings)
    , m_loadMixFacts(std::move(mixFacts))
{
}

HistoryCommands::~HistoryCommands() = default;

HistoryTab *HistoryCommands::createTab(QWidget *tabPage)
{
    m_tab = new HistoryTab(m_store, tabPage);
    auto *layout = new QVBoxLayout(tabPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tab);
    // A changed history can bring new names or vehicles, so the boxes' lists are emptied here and
    // read again from the store when a box is next entered.
    connect(this, &HistoryCommands::changed, m_tab, &HistoryTab::forgetLists);
    return m_tab;
}

bool HistoryCommands::enterRecord(QWidget *parent, const TReceptura &receptura, const QStringList &lines,
                                  double kolicina, int enota)
{
    TfrmHistoryEdit form(m_store, parent);
    try {
        // Amount and unit go in before InsertRecept, which writes both into the new record; set
        // later they would miss it.
        form.setKolicina(kolicina);
        form.setEnota(enota);
        form.InsertRecept(receptura, lines);
    } catch (const AbortError &) {
        // The form throws this when its dataset did not open; the command ends without a message
        // of its own.
        return false;
    } catch (const AppError &error) {
        MessageBox::error(parent, error.message());
        return false;
    }
    form.exec();
    // The dialog's result is not used. The refresh request decides, and taking it also clears it.
    const bool saved = form.takeRequestRefresh();
    if (saved)
        emit changed();
    return saved;
}

QStringList HistoryCommands::mixTexts(const RowTableModel &lines, QChar decimalSeparator)
{
    QStringList texts;
    for (int row = 0; row < lines.rowCount(); ++row) {
        // Fixed notation with the fewest digits that still give the same number: 12.5 becomes
        // "12.5", without exponent or padding zeros.
        const QString grams = QString::number(lines.value(row, QStringLiteral("KOLICINA")).toDouble(), 'f',
                                              QLocale::FloatingPointShortest);
        // With a comma as separator, 12.5 grams gives "name;12,5". InsertRecept parses these texts
        // with the separator of the application's formats, so a caller must pass that same one.
        texts << lines.value(row, QStringLiteral("IME")).toString().trimmed() + QLatin1Char(';')
                + QString(grams).replace(QLatin1Char('.'), decimalSeparator);
    }
    return texts;
}

bool HistoryCommands::copyFromFormulaView(const TReceptura &receptura, const RowTableModel &lines, AmountUnit unit)
{
    const bool saved = enterRecord(m_window, receptura, mixTexts(lines, AppContext::instance().formats.decimalSeparator()),
                                   1, unit == AmountUnit::Kilograms ? 1 : 0);
    // The tab's criteria are emptied even when the form was left without saving.
    if (m_tab)
        m_tab->clear();
    return saved;
}

bool HistoryCommands::copyFromWeighing(QWidget *parent, const TReceptura &receptura, const QStringList &lines,
                                       double kilograms)
{
    return enterRecord(parent, receptura, lines, kilograms, 1);
}

bool HistoryCommands::openList()
{
    try {
        m_store.load();
    } catch (const AppError &error) {
        MessageBox::error(m_window, error.message()); // an unreadable history counts as empty
    }
    if (!m_store.hasRecords()) {
        MessageBox::information(m_window, GetTextDef(QStringLiteral("msgPrivateEmptyHelp"),
                                                     QStringLiteral("Najprej shranitevsaj eno recepturo (msgPrivateEmptyHelp)")));
        return false;
    }
    // The list window is built on first use and kept; later openings only reload its rows.
    if (!m_list) {
        m_list = std::make_unique<TfrmHistoryList>(m_store, m_settings, m_settings.read(UserKeys::FmtDec), m_window);
        m_list->OpenDataset();
    } else {
        m_list->reload();
    }
    const bool chosen = m_list->exec() == QDialog::Accepted;
    const bool changed = m_list->takeRequestRefresh();
    // Announced before recordChosen, so directly connected listeners drop their stale copies
    // before the chosen record is shown. The return value tells of changes only, not of a choice.
    if (changed)
        emit this->changed();
    if (chosen && m_list->Recept() != 0)
        emit recordChosen(m_list->Recept());
    return changed;
}

std::optional<QVector<RowTableModel::Row>> HistoryCommands::search(const QStringList &columns)
{
    const HistorySelection selection = m_tab ? m_tab->selection() : HistorySelection{};
    // No value means that nothing was asked for; an empty vector means that the search ran and
    // found nothing.
    if (selection.isEmpty())
        return std::nullopt;
    m_mixFacts.reset();
    try {
        m_store.load();
    } catch (const AppError &error) {
        // The search goes on after the message, over whatever records the store then holds.
        MessageBox::error(m_window, error.message());
    }
    QVector<RowTableModel::Row> rows;
    for (int row : HistorySearch::search(m_store.records(), selection))
        rows << resultRow(columns, row);
    return rows;
}

QVector<RowTableModel::Row> HistoryCommands::chosenResult(const QStringList &columns, int recept)
{
    m_mixFacts.reset();
    // A negative row means that the store no longer has the record, which gives an empty result.
    const int row = m_store.recordRow(recept);
    return row < 0 ? QVector<RowTableModel::Row>{} : QVector<RowTableModel::Row>{resultRow(columns, row)};
}

RowTableModel::Row HistoryCommands::resultRow(const QStringList &columns, int recordRow) const
{
    const HistorySearch::ResultRow found = HistorySearch::resultRow(m_store.records(), recordRow, AppContext::instance().formats);
    RowTableModel::Row values(columns.size());
    // Values are placed by column name, so the order of the columns does not matter. A name the
    // list lacks is skipped, and columns not named below keep their default value.
    const auto put = [&](const char *column, const QVariant &value) {
        if (const int at = columns.indexOf(QLatin1String(column)); at >= 0)
            values[at] = value;
    };
    put("BARVA", found.recept);
    put("BAR_KODA", found.datum);
    put("BAR_IME", found.naziv);
    put("BOSNOVNA_OPIS", found.vozilo);
    put("ZNA_IME", found.naslov);
    put("TIP_IME", found.kolicina);
    put("calcAktualnost", found.datum);
    return values;
}

QVector<FormulaLine> HistoryCommands::formulaLines(int recept, bool descending)
{
    // Loaded on first need and reused until the next search or choice. Without a loader, default
    // facts stand in.
    if (!m_mixFacts)
        m_mixFacts = m_loadMixFacts ? m_loadMixFacts() : MixFacts();
    QVector<FormulaLine> lines;
    for (const QVector<QVariant> &mix : m_store.mixesOf(recept))
        lines << m_mixFacts->line(mix[OwnDataSchema::lMix].toString(), mix[OwnDataSchema::lMixKolicina].toDouble());
    // Equal quantities keep the store's order: 5, 20, 5 sorted descending gives 20 and then the
    // two fives as they were stored.
    std::stable_sort(lines.begin(), lines.end(), [descending](const FormulaLine &a, const FormulaLine &b) {
        return descending ? a.storedQuantity > b.storedQuantity : a.storedQuantity < b.storedQuantity;
    });
    return lines;
}

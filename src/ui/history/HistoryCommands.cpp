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
    connect(this, &HistoryCommands::changed, m_tab, &HistoryTab::forgetLists);
    return m_tab;
}

bool HistoryCommands::enterRecord(QWidget *parent, const TReceptura &receptura, const QStringList &lines,
                                  double kolicina, int enota)
{
    TfrmHistoryEdit form(m_store, parent);
    try {
        form.setKolicina(kolicina);
        form.setEnota(enota);
        form.InsertRecept(receptura, lines);
    } catch (const AbortError &) {
        return false;
    } catch (const AppError &error) {
        MessageBox::error(parent, error.message());
        return false;
    }
    form.exec();
    const bool saved = form.takeRequestRefresh();
    if (saved)
        emit changed();
    return saved;
}

QStringList HistoryCommands::mixTexts(const RowTableModel &lines, QChar decimalSeparator)
{
    QStringList texts;
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QString grams = QString::number(lines.value(row, QStringLiteral("KOLICINA")).toDouble(), 'f',
                                              QLocale::FloatingPointShortest);
        texts << lines.value(row, QStringLiteral("IME")).toString().trimmed() + QLatin1Char(';')
                + QString(grams).replace(QLatin1Char('.'), decimalSeparator);
    }
    return texts;
}

bool HistoryCommands::copyFromFormulaView(const TReceptura &receptura, const RowTableModel &lines, AmountUnit unit)
{
    const bool saved = enterRecord(m_window, receptura, mixTexts(lines, AppContext::instance().formats.decimalSeparator()),
                                   1, unit == AmountUnit::Kilograms ? 1 : 0);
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
    if (!m_list) {
        m_list = std::make_unique<TfrmHistoryList>(m_store, m_settings, m_settings.read(UserKeys::FmtDec), m_window);
        m_list->OpenDataset();
    } else {
        m_list->reload();
    }
    m_list->exec();
    const bool changed = m_list->takeRequestRefresh();
    if (changed)
        emit this->changed();
    return changed;
}

std::optional<QVector<RowTableModel::Row>> HistoryCommands::search(const QStringList &columns)
{
    const HistorySelection selection = m_tab ? m_tab->selection() : HistorySelection{};
    if (selection.isEmpty())
        return std::nullopt;
    m_mixFacts.reset();
    try {
        m_store.load();
    } catch (const AppError &error) {
        MessageBox::error(m_window, error.message());
    }
    const auto at = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int recept = at("BARVA"), datum = at("BAR_KODA"), naziv = at("BAR_IME"), vozilo = at("BOSNOVNA_OPIS"),
              naslov = at("ZNA_IME"), kolicina = at("TIP_IME"), aktualnost = at("calcAktualnost");
    QVector<RowTableModel::Row> rows;
    for (int row : HistorySearch::search(m_store.records(), selection)) {
        const HistorySearch::ResultRow found = HistorySearch::resultRow(m_store.records(), row, AppContext::instance().formats);
        RowTableModel::Row values(columns.size());
        const auto put = [&values](int column, const QVariant &value) {
            if (column >= 0)
                values[column] = value;
        };
        put(recept, found.recept);
        put(datum, found.datum);
        put(naziv, found.naziv);
        put(vozilo, found.vozilo);
        put(naslov, found.naslov);
        put(kolicina, found.kolicina);
        put(aktualnost, found.datum);
        rows << values;
    }
    return rows;
}

QVector<FormulaLine> HistoryCommands::formulaLines(int recept, bool descending)
{
    if (!m_mixFacts)
        m_mixFacts = m_loadMixFacts ? m_loadMixFacts() : MixFacts();
    QVector<FormulaLine> lines;
    for (const QVector<QVariant> &mix : m_store.mixesOf(recept))
        lines << m_mixFacts->line(mix[OwnDataSchema::lMix].toString(), mix[OwnDataSchema::lMixKolicina].toDouble());
    std::stable_sort(lines.begin(), lines.end(), [descending](const FormulaLine &a, const FormulaLine &b) {
        return descending ? a.storedQuantity > b.storedQuantity : a.storedQuantity < b.storedQuantity;
    });
    return lines;
}

/*
 * Builds the stock window, the mode dialog and the weighing's stock from one StockSetup. Both ways
 * to the stock window use makeStore for the files and windowData for the database lookups. The
 * window reports back through stockChanged() once its modal run ends.
 */
#include "ui/stock/StockCommands.h"

#include "core/context/AppContext.h"
#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "local/OwnDataFolder.h"
#include "stock/DatabaseStockSource.h"
#include "stock/MixStockStore.h"
#include "ui/stock/TfrmSettingsStock.h"
#include "ui/stock/TfrmZaloge.h"
#include "ui/stock/WeighingStock.h"

namespace {

QVector<QPair<QString, QString>> qualityGroups(TdmPigmora &pigmora)
{
    RecordSet groups;
    pigmora.Open(QStringLiteral("dpKvaliteteSk"), groups);
    groups.setOrder({SortKey{QStringLiteral("OPIS"), false}});
    QVector<QPair<QString, QString>> list;
    for (int row = 0; row < groups.recordCount(); ++row) {
        // Values asked for by field name come from the current row, so the row must be set first.
        groups.setCurrentRow(row);
        list.push_back({groups.value(QStringLiteral("KVALITETASK")).toString().trimmed(),
                        groups.value(QStringLiteral("OPIS")).toString().trimmed()});
    }
    return list;
}

// The link table holds the group as a number: "007" and 7 are one group.
QSet<QString> mixesOfGroup(TdmPigmora &pigmora, const QString &group)
{
    RecordSet links;
    pigmora.Open(QStringLiteral("dpMixi_KvaliteteSk"), links);
    bool numeric = false;
    const qlonglong wanted = group.toLongLong(&numeric);
    QSet<QString> names;
    // A group that isn't a number ends the loop at once and gives an empty set.
    for (int row = 0; numeric && row < links.recordCount(); ++row) {
        links.setCurrentRow(row);
        if (links.value(QStringLiteral("KVALITETASK")).toLongLong() == wanted)
            names.insert(links.value(QStringLiteral("IME")).toString().trimmed());
    }
    return names;
}

} // namespace

StockCommands::StockCommands(QWidget *window, StockSetup setup)
    : QObject(window)
    , m_window(window)
    , m_setup(std::move(setup))
{
}

std::shared_ptr<MixStockStore> StockCommands::makeStore(const StockSetup &setup)
{
    return std::make_shared<MixStockStore>(OwnDataFolder(setup.ownDataFolder), databaseStockSource(setup.pigmora),
                                           setup.user);
}

// The lookups query the database each time they are called and hold a reference to TdmPigmora,
// which must outlive the returned data. The administrator right is evaluated once here; an empty
// function counts as no.
StockWindowData StockCommands::windowData(const StockSetup &setup)
{
    TdmPigmora &pigmora = setup.pigmora;
    StockWindowData data;
    data.qualityGroups = [&pigmora] { return qualityGroups(pigmora); };
    data.mixesOfGroup = [&pigmora](const QString &group) { return mixesOfGroup(pigmora, group); };
    data.mixes = databaseStockSource(pigmora).mixes;
    data.reportDir = setup.reportDir;
    data.administrator = setup.administrator && setup.administrator();
    return data;
}

bool StockCommands::openStock()
{
    // Declared before the window, which works on it by reference, so it is destroyed after it.
    const std::shared_ptr<MixStockStore> store = makeStore(m_setup);
    TfrmZaloge window(*store, windowData(m_setup), m_setup.settings, m_window);
    // The text may carry a menu accelerator: "&Stock" becomes "Stock".
    window.setWindowTitle(GetTextDef(QStringLiteral("StockEdit"), QStringLiteral("Stock")).remove(QLatin1Char('&')));
    window.exec();
    return window.stockChanged();
}

int StockCommands::chooseMode()
{
    TfrmSettingsStock dialog(m_setup.settings, m_window);
    dialog.exec();
    return dialog.mode();
}

std::unique_ptr<MixStock> StockCommands::weighingStock(const StockSetup &setup, int mode)
{
    // The store maker refers to the caller's setup and is valid only while that lives. The window
    // opener keeps a copy, but the database and settings inside it are still references.
    return WeighingStock::forMode(mode, [&setup] { return makeStore(setup); }, [setup](QWidget *parent, MixStockStore &store, const QString &mix) {
        TfrmZaloge window(store, windowData(setup), setup.settings, parent);
        window.setWindowTitle(GetTextDef(QStringLiteral("Stocks"), QStringLiteral("Zaloge")));
        window.LocateMix(mix);
        window.exec();
        return window.stockChanged();
    });
}

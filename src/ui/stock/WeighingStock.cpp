/*
 * Puts the weighing's stock calls onto a MixStockStore. Reductions collect in m_pending and reach
 * the store together in SaveMixTable(), so until then the levels read here do not include them.
 * Reads refresh the store first and swallow its errors.
 */
#include "ui/stock/WeighingStock.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "stock/MixStockStore.h"
#include "weighing/NoMixStock.h"

WeighingStock::WeighingStock(std::shared_ptr<MixStockStore> store, StockWindow window)
    : m_store(std::move(store))
    , m_window(std::move(window))
{
}

std::unique_ptr<MixStock> WeighingStock::forMode(int mode, const std::function<std::shared_ptr<MixStockStore>()> &makeStore,
                                                StockWindow window)
{
    // makeStore is not called in mode 0, so no store comes into being.
    if (mode == 0)
        return std::make_unique<NoMixStock>();
    return std::make_unique<WeighingStock>(makeStore(), std::move(window));
}

void WeighingStock::refreshQuietly() const
{
    try {
        m_store->refresh();
    } catch (const std::exception &) {
        // the levels read 0; the reduction tells the operator why
    }
}

double WeighingStock::GetZalogaMixa(const QString &cMix) const
{
    refreshQuietly();
    return m_store->stockOf(cMix);
}

double WeighingStock::GetZalogaMin(const QString &cMix) const
{
    refreshQuietly();
    return m_store->minimumOf(cMix);
}

void WeighingStock::ReduceMixZaloga(const QString &cMix, double litres)
{
    if (litres == 0)
        return;
    // Checked before queueing, so a refused mix never enters m_pending.
    m_store->requireMix(cMix);
    m_pending.push_back({cMix, litres});
}

void WeighingStock::SaveMixTable()
{
    // The queue is emptied before the save, so a failed batch is not sent again by the next call.
    const QVector<QPair<QString, double>> reductions = std::exchange(m_pending, {});
    if (reductions.isEmpty())
        return;
    try {
        m_store->reduceAll(reductions);
    } catch (const std::exception &error) {
        // Nothing was written: the stock stays as it was, and the operator knows why.
        OperatorMessages().warning(errorMessage(error));
    }
}

bool WeighingStock::LocateMix(const QString &cMix)
{
    // Remembered even when the mix is not found; showModal() passes it on.
    m_located = cMix;
    refreshQuietly();
    return m_store->stockRowOf(cMix) >= 0;
}

bool WeighingStock::showModal(QWidget *parent)
{
    return m_window && m_window(parent, *m_store, m_located);
}

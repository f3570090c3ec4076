#pragma once

#include "weighing/MixStock.h"

#include <QPair>
#include <QVector>

#include <functional>
#include <memory>

class MixStockStore;

// The weighing's stock: levels, reductions and the stock window over one store. Each reduction is
// checked when the weighing asks for it (a refusal goes back to the weighing, line by line);
// SaveMixTable saves them all as one change of the store, which reads the files again first, so the
// close writes the files once however many lines there are.
class WeighingStock : public MixStock
{
public:
    // Shows the stock window on the mix named; true when it changed the stock.
    using StockWindow = std::function<bool(QWidget *parent, MixStockStore &store, const QString &mix)>;

    WeighingStock(std::shared_ptr<MixStockStore> store, StockWindow window);
    // The weighing's stock in a stock mode: in mode 0 nothing, and no file is made.
    static std::unique_ptr<MixStock> forMode(int mode, const std::function<std::shared_ptr<MixStockStore>()> &makeStore,
                                             StockWindow window);

    double GetZalogaMixa(const QString &cMix) const override;
    double GetZalogaMin(const QString &cMix) const override;
    void ReduceMixZaloga(const QString &cMix, double litres) override;
    void SaveMixTable() override;
    bool LocateMix(const QString &cMix) override;
    bool showModal(QWidget *parent) override;

private:
    // Reads what changed on disk; an unreadable stock reads as empty here and is told on a change.
    void refreshQuietly() const;

    std::shared_ptr<MixStockStore> m_store;
    StockWindow m_window;
    QVector<QPair<QString, double>> m_pending;
    QString m_located;
};

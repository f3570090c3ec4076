#pragma once

#include "dataset/DatasetContent.h"

#include <QString>

#include <vector>

// One mix as the formula database has it, names decoded.
struct DatabaseMix
{
    int mix = 0;
    QString name;
    double density = 0;
    double price = 0;
};

// The local price list against the database's mixes, names compared without regard to case: the
// list's price wins where it differs; a mix the list lacks is added with the database's price and
// density.
class MixPriceReconciliation
{
public:
    MixPriceReconciliation(const DatasetContent &priceList, const std::vector<DatabaseMix> &mixes);

    struct PriceUpdate
    {
        int mix;
        double price;
    };
    const std::vector<PriceUpdate> &databaseUpdates() const { return m_updates; }
    // The list with the added mixes; `listChanged` says whether there are any.
    const DatasetContent &priceList() const { return m_list; }
    bool listChanged() const { return m_listChanged; }

private:
    DatasetContent m_list;
    std::vector<PriceUpdate> m_updates;
    bool m_listChanged = false;
};

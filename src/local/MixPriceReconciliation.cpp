/*
 * Compares a price list with the database mixes in two passes, all within the constructor. The
 * first collects a price update for each listed mix whose price differs; the second appends the
 * mixes that no row names. The caller then writes out both results, since nothing is stored here.
 */
#include "local/MixPriceReconciliation.h"

#include <QHash>
#include <QSet>

namespace {

int columnOf(const DatasetContent &content, const char *name)
{
    for (int i = 0; i < content.fields.size(); ++i) {
        if (content.fields[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

MixPriceReconciliation::MixPriceReconciliation(const DatasetContent &priceList, const std::vector<DatabaseMix> &mixes)
    : m_list(priceList)
{
    const int mixColumn = columnOf(m_list, "MIX");
    const int priceColumn = columnOf(m_list, "CENA");
    const int densityColumn = columnOf(m_list, "GOSTOTA");
    // The pointers refer to the caller's vector and are used only inside this constructor, so none
    // outlives it.
    QHash<QString, const DatabaseMix *> byName;
    for (const DatabaseMix &mix : mixes)
        byName.insert(mix.name.toUpper(), &mix);

    QSet<QString> listed;
    for (int row = 0; row < m_list.rowCount(); ++row) {
        const QString name = mixColumn < 0 ? QString() : m_list.value(row, mixColumn).toString().toUpper();
        listed.insert(name);
        const DatabaseMix *mix = byName.value(name);
        const QVariant listedPrice = priceColumn < 0 ? QVariant() : m_list.value(row, priceColumn);
        // A row without a price must not overwrite the database's price with 0.
        if (!mix || !listedPrice.isValid())
            continue;
        const double price = listedPrice.toDouble();
        if (price != mix->price)
            m_updates.push_back({mix->mix, price});
    }
    if (mixColumn < 0)
        return;
    for (const DatabaseMix &mix : mixes) {
        if (listed.contains(mix.name.toUpper()))
            continue;
        QVector<QVariant> values(m_list.fields.size());
        values[mixColumn] = mix.name;
        if (priceColumn >= 0)
            values[priceColumn] = mix.price;
        if (densityColumn >= 0)
            values[densityColumn] = mix.density;
        m_list.appendRow(values);
        // Recording the added name keeps "Red" and "RED" from both being appended; the first one
        // is taken.
        listed.insert(mix.name.toUpper());
        m_listChanged = true;
    }
}

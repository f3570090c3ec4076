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
    QHash<QString, const DatabaseMix *> byName;
    for (const DatabaseMix &mix : mixes)
        byName.insert(mix.name.toUpper(), &mix);

    QSet<QString> listed;
    for (const RecordRow &row : m_list.rows) {
        const QString name = mixColumn < 0 ? QString() : row.values[mixColumn].toString().toUpper();
        listed.insert(name);
        const DatabaseMix *mix = byName.value(name);
        if (!mix || priceColumn < 0 || !row.values[priceColumn].isValid())
            continue;
        const double price = row.values[priceColumn].toDouble();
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
        m_list.rows.push_back({values, {}, RowStatus::Unchanged});
        listed.insert(mix.name.toUpper());
        m_listChanged = true;
    }
}

/*
 * Holds the mixes in a hash keyed by trimmed upper-case name and turns a named quantity into a
 * formula line. Both constructors fill the hash through add and line looks up through byName, so
 * storing and searching normalise names the same way. The database is needed only during
 * construction.
 */
#include "local/MixFacts.h"

#include "core/db/DbQuery.h"
#include "data/TdmPigmora.h"
#include "data/provider/FormulaDataSources.h"

MixFacts::MixFacts(DbConnection &connection, const TdmPigmora &pigmora)
{
    DbQuery query(connection,
                  QStringLiteral("SELECT MIX, IME, GOSTOTA, VOC, CENA, ZALOGA, MINZALOGA, MIX_SKUPINA "
                                 "FROM MIXI ORDER BY MIX"));
    query.open();
    QStringList columns;
    for (const DbColumn &column : query.columns())
        columns << column.name;
    while (query.next()) {
        QVector<QVariant> row = query.row();
        // Decoding changes the row in place and has to come before add, because the hash key is
        // made from the readable name.
        pigmora.DecodeRow(columns, row, FormulaLineCodings());
        add({row[0].toInt(), row[1].toString().trimmed(), row[2].toDouble(), row[3].toDouble(), row[4].toDouble(),
             row[5].toDouble(), row[6].toDouble(), row[7].toString().trimmed()});
    }
}

MixFacts::MixFacts(const QVector<Mix> &mixes)
{
    for (const Mix &mix : mixes)
        add(mix);
}

void MixFacts::add(const Mix &mix)
{
    // Names equal after trimming and upper-casing share one entry and the last one stays, so from
    // the query that is the one with the highest MIX.
    m_byName.insert(mix.name.trimmed().toUpper(), mix);
}

std::optional<MixFacts::Mix> MixFacts::byName(const QString &name) const
{
    const auto found = m_byName.constFind(name.trimmed().toUpper());
    if (found == m_byName.cend())
        return std::nullopt;
    return *found;
}

FormulaLine MixFacts::line(const QString &name, double quantity) const
{
    FormulaLine line;
    line.name = name.trimmed();
    line.storedQuantity = quantity;
    if (const std::optional<Mix> mix = byName(name)) {
        line.mix = mix->key;
        line.density = mix->density;
        line.price = mix->price;
        line.voc = mix->voc;
    }
    return line;
}

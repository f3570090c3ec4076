/*
 * Supplies the stock store with its starting data from the formula database. The source it builds
 * holds three functions, which query the database when called and not when the source is created.
 * Each passes through rowsOf(), which reshapes a provider's records into the stock's field layout.
 */
#include "stock/DatabaseStockSource.h"

#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "stock/StockSchema.h"

namespace {

// The provider's rows under the file's fields, taken by name; texts trimmed.
DatasetContent rowsOf(TdmPigmora &pigmora, const QString &provider, const QVector<DatasetField> &fields)
{
    RecordSet records;
    pigmora.Open(provider, records);
    QVector<int> from;
    for (const DatasetField &field : fields)
        from << records.fieldIndex(field.name);
    DatasetContent content;
    content.fields = fields;
    content.prepareColumns(records.recordCount());
    for (int row = 0; row < records.recordCount(); ++row) {
        QVector<QVariant> values;
        for (qsizetype f = 0; f < fields.size(); ++f) {
            // A field the provider lacks has index -1 and becomes an empty value, so the row still
            // has one value per field.
            QVariant value = from[f] >= 0 ? records.value(row, from[f]) : QVariant();
            if (FieldTypes::isText(fields[f].type) && value.isValid())
                value = value.toString().trimmed();
            values << value;
        }
        content.appendRow(values);
    }
    return content;
}

} // namespace

MixStockStore::Source databaseStockSource(TdmPigmora &pigmora)
{
    MixStockStore::Source source;
    // The functions hold pigmora by reference, so it must outlive the returned source and its
    // copies.
    source.stockSeed = [&pigmora] { return rowsOf(pigmora, QStringLiteral("prvMixi"), StockSchema::stockFields()); };
    source.movementSeed = [&pigmora] {
        return rowsOf(pigmora, QStringLiteral("dpZaloga_Gibanje"), StockSchema::movementFields());
    };
    source.mixes = [&pigmora] {
        const DatasetContent mixes = rowsOf(pigmora, QStringLiteral("prvMixi"), StockSchema::stockFields());
        QVector<MixStockStore::Mix> list;
        for (int row = 0; row < mixes.rowCount(); ++row)
            list.push_back({mixes.value(row, StockSchema::sMix).toInt(), mixes.value(row, StockSchema::sIme).toString()});
        return list;
    };
    return source;
}

/*
 * Describes the columns of the two stock tables as lists of DatasetField, built through one local
 * helper. The place of an entry is its column index: the enums of the header count along these
 * lists, so a list and its enum must change together.
 */
#include "stock/StockSchema.h"

namespace StockSchema {

namespace {

DatasetField field(const char *name, FieldType type, int size = 0, bool required = false)
{
    return DatasetField::make(QString::fromLatin1(name), type, size, required);
}

} // namespace

QVector<DatasetField> stockFields()
{
    // Same order as StockColumn: ZALOGA is the seventh entry, so sZaloga is 6.
    return {field("MIX", FieldType::Integer),
            field("IME", FieldType::String, 10, true),
            field("GOSTOTA", FieldType::Float),
            field("DTSTAMP", FieldType::SqlTimestamp),
            field("VOC", FieldType::Float),
            field("VNESEL", FieldType::String, 10),
            field("ZALOGA", FieldType::Float),
            field("MINZALOGA", FieldType::Float),
            field("TIP_MIXA", FieldType::String, 10),
            field("CENA", FieldType::Float),
            field("MIX_SKUPINA", FieldType::String, 50)};
}

QVector<DatasetField> movementFields()
{
    // Same order as MovementColumn. StockViews::receiptView lifts the required mark from
    // RECORD_ID, VEZA and DATUM in its own copy only.
    return {field("RECORD_ID", FieldType::Integer, 0, true),
            field("MIX", FieldType::Integer, 0, true),
            field("IME", FieldType::String, 10),
            field("VEZATIP", FieldType::Integer),
            field("VEZA", FieldType::Integer, 0, true),
            field("KOLICINA", FieldType::Float, 0, true),
            field("DATUM", FieldType::SqlTimestamp, 0, true),
            field("VNESEL", FieldType::String, 10),
            field("DTSTAMP", FieldType::SqlTimestamp),
            field("STATUS", FieldType::Integer)};
}

} // namespace StockSchema

/*
 * Defines the columns of the two history files; rows are addressed by position, so the order of
 * the fields is part of the contract.
 */
#include "local/HistorySchema.h"

namespace HistorySchema {

namespace {

DatasetField field(const char *name, FieldType type, int size = 0, bool required = false)
{
    return DatasetField::make(QString::fromLatin1(name), type, size, required);
}

} // namespace

QVector<DatasetField> recordFields()
{
    // Must match `RecordColumn` entry by entry: DATUM stands at position 8, the value of `zDatum`.
    return {field("NAZIV1", FieldType::String, 50),
            field("NAZIV2", FieldType::String, 50),
            field("ULICA", FieldType::String, 50),
            field("POSTA", FieldType::String, 10),
            field("POSTA_IME", FieldType::String, 50),
            field("VOZILO", FieldType::String, 50),
            field("RECEPT", FieldType::Integer),
            field("KOLICINA", FieldType::Float),
            field("DATUM", FieldType::SqlTimestamp),
            field("KOMENTAR_USER", FieldType::Memo),
            field("EM", FieldType::UnsignedSmall)};
}

QVector<DatasetField> mixFields()
{
    QVector<DatasetField> fields = OwnDataSchema::lineFields();
    // This changes a local copy, so the own formulas' line file keeps its own rule for MIX.
    fields[OwnDataSchema::lMix].required = true;
    return fields;
}

} // namespace HistorySchema

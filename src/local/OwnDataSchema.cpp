/*
 * Lists the file names an archive may hold and builds the column definitions for five kinds of
 * own-data file. The header and line lists are tied to the HeaderColumn and LineColumn enums by
 * position alone: code elsewhere indexes rows by those enums, so a column moved, added or removed
 * here needs the same change there.
 */
#include "local/OwnDataSchema.h"

namespace OwnDataSchema {

namespace {

// Size is given for the String columns and left at 0 for the other types.
DatasetField field(const char *name, FieldType type, int size = 0, bool required = false)
{
    return DatasetField::make(QString::fromLatin1(name), type, size, required);
}

} // namespace

QStringList archiveFiles()
{
    return {HeaderFile, LineFile, HistoryFile, HistoryLineFile, MixPriceFile,
            CommentFile, MixGroupFile, StockFile, StockMovementFile};
}

// Returns the spelling of the list, not that of the caller: "QRYMIX_REC.XML" gives
// "qryMix_rec.xml". The result can therefore serve as a file name where case matters.
QString archiveFileFor(const QString &name)
{
    for (const QString &known : archiveFiles()) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    return {};
}

// Must stay in step with HeaderColumn: KOMENTAR_USER, for one, is at index 8, the value of
// hKomentarUser. BAZA_OD and BAZA_DO are texts, so the search has to convert them to years.
QVector<DatasetField> headerFields()
{
    return {field("RECEPT", FieldType::Integer, 0, true),
            field("ZNA_IME", FieldType::String, 100),
            field("VAR_IME", FieldType::String, 15),
            field("BAR_KODA", FieldType::String, 50),
            field("BAR_IME", FieldType::String, 100),
            field("BAZA_OD", FieldType::String, 10),
            field("BAZA_DO", FieldType::String, 10),
            field("AKTUALNOST", FieldType::SqlTimestamp),
            field("KOMENTAR_USER", FieldType::Memo),
            field("AKTIVNOST", FieldType::SmallInt, 0, true),
            field("KVALITETA_IME", FieldType::String, 15),
            field("BARVA_OSNOVNA", FieldType::Integer),
            field("BARVA_OSNOVNA_OPIS", FieldType::String, 50),
            field("TIP_IME", FieldType::String, 30),
            field("VNESEL", FieldType::String, 10),
            field("DTSTAMP", FieldType::SqlTimestamp)};
}

// Must stay in step with LineColumn, and with OwnFormulaStore::newLine, which lists its values in
// this same order.
QVector<DatasetField> lineFields()
{
    return {field("MIX_REC_ID", FieldType::Integer, 0, true),
            field("RECEPT", FieldType::Integer, 0, true),
            field("MIX", FieldType::String, 10),
            field("MIX_KOLICINA", FieldType::Float, 0, true),
            field("MIX_SUMA", FieldType::Float),
            field("MIX_TEHTANJE", FieldType::Float),
            field("DTSTAMP", FieldType::SqlTimestamp),
            field("VOC", FieldType::Float),
            field("CENA", FieldType::Float),
            field("ZALOGA", FieldType::Float)};
}

// RECEPT is not required here, unlike in the header and line files.
QVector<DatasetField> commentFields()
{
    return {field("RECEPT", FieldType::Integer), field("KOMENTAR_USER", FieldType::Memo)};
}

QVector<DatasetField> mixPriceFields()
{
    return {field("MIX", FieldType::String, 10, true),
            field("GOSTOTA", FieldType::Float),
            field("VOC", FieldType::Float),
            field("CENA", FieldType::Float),
            field("ZALOGA", FieldType::Float),
            field("MIX_SKUPINA", FieldType::String, 50),
            field("DTSTAMP", FieldType::SqlTimestamp)};
}

QVector<DatasetField> mixGroupFields()
{
    return {field("NAZIV", FieldType::String, 50, true),
            field("CENA", FieldType::Float, 0, true),
            field("DTSTAMP", FieldType::SqlTimestamp)};
}

} // namespace OwnDataSchema

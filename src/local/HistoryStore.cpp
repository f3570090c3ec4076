/*
 * Holds the history's records and mixes in memory, joined by RECEPT, with an index from key to
 * rows for each table. Loading fills both tables from the files; a change is made on copies, which
 * `commit` writes together in one transaction before they replace the members. Each load and
 * commit rebuilds the indexes and then emits `changed`. If a file cannot be read, both tables are
 * empty and the kept message blocks writing until a reload succeeds.
 */
#include "local/HistoryStore.h"

#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "dataset/FieldValue.h"
#include "dataset/RecordSet.h"
#include "local/FolderTransaction.h"
#include "local/HistorySchema.h"
#include "local/StoreColumns.h"

#include <QDateTime>

#include <algorithm>

using namespace HistorySchema;
using OwnDataSchema::lRecept;
using StoreColumns::emptyTable;

namespace {

// The rows of `content` whose `column` is not `key`; kept rows stay in their order.
DatasetContent without(const DatasetContent &content, int column, int key)
{
    // Builds a new table instead of deleting in place, so the source stays intact if the later
    // commit fails. A key that does not occur gives a plain copy.
    DatasetContent result = emptyTable(content.fields);
    result.prepareColumns(content.rowCount());
    for (int row = 0; row < content.rowCount(); ++row) {
        if (content.value(row, column).toInt() != key)
            result.appendRow(content.rowValues(row));
    }
    return result;
}

QVector<QVariant> typed(const QVector<DatasetField> &fields, const QVector<QVariant> &values)
{
    // The result has exactly one value per field: a short row is filled up from null values and
    // surplus values are dropped.
    QVector<QVariant> result(fields.size());
    for (int i = 0; i < result.size(); ++i)
        result[i] = FieldValue::coerce(values.value(i), fields[i].type);
    return result;
}

} // namespace

HistoryStore::HistoryStore(const OwnDataFolder &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_records(emptyTable(recordFields()))
    , m_mixes(emptyTable(mixFields()))
{
}

void HistoryStore::load()
{
    // A failed read also counts as loaded, so a second call does not throw again; writers
    // therefore need `requireWritable` after it.
    if (!m_loaded)
        loadFiles();
}

void HistoryStore::reload()
{
    // Cleared first, so that if recovery throws before the files are read, the next `load` tries
    // again.
    m_loaded = false;
    loadFiles();
}

void HistoryStore::loadFiles()
{
    m_records = emptyTable(recordFields());
    m_mixes = emptyTable(mixFields());
    m_present = false;
    m_unreadable.clear();
    // An interrupted replacement has to be finished before either file is read, or old records
    // could be paired with new mixes.
    m_folder.recoverPendingChanges();
    try {
        // Mixes without a record file are what an interrupted first save left: their keys still count.
        if (m_folder.exists(MixFile))
            m_mixes = StoreColumns::conform(m_folder.read(MixFile), mixFields());
        if (m_folder.exists(RecordFile)) {
            m_records = StoreColumns::conform(m_folder.read(RecordFile), recordFields());
            m_present = true;
        }
    } catch (const AppError &error) {
        // A failure in either file empties both tables, even if the mixes were already read, so no
        // half of the history is shown.
        m_records = emptyTable(recordFields());
        m_mixes = emptyTable(mixFields());
        m_present = false;
        m_unreadable = QStringLiteral("Error: ") + error.message();
    }
    rebuildIndexes();
    m_loaded = true;
    emit changed();
    // Thrown only now, when the indexes fit the empty tables and listeners have been told of them.
    if (!m_unreadable.isEmpty())
        throw AppError(m_unreadable);
}

void HistoryStore::rebuildIndexes()
{
    // The indexes hold row numbers, so they must be rebuilt whenever either table is replaced.
    m_recordRow.clear();
    m_mixRows.clear();
    m_recordRow.reserve(m_records.rowCount());
    for (int row = 0; row < m_records.rowCount(); ++row)
        m_recordRow.insert(m_records.value(row, zRecept).toInt(), row);
    for (int row = 0; row < m_mixes.rowCount(); ++row)
        m_mixRows[m_mixes.value(row, lRecept).toInt()].push_back(row);
}

void HistoryStore::requireWritable() const
{
    // After a failed read the tables are empty, and writing them would replace the unreadable
    // files with almost nothing.
    if (!m_unreadable.isEmpty())
        throw AppError(m_unreadable);
}

void HistoryStore::createMissingFiles()
{
    load();
    requireWritable();
    if (m_folder.exists(RecordFile) && m_folder.exists(MixFile))
        return;
    m_folder.CreateDirLastne();
    FolderTransaction transaction(m_folder.path());
    // Only the missing file is written. For the mixes the table in memory is used, which is empty
    // when their file was absent at loading.
    if (!m_folder.exists(RecordFile))
        transaction.put(RecordFile, DatasetFile::encode(emptyTable(recordFields()), DatasetFile::Form::XmlUtf8, {}));
    if (!m_folder.exists(MixFile))
        transaction.put(MixFile, DatasetFile::encode(m_mixes, DatasetFile::Form::XmlUtf8, {}));
    transaction.commit();
    reload();
}

QVector<QVariant> HistoryStore::record(int recept) const
{
    const int row = recordRow(recept);
    // An unknown key gives a row of null values with the full number of columns, so callers can
    // index it by `RecordColumn` either way.
    return row < 0 ? QVector<QVariant>(m_records.fields.size()) : m_records.rowValues(row);
}

std::vector<QVector<QVariant>> HistoryStore::mixesOf(int recept) const
{
    std::vector<QVector<QVariant>> result;
    // The index was filled from the first row to the last, so the mixes come in file order; an
    // unknown key gives an empty list.
    for (int row : m_mixRows.value(recept))
        result.push_back(m_mixes.rowValues(row));
    return result;
}

int HistoryStore::nextRecept() const
{
    // Mix keys count too, or a new record could take over mixes left without a record: records 3
    // and 5 with mixes under 7 give 8, and an empty history gives 1. The method does not load by
    // itself, so the files must be loaded before it is called.
    int largest = 0;
    for (int row = 0; row < m_records.rowCount(); ++row)
        largest = std::max(largest, m_records.value(row, zRecept).toInt());
    for (auto it = m_mixRows.cbegin(); it != m_mixRows.cend(); ++it)
        largest = std::max(largest, it.key());
    return largest + 1;
}

QVector<HistoryMix> HistoryStore::parseMixTexts(const QStringList &texts, QChar decimalSeparator)
{
    QVector<HistoryMix> mixes;
    for (const QString &text : texts) {
        HistoryMix mix;
        // Each text is a name and an amount split at the first semicolon: with a decimal comma, "W
        // 10;12,5" gives the mix "W 10" and 12.5 grams.
        mix.mix = text.section(QLatin1Char(';'), 0, 0).trimmed();
        QString number = text.section(QLatin1Char(';'), 1).trimmed();
        if (decimalSeparator != QLatin1Char('.'))
            number.replace(decimalSeparator, QLatin1Char('.'));
        bool ok = false;
        mix.grams = number.toDouble(&ok);
        // Both parts are checked before throwing, so one message names everything missing. An
        // amount that is not a number counts as missing, and one bad text rejects the whole list.
        QStringList missing;
        if (mix.mix.isEmpty())
            missing << QStringLiteral("MIX");
        if (!ok)
            missing << QStringLiteral("MIX_KOLICINA");
        if (!missing.isEmpty())
            throw AppError(QStringLiteral("mandatory fields are null: ") + QLatin1Char(' ') + missing.join(QLatin1Char(' ')));
        mixes << mix;
    }
    return mixes;
}

QVector<QVariant> HistoryStore::newRecord(int recept, double kolicina, int em)
{
    // Columns not set here, such as names, address, vehicle and comment, stay null for the caller
    // to fill.
    QVector<QVariant> values(recordFields().size());
    values[zRecept] = recept;
    values[zKolicina] = kolicina;
    values[zDatum] = QDateTime(QDate::currentDate(), QTime(0, 0));
    values[zEm] = em;
    return values;
}

std::vector<QVector<QVariant>> HistoryStore::newMixRows(int recept, const QVector<HistoryMix> &mixes)
{
    // Taken once, so all mixes of a record carry the same time stamp.
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<QVector<QVariant>> rows;
    for (int i = 0; i < mixes.size(); ++i)
        // MIX_REC_ID, RECEPT, MIX, MIX_KOLICINA, MIX_SUMA, MIX_TEHTANJE, DTSTAMP, VOC, CENA, ZALOGA
        rows.push_back({i, recept, mixes[i].mix, mixes[i].grams, 0.0, 0.0, now, 0.0, 0.0, 0.0});
    return rows;
}

void HistoryStore::putRecord(const QVector<QVariant> &values, const std::vector<QVector<QVariant>> &newMixes)
{
    load();
    requireWritable();
    // Converted first, so the key is read from the value as it will be stored.
    const QVector<QVariant> record = typed(m_records.fields, values);
    const int recept = record[zRecept].toInt();
    DatasetContent records = m_records;
    const int row = recordRow(recept);
    // A known key replaces its record in place, while a new one goes to the end.
    if (row >= 0)
        records.setRowValues(row, record);
    else
        records.appendRow(record);
    DatasetContent mixes = m_mixes;
    const RecordSet checker(m_mixes.fields);
    // New mixes are added to those the key already has, not put in their place. An empty list
    // therefore changes the record alone.
    for (const QVector<QVariant> &mix : newMixes) {
        // The check comes while only local copies have changed, so an exception leaves files and
        // memory as they were.
        checker.checkRequired(mix);
        mixes.appendRow(typed(m_mixes.fields, mix));
    }
    commit(std::move(records), std::move(mixes));
}

void HistoryStore::deleteRecord(int recept)
{
    load();
    requireWritable();
    // Record and mixes go together, so that a later record cannot inherit the mixes. An unknown
    // key still rewrites both files and emits `changed`.
    commit(without(m_records, zRecept, recept), without(m_mixes, lRecept, recept));
}

void HistoryStore::commit(DatasetContent records, DatasetContent mixes)
{
    m_folder.CreateDirLastne();
    FolderTransaction transaction(m_folder.path());
    // Both files belong to one transaction, since a record and its mixes must not be replaced
    // separately.
    transaction.put(RecordFile, DatasetFile::encode(records, DatasetFile::Form::XmlUtf8, {}));
    transaction.put(MixFile, DatasetFile::encode(mixes, DatasetFile::Form::XmlUtf8, {}));
    transaction.commit();
    // The members take the new tables only after the transaction returned; if it throws, memory
    // and indexes keep their former state.
    m_records = std::move(records);
    m_mixes = std::move(mixes);
    m_present = true;
    rebuildIndexes();
    emit changed();
}

/*
 * Builds history tables from short row lists and writes them as the files a history folder holds.
 * Rows come from HistoryStore's own helpers on empty tables with the schema's fields, so they have
 * the layout the store gives its records; only the values a test cares about are set on top.
 */
#include "HistoryFixtures.h"

#include "local/HistorySchema.h"
#include "local/HistoryStore.h"
#include "local/OwnDataFolder.h"
#include "local/StoreColumns.h"

#include <QFile>

using namespace HistorySchema;

namespace HistoryFixtures {

DatasetContent records(const std::vector<Record> &rows)
{
    DatasetContent content = StoreColumns::emptyTable(recordFields());
    for (const Record &record : rows) {
        QVector<QVariant> values = HistoryStore::newRecord(record.recept, record.kolicina, record.em);
        // An empty text is stored as null, not as an empty string.
        values[zNaziv1] = record.naziv1.isEmpty() ? QVariant() : QVariant(record.naziv1);
        values[zVozilo] = record.vozilo.isEmpty() ? QVariant() : QVariant(record.vozilo);
        content.appendRow(values);
    }
    return content;
}

DatasetContent mixes(const std::vector<Mix> &rows)
{
    DatasetContent content = StoreColumns::emptyTable(mixFields());
    int id = 0;
    for (const Mix &mix : rows)
        for (QVector<QVariant> values : HistoryStore::newMixRows(mix.recept, {{mix.mix, mix.grams}})) {
            // Each call above makes a single row, so the ids are given here, running from 0 over
            // the whole table.
            values[OwnDataSchema::lMixRecId] = id++;
            content.appendRow(values);
        }
    return content;
}

void writeHistory(const QString &folder, const std::vector<Record> &recordRows, const std::vector<Mix> &mixRows)
{
    OwnDataFolder(folder).write(RecordFile, records(recordRows));
    OwnDataFolder(folder).write(MixFile, mixes(mixRows));
}

void writeMixesOnly(const QString &folder, const std::vector<Mix> &mixRows)
{
    OwnDataFolder(folder).write(MixFile, mixes(mixRows));
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace HistoryFixtures

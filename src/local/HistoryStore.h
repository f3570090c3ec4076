#pragma once

#include "dataset/DatasetContent.h"
#include "local/OwnDataFolder.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <vector>

// One mix of a history record as a weighing or the formula view hands it over.
struct HistoryMix
{
    QString mix;
    double grams = 0;
};

// The weighing history: the record file and the mix file of the own-data folder, loaded whole. This
// is the only writer of the two files, shared by the list, the record form and the main window, so no
// two copies overwrite each other. Every change writes both files together (FolderTransaction).
class HistoryStore : public QObject
{
    Q_OBJECT

public:
    explicit HistoryStore(const OwnDataFolder &folder, QObject *parent = nullptr);

    const OwnDataFolder &folder() const { return m_folder; }

    // Loads both files unless they are loaded. A missing record file leaves the history empty; an
    // unreadable one too, and raises "Error: " + the cause. The history then refuses every change,
    // so that a file it could not read is never saved over.
    void load();
    void reload();
    bool isLoaded() const { return m_loaded; }
    // Whether the record file exists and was read.
    bool hasRecords() const { return m_present; }
    // `CreateHistory`: an empty file, with its columns, for each of the two that is missing; then loads.
    void createMissingFiles();

    // All records and all mixes in file order, in the columns of HistorySchema.
    const DatasetContent &records() const { return m_records; }
    int recordCount() const { return m_records.rowCount(); }
    int mixCount() const { return m_mixes.rowCount(); }
    // The stored row of the record, or -1.
    int recordRow(int recept) const { return m_recordRow.value(recept, -1); }
    QVector<QVariant> record(int recept) const;
    // The record's mixes in their order.
    std::vector<QVector<QVariant>> mixesOf(int recept) const;

    // One above the largest key among records and mixes, so that mixes left without their record
    // never attach to a new one.
    int nextRecept() const;

    // "name;grams" texts with the system's decimal separator; an empty name is refused with
    // "mandatory fields are null: MIX".
    static QVector<HistoryMix> parseMixTexts(const QStringList &texts, QChar decimalSeparator);
    // A new record: the key, today, the quantity and `EM`.
    static QVector<QVariant> newRecord(int recept, double kolicina, int em);
    // Mix rows numbered 0, 1, 2, ... for the record.
    static std::vector<QVector<QVariant>> newMixRows(int recept, const QVector<HistoryMix> &mixes);

    // The record replaces the stored one with its key, or joins the records with `newMixes`; both
    // files are written before this returns. On failure nothing changed.
    void putRecord(const QVector<QVariant> &record, const std::vector<QVector<QVariant>> &newMixes = {});
    // The record and all its mixes at once.
    void deleteRecord(int recept);

signals:
    // After a load or a change: whoever shows history reads it again.
    void changed();

private:
    void loadFiles();
    void requireWritable() const;
    void commit(DatasetContent records, DatasetContent mixes);
    void rebuildIndexes();

    OwnDataFolder m_folder;
    DatasetContent m_records;
    DatasetContent m_mixes;
    QHash<int, int> m_recordRow;
    QHash<int, std::vector<int>> m_mixRows;
    QString m_unreadable;
    bool m_present = false;
    bool m_loaded = false;
};

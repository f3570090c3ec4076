#pragma once

#include "local/OwnDataFolder.h"

#include <QStringList>

#include <optional>

class DbConnection;
class RecordSet;
class TdmPigmora;

// The rules of the mix price list and the price groups between the local files and the database:
// the files made when missing, a group's database price, every price of the list written to MIXI,
// and group changes carried to the mixes of the file and of MIXI in the same transaction as the
// group itself. Mixes are found by key, so names on a coded database never go through SQL text.
class MixPriceBook
{
public:
    MixPriceBook(const OwnDataFolder &folder, TdmPigmora &dm, DbConnection &connection);

    const OwnDataFolder &folder() const { return m_folder; }
    DbConnection &connection() const { return m_connection; }
    // The price list, made from MIXI when missing or without MIX_SKUPINA; false when it could not be made.
    bool ensureMixFile();
    // The groups, made from MIX_SKUPINE when missing; false when they could not be made.
    bool ensureGroupFile();

    // The names of the group file, in its order; none when there is no file.
    static QStringList groupNames(const OwnDataFolder &folder);
    // MIX_SKUPINE.CENA of a group; none for an unknown group.
    std::optional<double> groupPrice(const QString &group);
    // Whether any mix of the database is in the group.
    bool groupInUse(const QString &group);

    // The quality groups (KVALITETESK) as key and description, for the list's quality filter.
    QVector<std::pair<QString, QString>> qualityGroups();
    // The record filter that keeps the mixes linked to a quality group (MIXI_KVALITETESK), by name.
    QString qualityGroupFilter(const QString &group);

    // Every mix of the list, changed or not: CENA and MIX_SKUPINA of the database mix with that name,
    // in one transaction. Names the database lacks are left out. Returns the rows written.
    int writePrices(const DatasetContent &list);

    // Writes the groups' pending changes: each through MIX_SKUPINE_IU; a renamed or repriced group moves
    // its mixes (file and MIXI) to the new name and price, a deleted one leaves its mixes without a group
    // at their price. Database and both files change together or not at all. A group still used by a
    // database mix cannot be deleted (ApplyError with the `SkupinaExists` text, the deletion kept pending).
    void writeGroupChanges(RecordSet &groups);

private:
    struct GroupChange
    {
        QString name;
        QString oldName;
        double price = 0;
        int deletedRow = -1;
    };
    static QVector<GroupChange> changesOf(const RecordSet &groups);
    QVector<std::pair<int, QString>> databaseMixes();

    OwnDataFolder m_folder;
    TdmPigmora &m_dm;
    DbConnection &m_connection;
};

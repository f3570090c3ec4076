/*
 * Carries mix prices and price groups between the local files and the database. The ensure methods
 * create a file when it is needed, the query methods serve the lists and filters, and writePrices
 * pushes the price list into MIXI. Group edits take a longer path: changesOf flattens the pending
 * rows of a record set into a list of changes, and writeGroupChanges applies each one to the group
 * table, to MIXI and to the local price list. Both write methods commit only after their last row.
 */
#include "local/MixPriceBook.h"

#include "core/context/AppContext.h"
#include "core/db/DbQuery.h"
#include "core/dm/JoinedTransaction.h"
#include "data/TdmPigmora.h"
#include "dataset/ApplyError.h"
#include "dataset/FieldValue.h"
#include "dataset/RecordSet.h"
#include "local/MixPriceFiles.h"
#include "local/OwnDataSchema.h"

#include <QHash>

namespace {

// Column positions in the group rows, used where raw DatasetContent is read without a name lookup.
// They follow the order in which MixPriceFiles appends the values: name, price, stamp.
constexpr int GroupName = 0;
constexpr int GroupPrice = 1;

} // namespace

using FieldValue::trimmedText;

MixPriceBook::MixPriceBook(const OwnDataFolder &folder, TdmPigmora &dm, DbConnection &connection)
    : m_folder(folder)
    , m_dm(dm)
    , m_connection(connection)
{
}

bool MixPriceBook::ensureMixFile()
{
    try {
        // Existence is tested first, so the column is looked for only in a file that is there. A
        // list without MIX_SKUPINA is rebuilt whole from the database, which replaces the prices
        // it held.
        if (!m_folder.exists(OwnDataSchema::MixPriceFile)
            || !m_folder.FieldExistInXML(OwnDataSchema::MixPriceFile, QStringLiteral("MIX_SKUPINA")))
            MixPriceFiles(m_folder, m_dm, m_connection).CreateXMLMixi();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool MixPriceBook::ensureGroupFile()
{
    try {
        if (!m_folder.exists(OwnDataSchema::MixGroupFile))
            MixPriceFiles(m_folder, m_dm, m_connection).CreateXMLMixiSkupine();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QStringList MixPriceBook::groupNames(const OwnDataFolder &folder)
{
    QStringList names;
    if (!folder.exists(OwnDataSchema::MixGroupFile))
        return names;
    const DatasetContent groups = folder.read(OwnDataSchema::MixGroupFile);
    for (int row = 0; row < groups.rowCount(); ++row)
        names << trimmedText(groups.value(row, GroupName));
    return names;
}

std::optional<double> MixPriceBook::groupPrice(const QString &group)
{
    DbQuery query(m_connection, QStringLiteral("SELECT CENA FROM MIX_SKUPINE WHERE NAZIV = ?"));
    const QVariant price = query.scalar({group});
    if (!price.isValid())
        return std::nullopt;
    return price.toDouble();
}

bool MixPriceBook::groupInUse(const QString &group)
{
    // One row is enough for the answer. Only MIXI is asked; mixes of the local price list that
    // name the group do not count.
    DbQuery query(m_connection, QStringLiteral("SELECT FIRST 1 MIX FROM MIXI WHERE MIX_SKUPINA = ?"));
    return query.scalar({group}).isValid();
}

QVector<std::pair<int, QString>> MixPriceBook::databaseMixes()
{
    RecordSet mixes;
    m_dm.Open(QStringLiteral("prvMixi"), mixes); // names decoded on a coded database
    QVector<std::pair<int, QString>> result;
    for (int row = 0; row < mixes.recordCount(); ++row)
        result.append({mixes.value(row, mixes.fieldIndex(QStringLiteral("MIX"))).toInt(),
                       trimmedText(mixes.value(row, mixes.fieldIndex(QStringLiteral("IME"))))});
    return result;
}

QVector<std::pair<QString, QString>> MixPriceBook::qualityGroups()
{
    QVector<std::pair<QString, QString>> groups;
    DbQuery query(m_connection, QStringLiteral("SELECT KVALITETASK, OPIS FROM KVALITETESK ORDER BY KVALITETASK"));
    query.open();
    while (query.next())
        groups.append({trimmedText(query.value(0)), trimmedText(query.value(1))});
    return groups;
}

QString MixPriceBook::qualityGroupFilter(const QString &group)
{
    RecordSet links;
    m_dm.Open(QStringLiteral("dpMixi_KvaliteteSk"), links); // names decoded on a coded database
    const int groupField = links.fieldIndex(QStringLiteral("KVALITETASK"));
    const int nameField = links.fieldIndex(QStringLiteral("IME"));
    QStringList conditions;
    for (int row = 0; row < links.recordCount(); ++row)
        if (trimmedText(links.value(row, groupField)) == group.trimmed())
            conditions << QStringLiteral("MIX = '%1'").arg(trimmedText(links.value(row, nameField)).replace(QLatin1Char('\''), QStringLiteral("''")));
    // A group without mixes shows none (a mix always has a name).
    return conditions.isEmpty() ? QStringLiteral("MIX IS NULL") : conditions.join(QStringLiteral(" OR "));
}

int MixPriceBook::writePrices(const DatasetContent &list)
{
    // Maps trimmed names to keys. The comparison keeps case, so a list row "Red" does not find a
    // database mix "RED".
    QHash<QString, int> keys;
    for (const auto &[key, name] : databaseMixes())
        keys.insert(name, key);
    RecordSet rows;
    rows.assign(list);
    const int name = rows.fieldIndex(QStringLiteral("MIX"));
    const int price = rows.fieldIndex(QStringLiteral("CENA"));
    const int group = rows.fieldIndex(QStringLiteral("MIX_SKUPINA"));
    int written = 0;
    JoinedTransaction transaction(m_connection);
    DbQuery update(m_connection, QStringLiteral("UPDATE MIXI SET CENA = ?, MIX_SKUPINA = ? WHERE MIX = ?"));
    for (int row = 0; row < rows.recordCount(); ++row) {
        const auto key = keys.constFind(trimmedText(rows.value(row, name)));
        if (key == keys.constEnd())
            continue;
        // A list without the group column gives index -1 and is treated like an empty group. Both
        // are stored as NULL, so that a mix without a group never carries an empty text.
        const QString groupName = group >= 0 ? trimmedText(rows.value(row, group)) : QString();
        update.bindValues({rows.value(row, price).toDouble(), groupName.isEmpty() ? QVariant() : QVariant(groupName), *key});
        update.exec();
        // Counts the rows sent to the database, including those whose price and group were already
        // the same.
        ++written;
    }
    transaction.commit();
    return written;
}

// Inserted and modified rows come first, deleted ones after them. Renaming A to B at price 5 gives
// name B, old name A; a new group B has an empty old name; deleting A gives an empty name and old
// name A. When only the price changes, both names are equal.
QVector<MixPriceBook::GroupChange> MixPriceBook::changesOf(const RecordSet &groups)
{
    const DatasetContent &content = groups.content();
    QVector<GroupChange> changes;
    for (int row = 0; row < content.rowCount(); ++row) {
        const RowStatus status = content.status(row);
        if (status == RowStatus::Unchanged)
            continue;
        const QString oldName = status == RowStatus::Modified ? trimmedText(content.original(row).value(GroupName)) : QString();
        changes.append({trimmedText(content.value(row, GroupName)), oldName, content.value(row, GroupPrice).toDouble()});
    }
    // The position in deletedRows travels with the change, so that a refused deletion can be
    // reported against its own row. For the other changes it stays -1, which is how
    // writeGroupChanges tells them apart.
    for (int row = 0; row < int(content.deletedRows.size()); ++row) {
        const QVector<QVariant> &deleted = content.deletedRows[size_t(row)];
        changes.append({QString(), trimmedText(deleted.value(GroupName)), deleted.value(GroupPrice).toDouble(), row});
    }
    return changes;
}

void MixPriceBook::writeGroupChanges(RecordSet &groups)
{
    const QVector<GroupChange> changes = changesOf(groups);
    if (changes.isEmpty())
        return;
    RecordSet mixList;
    // Read before the transaction begins, so a list that cannot be read stops the call before
    // anything is written to the database.
    mixList.assign(m_folder.read(OwnDataSchema::MixPriceFile));
    const int mixGroup = mixList.fieldIndex(QStringLiteral("MIX_SKUPINA"));
    const int mixPrice = mixList.fieldIndex(QStringLiteral("CENA"));

    JoinedTransaction transaction(m_connection);
    DbQuery store(m_connection, QStringLiteral("execute procedure MIX_SKUPINE_IU(?, ?, ?)"));
    DbQuery moveMixes(m_connection, QStringLiteral("UPDATE MIXI SET MIX_SKUPINA = ?, CENA = ? WHERE MIX_SKUPINA = ?"));
    for (const GroupChange &change : changes) {
        const bool deleting = change.deletedRow >= 0;
        if (deleting && groupInUse(change.oldName))
            throw ApplyError(DbError(GetTextDef(QStringLiteral("SkupinaExists"),
                                                QStringLiteral("Skupina je še v uporabi pri mixih, zato je ni mogoče brisati."))),
                             -1, change.deletedRow);
        // An empty first value stands for a deletion and an empty second one for a new group, as
        // changesOf fills them.
        store.bindValues({change.name, change.oldName, change.price});
        store.exec();
        if (change.oldName.isEmpty())
            continue; // a new group has no mixes yet
        // A deletion gets this far only if no database mix is in the group, so there is nothing to
        // move in MIXI. The local list can still name the group and is handled below.
        if (!deleting) {
            moveMixes.bindValues({change.name, change.price, change.oldName});
            moveMixes.exec();
        }
        for (int row = 0; row < mixList.recordCount(); ++row) {
            if (trimmedText(mixList.value(row, mixGroup)) != change.oldName)
                continue;
            // If A becomes B at price 6, every list row of A gets group B and price 6. If A is
            // deleted, its rows lose the group and keep their price.
            mixList.setRowValue(row, mixGroup, deleting ? QVariant() : QVariant(change.name));
            if (!deleting)
                mixList.setRowValue(row, mixPrice, change.price);
        }
    }
    mixList.mergeChangeLog();
    // The change log is merged in a copy, because the caller's groups must keep their pending
    // changes until the commit has succeeded.
    RecordSet merged;
    merged.assign(groups.content());
    merged.mergeChangeLog();
    m_folder.write(OwnDataSchema::MixPriceFile, mixList.content());
    m_folder.write(OwnDataSchema::MixGroupFile, merged.content());
    transaction.commit();
    // Reached only after the commit. An exception earlier leaves the changes pending in groups, so
    // the caller can still show them or try again.
    groups.mergeChangeLog();
}

/*
 * Produces the local price list and group file from the database, and brings an existing price
 * list and MIXI together. The two Create methods replace the whole file with what the database
 * holds. UpdateMixCeneXML works in both directions: it reads both sides, lets
 * MixPriceReconciliation decide, then updates the database first and the file second.
 */
#include "local/MixPriceFiles.h"

#include "core/db/DbQuery.h"
#include "core/dm/JoinedTransaction.h"
#include "data/TdmPigmora.h"
#include "dataset/FieldValue.h"
#include "dataset/RecordSet.h"
#include "local/MixPriceReconciliation.h"
#include "local/OwnDataSchema.h"

using FieldValue::trimmedText;

MixPriceFiles::MixPriceFiles(const OwnDataFolder &folder, TdmPigmora &dm, DbConnection &connection)
    : m_folder(folder)
    , m_dm(dm)
    , m_connection(connection)
{
}

void MixPriceFiles::CreateXMLMixi()
{
    RecordSet mixes;
    m_dm.Open(QStringLiteral("prvMixi"), mixes);
    DatasetContent list;
    list.fields = OwnDataSchema::mixPriceFields();
    for (int row = 0; row < mixes.recordCount(); ++row) {
        mixes.setCurrentRow(row);
        // Values are appended by position, so their order has to match mixPriceFields: name,
        // density, VOC, price, stock, group, stamp. A column added there needs its value here at
        // the same place.
        list.appendRow({trimmedText(mixes.value(QStringLiteral("IME"))), mixes.value(QStringLiteral("GOSTOTA")),
                        mixes.value(QStringLiteral("VOC")), mixes.value(QStringLiteral("CENA")),
                        mixes.value(QStringLiteral("ZALOGA")), mixes.value(QStringLiteral("MIX_SKUPINA")),
                        mixes.value(QStringLiteral("DTSTAMP"))});
    }
    m_folder.write(OwnDataSchema::MixPriceFile, list);
}

void MixPriceFiles::CreateXMLMixiSkupine()
{
    DatasetContent groups;
    groups.fields = OwnDataSchema::mixGroupFields();
    DbQuery query(m_connection, QStringLiteral("SELECT NAZIV, CENA, DTSTAMP FROM MIX_SKUPINE ORDER BY NAZIV"));
    query.open();
    while (query.next())
        groups.appendRow({trimmedText(query.value(0)), query.value(1), query.value(2)});
    m_folder.write(OwnDataSchema::MixGroupFile, groups);
}

void MixPriceFiles::UpdateMixCeneXML(const QString &language)
{
    // Without a list the method leaves rather than creating one.
    if (language != QLatin1String("S") || !m_folder.exists(OwnDataSchema::MixPriceFile))
        return;
    const DatasetContent list = m_folder.read(OwnDataSchema::MixPriceFile);
    RecordSet mixes;
    m_dm.Open(QStringLiteral("prvMixi"), mixes);
    std::vector<DatabaseMix> databaseMixes;
    for (int row = 0; row < mixes.recordCount(); ++row) {
        mixes.setCurrentRow(row);
        databaseMixes.push_back({mixes.value(QStringLiteral("MIX")).toInt(),
                                 trimmedText(mixes.value(QStringLiteral("IME"))),
                                 mixes.value(QStringLiteral("GOSTOTA")).toDouble(),
                                 mixes.value(QStringLiteral("CENA")).toDouble()});
    }
    const MixPriceReconciliation reconciliation(list, databaseMixes);
    // No transaction is opened when the prices already agree. With 12 in the list and 10 in MIXI,
    // the database gets 12.
    if (!reconciliation.databaseUpdates().empty()) {
        JoinedTransaction transaction(m_connection);
        DbQuery update(m_connection, QStringLiteral("UPDATE MIXI SET CENA = ? WHERE MIX = ?"));
        for (const MixPriceReconciliation::PriceUpdate &change : reconciliation.databaseUpdates()) {
            update.bindValues({change.price, change.mix});
            update.exec();
        }
        transaction.commit();
    }
    // Only added mixes cause the file to be rewritten; price differences alone change just the
    // database. Because this follows the commit, a failed update leaves the file as it was.
    if (reconciliation.listChanged())
        m_folder.write(OwnDataSchema::MixPriceFile, reconciliation.priceList());
}

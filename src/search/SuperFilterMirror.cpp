/*
 * Brings the database parameter store into line with the local super filter settings. A first pass
 * reads the keys of each section from its table and collects those whose two states differ; a
 * second writes them in one transaction. Reading first keeps the transaction down to the writes
 * themselves.
 */
#include "search/SuperFilterMirror.h"

#include "core/db/DbQuery.h"
#include "core/dm/JoinedTransaction.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"

namespace {

struct Section
{
    const char *name;
    const char *keys; // every entry of the section
};

const Section Sections[] = {
    {"SfKvalitete", "select KVALITETA from KVALITETE"},
    {"SfTipi_Vozil", "select TIP_ZNAMKE from TIPI_ZNAMK"},
    {"SfDrzave", "select trim(DRZAVA) from DRZAVE"},
    {"SfBoksi", "select BOKS from BOKSI"},
};

} // namespace

int SuperFilterMirror::mirrorToParams(const UserSettings &settings, TdmMain &dm)
{
    DbConnection &connection = dm.dbConnection();
    struct Change { QString section, key; bool admitted; };
    QList<Change> changes;
    for (const Section &section : Sections) {
        const QString name = QLatin1String(section.name);
        DbQuery keys(connection, QLatin1String(section.keys));
        keys.open();
        while (keys.next()) {
            const QString key = keys.row().constFirst().toString();
            // Both reads default to true, so a key stored in neither place counts as agreeing and
            // is not written.
            const bool admitted = settings.readBool(name, key, true);
            if (dm.dsIniReadBool(name, key, true) != admitted)
                changes.append({name, key, admitted});
        }
    }
    // With no differences, no transaction is opened and the store is not read again.
    if (changes.isEmpty())
        return 0;
    JoinedTransaction transaction(connection);
    for (const Change &change : std::as_const(changes))
        dm.dsIniWriteBool(change.section, change.key, change.admitted);
    transaction.commit();
    dm.dsIniApplyUpdates(); // reads the store again
    return int(changes.size());
}

#include "ui/editor/TableSource.h"

#include "core/db/TablePrivileges.h"
#include "data/TdmPigmora.h"
#include "dataset/DatasetFile.h"
#include "dataset/RecordSet.h"

namespace {

EditorRights rightsOf(const TablePrivileges &granted)
{
    return {granted.update, granted.insert, granted.remove, true};
}

// The database keeps a login to its role's grants; the list offers no more than they allow.
std::function<EditorRights()> grantedRights(TdmPigmora &pigmora, const QString &providerName)
{
    return [&pigmora, providerName] { return rightsOf(pigmora.privileges(providerName)); };
}

} // namespace

TableSource TableSource::provider(TdmPigmora &pigmora, const QString &providerName)
{
    return {[&pigmora, providerName](RecordSet &records) { pigmora.Open(providerName, records); },
            [&pigmora, providerName](RecordSet &records) { pigmora.ApplyUpdates(providerName, records); },
            grantedRights(pigmora, providerName)};
}

TableSource TableSource::provider(TdmPigmora &pigmora, const QString &providerName, std::function<QVariantList()> params)
{
    return {[&pigmora, providerName, params](RecordSet &records) { pigmora.Open(providerName, records, params()); },
            [&pigmora, providerName](RecordSet &records) { pigmora.ApplyUpdates(providerName, records); },
            grantedRights(pigmora, providerName)};
}

EditorRights TableSource::grantedOn(DbConnection &connection, const QString &table)
{
    return rightsOf(TablePrivileges::of(connection, table));
}

TableSource TableSource::localFile(const QString &path)
{
    return {[path](RecordSet &records) { records.assign(DatasetFile::read(path)); },
            [path](RecordSet &records) {
                // The file takes the records as they will be after the merge; the log is merged only
                // once the file is safely written.
                RecordSet merged;
                merged.assign(records.content());
                merged.mergeChangeLog();
                DatasetFile::write(path, merged.content(), DatasetFile::formFor(path));
                records.mergeChangeLog();
            }};
}

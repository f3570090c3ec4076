/*
 * Brings a table read from a file into a store's own column order and types. A table that already
 * matches keeps its rows as they are; otherwise the source position of each wanted column is
 * looked up once and each row is rebuilt from those positions.
 */
#include "local/StoreColumns.h"

#include "dataset/FieldValue.h"

#include <algorithm>

namespace StoreColumns {

DatasetContent emptyTable(const QVector<DatasetField> &fields)
{
    DatasetContent table;
    table.fields = fields;
    return table;
}

DatasetContent conform(DatasetContent content, const QVector<DatasetField> &fields)
{
    bool same = content.fields.size() == fields.size();
    for (int i = 0; same && i < fields.size(); ++i)
        same = content.fields[i].name.compare(fields[i].name, Qt::CaseInsensitive) == 0
            && content.fields[i].type == fields[i].type;
    if (same) {
        // Names may still differ in letter case here, so the store's field descriptions replace
        // the file's.
        content.fields = fields;
        return content;
    }
    QVector<int> from;
    for (const DatasetField &field : fields) {
        const auto found = std::find_if(content.fields.cbegin(), content.fields.cend(), [&](const DatasetField &f) {
            return f.name.compare(field.name, Qt::CaseInsensitive) == 0;
        });
        // With fields A, B, C and content B, A this gives 1, 0, -1; the -1 leaves C an invalid
        // QVariant.
        from.push_back(found == content.fields.cend() ? -1 : int(found - content.fields.cbegin()));
    }
    DatasetContent result = emptyTable(fields);
    result.prepareColumns(content.rowCount());
    for (int row = 0; row < content.rowCount(); ++row) {
        QVector<QVariant> values(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            if (from[i] >= 0)
                values[i] = FieldValue::coerce(content.value(row, from[i]), fields[i].type);
        }
        result.appendRow(values);
    }
    return result;
}

} // namespace StoreColumns

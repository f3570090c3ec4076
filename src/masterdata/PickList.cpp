/*
 * Opens a data source into a temporary record set and turns each row into a pair of shown text and
 * stored value.
 */
#include "masterdata/PickList.h"

#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"

#include <algorithm>

namespace PickList {

Entries read(TdmPigmora &pigmora, const QString &provider, const QString &valueField, const QString &textField,
             const QVariantList &params)
{
    RecordSet rows;
    pigmora.Open(provider, rows, params);
    const int value = rows.fieldIndex(valueField);
    const int text = rows.fieldIndex(textField);
    Entries entries;
    for (int row = 0; row < rows.recordCount(); ++row)
        entries.append({rows.value(row, text).toString(), rows.value(row, value)});
    // The comparison follows the user's locale, and the stable sort leaves rows with equal texts
    // in the order they were read.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });
    return entries;
}

} // namespace PickList

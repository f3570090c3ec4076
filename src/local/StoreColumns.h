#pragma once

#include "dataset/DatasetContent.h"

// Files written elsewhere may carry their columns in another order or of another type. A store keeps
// its rows in the order and types of its own columns, so that code can address them by position.
namespace StoreColumns {

// The rows of `content` under `fields`: columns matched by name without regard to case, values
// converted to the fields' types, columns the file lacks left empty.
DatasetContent conform(DatasetContent content, const QVector<DatasetField> &fields);

// A table of the fields without rows.
DatasetContent emptyTable(const QVector<DatasetField> &fields);

} // namespace StoreColumns

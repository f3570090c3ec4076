#pragma once

#include "export/TableExport.h"

class QIODevice;

// The three file forms, each written row by row so that a long list needs no second copy in memory.
namespace TableWriters {

void text(const QAbstractItemModel &model, QIODevice &out, const TableExport::Progress &progress);
void html(const QAbstractItemModel &model, QIODevice &out, const TableExport::Progress &progress);
// Writes the workbook to `path` itself (the library names its file).
void xlsx(const QAbstractItemModel &model, const QString &path, const TableExport::Progress &progress);

// Throws AbortError when the caller's progress asked to stop.
void reportRow(const TableExport::Progress &progress, int rowsDone, int rowCount);

} // namespace TableWriters

#pragma once

#include "export/ExportFormat.h"

#include <QString>

#include <functional>

class QAbstractItemModel;

// Writes a list's captions and rows, as shown, to a spreadsheet, a text file with ";" between the
// fields, or an HTML page. The file appears whole or not at all; an existing file is replaced only
// when the new one is complete. Failures throw AppError with a message for the user.
namespace TableExport {

// Called after each row; false stops the export (AbortError, nothing written).
using Progress = std::function<bool(int rowsDone, int rowCount)>;

void write(const QAbstractItemModel &model, const QString &path, ExportFormat format, const Progress &progress = {});

} // namespace TableExport

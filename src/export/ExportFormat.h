#pragma once

#include <QString>

#include <optional>

// The file forms a list can be exported to.
enum class ExportFormat { Xlsx, Text, Html };

namespace ExportFormats {

// "xlsx", "csv" or "txt", "html" or "htm" (without regard to case); nothing for any other name.
std::optional<ExportFormat> fromName(const QString &name);
// The form a file name's extension names; text for an unknown extension.
ExportFormat forFile(const QString &path);
// The save dialog's filter, first entry the spreadsheet.
QString dialogFilter();
// The form of a filter entry the dialog returned.
ExportFormat forDialogFilter(const QString &filter);

} // namespace ExportFormats

/*
 * Maps file names, format names and save dialog entries to one of the three export forms, and
 * builds the filter string that the dialog entries come from.
 */
#include "export/ExportFormat.h"

#include <QFileInfo>

namespace ExportFormats {

namespace {

const QString xlsxFilter = QStringLiteral("Microsoft Excel (*.xlsx)");
const QString textFilter = QStringLiteral("Text (*.txt *.csv)");
const QString htmlFilter = QStringLiteral("HTML (*.htm *.html)");

} // namespace

std::optional<ExportFormat> fromName(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("xlsx"))
        return ExportFormat::Xlsx;
    if (lower == QLatin1String("csv") || lower == QLatin1String("txt"))
        return ExportFormat::Text;
    if (lower == QLatin1String("html") || lower == QLatin1String("htm"))
        return ExportFormat::Html;
    return std::nullopt;
}

ExportFormat forFile(const QString &path)
{
    // The suffix is what follows the last dot: "a.b.XLSX" gives Xlsx, while "list" has no suffix
    // and falls back to Text.
    return fromName(QFileInfo(path).suffix()).value_or(ExportFormat::Text);
}

QString dialogFilter()
{
    return xlsxFilter + QStringLiteral(";;") + textFilter + QStringLiteral(";;") + htmlFilter;
}

ExportFormat forDialogFilter(const QString &filter)
{
    // Compared whole, so the dialog has to return an entry exactly as dialogFilter() built it;
    // anything unmatched becomes Xlsx.
    if (filter == htmlFilter)
        return ExportFormat::Html;
    if (filter == textFilter)
        return ExportFormat::Text;
    return ExportFormat::Xlsx;
}

} // namespace ExportFormats

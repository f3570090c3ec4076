#include "export/ExportCell.h"
#include "export/TableWriters.h"

#include <QAbstractItemModel>
#include <QIODevice>

namespace {

const QLatin1Char separator(';');

// Quoted when it holds the separator, a quote or a line break; a text a spreadsheet would take for a
// formula is kept as text by a leading apostrophe.
QString field(const ExportCell &cell)
{
    QString text = cell.text;
    if (!cell.number && cell.looksLikeFormula())
        text.prepend(QLatin1Char('\''));
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void writeLine(QIODevice &out, const QStringList &fields)
{
    out.write((fields.join(separator) + QLatin1String("\r\n")).toUtf8());
}

} // namespace

namespace TableWriters {

void text(const QAbstractItemModel &model, QIODevice &out, const TableExport::Progress &progress)
{
    out.write("\xEF\xBB\xBF"); // UTF-8 mark, so spreadsheets read č, š and ž
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    QStringList fields;
    for (int column = 0; column < columns; ++column)
        fields << field({model.headerData(column, Qt::Horizontal).toString(), std::nullopt});
    writeLine(out, fields);
    for (int row = 0; row < rows; ++row) {
        fields.clear();
        for (int column = 0; column < columns; ++column)
            fields << field(ExportCell::of(model, row, column));
        writeLine(out, fields);
        reportRow(progress, row + 1, rows);
    }
}

} // namespace TableWriters

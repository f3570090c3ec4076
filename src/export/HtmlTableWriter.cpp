/*
 * Streams a model as one UTF-8 HTML page: opening markup and captions, then one line of markup per
 * row, then the closing tags. A row is written before its progress is reported, so a stop throws
 * out of html() with the page unfinished and the caller has to discard it.
 */
#include "export/ExportCell.h"
#include "export/TableWriters.h"

#include <QAbstractItemModel>
#include <QIODevice>

namespace {

QString cellText(const QString &text)
{
    // Escaping has to come first; the other way round, the angle brackets of the inserted breaks
    // would be escaped and shown as text.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

} // namespace

namespace TableWriters {

void html(const QAbstractItemModel &model, QIODevice &out, const TableExport::Progress &progress)
{
    out.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Pigmora</title></head><body>\n"
              "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>");
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    for (int column = 0; column < columns; ++column)
        out.write(("<th>" + cellText(model.headerData(column, Qt::Horizontal).toString()) + "</th>").toUtf8());
    out.write("</tr>\n");
    for (int row = 0; row < rows; ++row) {
        QString line = QStringLiteral("<tr>");
        for (int column = 0; column < columns; ++column) {
            const ExportCell cell = ExportCell::of(model, row, column);
            // The number only chooses right alignment; what is printed is the display text.
            line += (cell.number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + cellText(cell.text)
                + QStringLiteral("</td>");
        }
        out.write((line + QStringLiteral("</tr>\n")).toUtf8());
        reportRow(progress, row + 1, rows);
    }
    out.write("</table>\n</body></html>\n");
}

} // namespace TableWriters

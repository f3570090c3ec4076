/*
 * Turns an item model into a printable report without a template file, and fills company texts
 * into templates that have them. ofGrid() adds up the pixel widths to choose orientation and
 * scale, then walks the columns once, giving each a caption, a data text and a table field that
 * share one position. The rows are copied as strings into a table in that same column order. Band
 * and table meet through DefaultTableName, under which the finished table is attached to the
 * report.
 */
#include "reports/ListReport.h"

#include <QAbstractItemModel>

#include <numeric>

namespace {

// Screen pixels are taken as 96 to the inch, so 100 pixels become about 26.5 mm.
constexpr double MillimetresPerPixel = 25.4 / 96;
constexpr double FontSize = 9;
constexpr double CellPadding = 0.5;
const QString FontFamily = QStringLiteral("DejaVu Sans");

// Names a column by its position, so duplicate or empty captions still give distinct fields; the
// data text and the table must use the same name to meet.
QString fieldName(int index)
{
    return QStringLiteral("F%1").arg(index);
}

ReportObject textObject(const QRectF &rect, TextTemplate text, Qt::Alignment alignment = Qt::AlignLeft, bool bold = false)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Text;
    object.rect = rect;
    object.font = {FontFamily, FontSize, bold, false};
    object.alignment = alignment | Qt::AlignVCenter;
    object.text = std::move(text);
    return object;
}

ReportObject lineObject(double x1, double y, double x2)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Line;
    object.stroke = QLineF(x1, y, x2, y);
    return object;
}

ReportBand band(ReportBand::Type type, const QString &name, double height)
{
    ReportBand result;
    result.type = type;
    result.name = name;
    result.height = height;
    return result;
}

// Portrait when the columns fit at their screen widths, else landscape; narrowed when even that is
// too small.
PageSetup pageFor(double naturalWidth)
{
    PageSetup page;
    if (naturalWidth > page.printableSize().width())
        page.orientation = QPageLayout::Landscape;
    return page;
}

Qt::Alignment horizontalAlignment(const QAbstractItemModel &rows, int column)
{
    // The first row stands for the whole column; without rows, or when the model gives no
    // horizontal alignment, the column goes left.
    if (rows.rowCount() == 0)
        return Qt::AlignLeft;
    const QVariant alignment = rows.index(0, column).data(Qt::TextAlignmentRole);
    const Qt::Alignment horizontal = Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
    return horizontal ? horizontal : Qt::AlignLeft;
}

} // namespace

Report ListReport::ofGrid(const QString &name, const QString &title, const QAbstractItemModel &rows, const QVector<Column> &columns,
                          const CellText &cellText)
{
    const int totalPixels = std::accumulate(columns.begin(), columns.end(), 0, [](int sum, const Column &c) { return sum + c.pixels; });
    const PageSetup page = pageFor(totalPixels * MillimetresPerPixel);
    const double pageWidth = page.printableSize().width();
    // Columns shrink to the page but are never enlarged: 2000 pixels on a 277 mm wide page give
    // 0.1385 mm each instead of 0.2646. The test for zero avoids a division by zero when there are
    // no columns.
    const double scale = totalPixels > 0 ? std::min(MillimetresPerPixel, pageWidth / totalPixels) : MillimetresPerPixel;

    ReportBand header = band(ReportBand::Type::PageHeader, QStringLiteral("bdPageHeader"), 10);
    header.objects.push_back(textObject({0, 0, pageWidth, 8}, TextTemplate::literal(title), Qt::AlignLeft, true));
    header.objects.back().font.size = 12;
    ReportBand columnHeader = band(ReportBand::Type::ColumnHeader, QStringLiteral("bdColHeader"), 6.5);
    ReportBand data = band(ReportBand::Type::MasterData, QStringLiteral("bdMasterData"), 5);
    data.table = DefaultTableName;
    ReportBand footer = band(ReportBand::Type::PageFooter, QStringLiteral("bdPageFooter"), 6);
    footer.objects.push_back(textObject({0, 1, pageWidth, 5}, TextTemplate::parse(QStringLiteral("[Page] / [TotalPages]")), Qt::AlignRight));
    footer.objects.back().font.size = 8;

    DatasetContent table;
    double x = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const int column = columns[i].modelColumn;
        const double width = columns[i].pixels * scale;
        // Padding comes off both sides, and a column narrower than 1 mm gets an empty cell instead
        // of a negative width.
        const QRectF cell(x + CellPadding, 0, std::max(width - 2 * CellPadding, 0.0), 5);
        const Qt::Alignment alignment = horizontalAlignment(rows, column);
        const QString caption = rows.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The caption goes in as a literal, so square brackets in it are not read as a reference,
        // unlike the text of the data cell.
        columnHeader.objects.push_back(textObject(cell, TextTemplate::literal(caption), alignment, true));
        data.objects.push_back(textObject(cell, TextTemplate::parse(QStringLiteral("[%1.\"%2\"]").arg(DefaultTableName, fieldName(i))), alignment));
        table.fields.append(DatasetField::make(fieldName(i), FieldType::String));
        // Advances by the full width without padding, so after the loop x is the table's right
        // edge, where the rule under the captions ends.
        x += width;
    }
    columnHeader.objects.push_back(lineObject(0, 6, x));

    table.prepareColumns(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVector<QVariant> values;
        values.reserve(columns.size());
        for (const Column &column : columns) {
            const QModelIndex cell = rows.index(row, column.modelColumn);
            values.append(cellText ? cellText(cell) : cell.data(Qt::DisplayRole).toString());
        }
        table.appendRow(values);
    }

    std::vector<ReportBand> bands;
    bands.push_back(std::move(header));
    bands.push_back(std::move(columnHeader));
    bands.push_back(std::move(data));
    bands.push_back(std::move(footer));
    Report report(ReportTemplate::assemble(name, FontFamily, page, std::move(bands)));
    report.data().setTable(DefaultTableName, std::move(table));
    return report;
}

void ListReport::fillCompanyTexts(ReportTemplate &report, const std::function<QString(const QString &key)> &companyParameter,
                                  const QString &userFullName)
{
    // Text object -> the company parameter it shows.
    static const std::pair<const char *, const char *> CompanyTexts[] = {
        {"cNaziv1", "Naziv1"}, {"cNaziv2", "Naziv2"}, {"cUlica", "Ulica"}, {"cKraj", "Kraj"},
        {"cPosta", "Posta"}, {"cPostaIme", "PostaIme"}, {"cTelefon", "Telefon"}, {"cFax", "Fax"},
        {"cZiro1", "Ziro"}, {"cZiro2", "Ziro2"}, {"cTRR", "Ziro1"}, {"cPodpisnik", "Podpisnik"},
        {"cImePodpisnika", "ImePodpisnika"}, {"cDavcna", "Davcna"}, {"cMaticna", "Maticna"},
        {"cOdlocba", "Odlocba"}, {"cKapital", "Kapital"}, {"cDejavnost", "Dejavnost"}};
    // Only objects the template has are set. Without a lookup function they become empty, so the
    // text drawn in the template does not print.
    for (const auto &[object, key] : CompanyTexts)
        if (report.object(QString::fromLatin1(object)))
            report.setText(QString::fromLatin1(object), companyParameter ? companyParameter(QString::fromLatin1(key)) : QString());
    report.setText(QStringLiteral("cReferent"), userFullName);
}

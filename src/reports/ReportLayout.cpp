#include "reports/ReportLayout.h"

#include <QFontMetricsF>

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double Tolerance = 1e-6;

bool hasPageNumbers(const QVector<TextPiece> &pieces)
{
    for (const TextPiece &piece : pieces)
        if (piece.kind != TextPiece::Kind::Literal)
            return true;
    return false;
}

} // namespace

ReportLayout::ReportLayout(const ReportTemplate &report, ReferenceResolver &resolver, const QPaintDevice &metrics)
    : m_report(report)
    , m_resolver(resolver)
    , m_metrics(metrics)
{
}

QVector<LaidOutPage> ReportLayout::run()
{
    using Type = ReportBand::Type;
    m_printable = m_report.page().printableSize();
    m_footerHeight = 0;
    for (const ReportBand &band : m_report.bands())
        if (band.visible && band.type == Type::PageFooter)
            m_footerHeight += band.height;
    m_pages.clear();
    startPage();

    const std::vector<ReportBand> &bands = m_report.bands();
    std::vector<const ReportBand *> headers;
    for (size_t i = 0; i < bands.size(); ++i) {
        const ReportBand &band = bands[i];
        if (band.type == Type::GroupHeader) {
            headers.push_back(&band);
        } else if (band.type == Type::MasterData) {
            std::vector<const ReportBand *> footers;
            while (i + 1 < bands.size() && bands[i + 1].type == Type::GroupFooter && footers.size() < headers.size())
                footers.push_back(&bands[++i]);
            printSection(band, headers, footers);
            headers.clear();
        } else if (band.type == Type::Summary) {
            place(band);
        }
    }
    finishPage();
    return m_pages;
}

void ReportLayout::startPage()
{
    using Type = ReportBand::Type;
    const bool first = m_pages.isEmpty();
    m_pages.append(LaidOutPage());
    m_y = 0;
    for (const ReportBand &band : m_report.bands()) {
        const bool top = band.type == Type::PageHeader || band.type == Type::ColumnHeader
            || (first && band.type == Type::ReportTitle);
        if (top && band.visible) {
            const double height = heightOf(band);
            placeAt(band, m_y, height);
            m_y += height;
        }
    }
    m_bodyTop = m_y;
}

void ReportLayout::finishPage()
{
    double top = m_printable.height() - m_footerHeight;
    for (const ReportBand &band : m_report.bands())
        if (band.visible && band.type == ReportBand::Type::PageFooter) {
            placeAt(band, top, band.height);
            top += band.height;
        }
}

void ReportLayout::place(const ReportBand &band)
{
    if (!band.visible)
        return;
    const double height = heightOf(band);
    // A band taller than a whole page is clipped rather than pushed on from page to page.
    if (m_y + height > m_printable.height() - m_footerHeight + Tolerance && m_y > m_bodyTop + Tolerance) {
        finishPage();
        startPage();
    }
    placeAt(band, m_y, height);
    m_y += height;
}

void ReportLayout::placeAt(const ReportBand &band, double top, double height)
{
    LaidOutPage &page = m_pages.last();
    for (const ReportObject &object : band.objects) {
        if (!object.visible)
            continue;
        LaidOutItem item;
        item.object = &object;
        if (object.kind == ReportObject::Kind::Line) {
            item.rect = QRectF(object.stroke.p1(), object.stroke.p2()).translated(0, top);
        } else {
            item.rect = object.rect.translated(0, top);
        }
        if (object.isText()) {
            QVector<TextPiece> pieces = m_resolver.resolve(object.text, &object);
            if (hasPageNumbers(pieces))
                item.pieces = std::move(pieces);
            else if (!pieces.isEmpty())
                item.text = pieces.first().name;
            if (band.stretch && object.kind == ReportObject::Kind::Memo)
                item.rect.setHeight(std::min(std::max(item.rect.height(), measure(object, item.text)), top + height - item.rect.top()));
        }
        page.items.append(std::move(item));
    }
}

void ReportLayout::printSection(const ReportBand &master, const std::vector<const ReportBand *> &headers,
                                const std::vector<const ReportBand *> &footers)
{
    if (!master.visible)
        return;
    const int rows = m_resolver.rowCount(master.table);
    const size_t levels = headers.size();
    // footers[k] closes the group of headers[levels - 1 - k]: innermost first
    const auto closeGroups = [&](size_t fromLevel) {
        for (size_t k = 0; k < footers.size(); ++k)
            if (levels - 1 - k >= fromLevel)
                place(*footers[k]);
    };
    QStringList previous;
    for (int row = 0; row < rows; ++row) {
        m_resolver.setCurrentRow(master.table, row);
        QStringList values;
        for (const ReportBand *header : headers)
            values.append(m_resolver.resolveText(header->condition, nullptr));
        size_t changed = 0;
        if (row > 0) {
            while (changed < levels && values[qsizetype(changed)] == previous[qsizetype(changed)])
                ++changed;
            if (changed < levels) {
                m_resolver.setCurrentRow(master.table, row - 1);
                closeGroups(changed);
                m_resolver.setCurrentRow(master.table, row);
            }
        }
        for (size_t level = row > 0 ? changed : 0; level < levels; ++level)
            place(*headers[level]);
        place(master);
        previous = values;
    }
    if (rows > 0)
        closeGroups(0);
}

double ReportLayout::heightOf(const ReportBand &band) const
{
    double height = band.height;
    if (!band.stretch)
        return height;
    for (const ReportObject &object : band.objects)
        if (object.visible && object.kind == ReportObject::Kind::Memo)
            height = std::max(height, object.rect.top() + measure(object, m_resolver.resolveText(object.text, &object)));
    return std::min(height, m_printable.height() - m_footerHeight);
}

double ReportLayout::measure(const ReportObject &object, const QString &text) const
{
    const double dpi = m_metrics.logicalDpiY();
    const QFontMetricsF metrics(object.font.toQFont(), &m_metrics);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, object.rect.width() / MillimetresPerInch * dpi, 1e7),
                                               int(Qt::TextWordWrap | object.alignment), text);
    return bounds.height() / dpi * MillimetresPerInch;
}

/*
 * Breaks a template into pages by moving a vertical position, m_y, down the paper in millimetres.
 * run() measures the bands every page repeats, refuses bands that cannot fit, then goes through
 * the template in order, handing data bands with their groups to printSection(). place() decides
 * on page breaks and placeAt() puts a band's objects on the last page. Texts and heights depend on
 * the resolver's current row, so that row must be set before a band is measured or placed.
 */
#include "reports/ReportLayout.h"

#include "core/context/AppContext.h"
#include "reports/ReportError.h"

#include <QFileInfo>
#include <QFontMetricsF>

namespace {

constexpr double MillimetresPerInch = 25.4;
// Heights are sums of fractions, so a band that fills the page exactly must not fail on a rounding
// error.
constexpr double Tolerance = 1e-6;

bool isPageTop(const ReportBand &band)
{
    return band.type == ReportBand::Type::PageHeader || band.type == ReportBand::Type::ColumnHeader;
}

bool isBody(const ReportBand &band)
{
    using Type = ReportBand::Type;
    return band.type == Type::GroupHeader || band.type == Type::MasterData || band.type == Type::GroupFooter
        || band.type == Type::Summary;
}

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
    m_everyPageTop = 0;
    // Footers come first, because heightOf(), used for the top bands next, limits stretched bands
    // by m_footerHeight.
    for (const ReportBand &band : m_report.bands())
        if (band.visible && band.type == Type::PageFooter)
            m_footerHeight += band.height;
    for (const ReportBand &band : m_report.bands())
        if (band.visible && isPageTop(band))
            m_everyPageTop += heightOf(band);
    checkBandsFit();
    m_pages.clear();
    startPage();

    const std::vector<ReportBand> &bands = m_report.bands();
    std::vector<const ReportBand *> headers;
    for (size_t i = 0; i < bands.size(); ++i) {
        const ReportBand &band = bands[i];
        if (band.type == Type::GroupHeader) {
            headers.push_back(&band);
        } else if (band.type == Type::MasterData) {
            // Takes the footers that directly follow, at most one for each open header;
            // printSection() counts on there being no more footers than headers. With headers A
            // and B, the first footer closes B and the second A.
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
    // Marks where the body starts, which tells place() whether this page holds any body band yet.
    m_bodyTop = m_y;
}

void ReportLayout::finishPage()
{
    // Footers stand at the bottom edge whatever the body fills: on a printable height of 277 mm, a
    // 6 mm footer starts at 271.
    double top = m_printable.height() - m_footerHeight;
    for (const ReportBand &band : m_report.bands())
        if (band.visible && band.type == ReportBand::Type::PageFooter) {
            placeAt(band, top, band.height);
            top += band.height;
        }
}

// Without this a band taller than its page's room printed each row clipped on a page of its own,
// or below the paper.
void ReportLayout::checkBandsFit() const
{
    const double page = m_printable.height();
    const auto refuse = [&](const ReportBand &band, double taken) {
        const FormatSettings &formats = AppContext::instance().formats;
        const QString name = band.name.isEmpty()
            ? GetTextDef(QStringLiteral("MsgIzpisTrakBrezImena"), QStringLiteral("brez imena"))
            : QLatin1Char('"') + band.name + QLatin1Char('"');
        throw ReportError(QFileInfo(m_report.fileName()).fileName(), band.line,
                          GetTextDef(QStringLiteral("MsgIzpisTrakPrevisok"),
                                     QStringLiteral(
                                         "trak %1 je visok %2 mm, na strani pa mu ostane le %3 mm (stran brez robov "
                                         "meri %4 mm, glave in noge strani zasedejo %5 mm); znižajte trak ali "
                                         "povečajte stran"))
                              .arg(name, formats.formatNumber(band.height, 1),
                                   formats.formatNumber(std::max(page - taken, 0.0), 1), formats.formatNumber(page, 1),
                                   formats.formatNumber(taken, 1)));
    };
    double taken = 0;
    const auto take = [&](const ReportBand &band) {
        if (taken + band.height > page + Tolerance)
            refuse(band, taken);
        taken += band.height;
    };
    const std::vector<ReportBand> &bands = m_report.bands();
    // Every page holds its footers and top bands, the first one its title as well.
    for (const ReportBand &band : bands)
        if (band.visible && band.type == ReportBand::Type::PageFooter)
            take(band);
    for (const ReportBand &band : bands)
        if (band.visible && isPageTop(band))
            take(band);
    // Noted before the title is added, since a body band that does not fit under the title can
    // still move to the second page.
    const double everyPage = taken;
    for (const ReportBand &band : bands)
        if (band.visible && band.type == ReportBand::Type::ReportTitle)
            take(band);
    for (const ReportBand &band : bands)
        if (band.visible && isBody(band) && everyPage + band.height > page + Tolerance)
            refuse(band, everyPage);
}

void ReportLayout::place(const ReportBand &band)
{
    if (!band.visible)
        return;
    double height = heightOf(band);
    const double bottom = m_printable.height() - m_footerHeight;
    // A band that does not fit goes on to the next page, unless that gives it no more room: this page
    // holds nothing yet but the bands every page starts with.
    const bool titled = m_pages.size() == 1 && m_bodyTop > m_everyPageTop + Tolerance;
    // With the bottom at 271, a 5 mm band at 268 would end at 273 and moves on. The comparison
    // with m_bodyTop keeps a band too tall for the page from leaving an empty page behind.
    if (m_y + height > bottom + Tolerance && (m_y > m_bodyTop + Tolerance || titled)) {
        finishPage();
        startPage();
    }
    height = std::max(std::min(height, bottom - m_y), 0.0); // a memo longer than a whole page is cut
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
            // Without page numbers resolve() gives at most one piece, so the first is the whole
            // text.
            if (hasPageNumbers(pieces))
                item.pieces = std::move(pieces);
            else if (!pieces.isEmpty())
                item.text = pieces.first().name;
            // The memo grows to its text but stops at the band's bottom edge, which place() may
            // have raised to fit the page.
            if (band.stretch && object.kind == ReportObject::Kind::Memo)
                item.rect.setHeight(
                    std::min(std::max(item.rect.height(), measure(object, item.text)), top + height - item.rect.top()));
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
        // With two levels, fromLevel 1 places only footers[0], as 2 - 1 - 0 is 1 and footers[1]
        // belongs to level 0.
        for (size_t k = 0; k < footers.size(); ++k)
            if (levels - 1 - k >= fromLevel)
                place(*footers[k]);
    };
    QStringList previous;
    for (int row = 0; row < rows; ++row) {
        m_resolver.setCurrentRow(master.table, row);
        QStringList values;
        // Groups compare neighbouring rows only, so rows not sorted by the conditions open the
        // same group again.
        for (const ReportBand *header : headers)
            values.append(m_resolver.resolveText(header->condition, nullptr));
        size_t changed = 0;
        if (row > 0) {
            // Finds the outermost level that changed; it and the levels inside it restart. From
            // (A, X) to (B, X) that is level 0, so the X group closes as well.
            while (changed < levels && values[qsizetype(changed)] == previous[qsizetype(changed)])
                ++changed;
            if (changed < levels) {
                // Footers show the group that ends, so their fields must read its last row, not
                // the one just reached.
                m_resolver.setCurrentRow(master.table, row - 1);
                closeGroups(changed);
                m_resolver.setCurrentRow(master.table, row);
            }
        }
        // The first row opens all levels; when nothing changed, changed equals levels and no
        // header is printed.
        for (size_t level = row > 0 ? changed : 0; level < levels; ++level)
            place(*headers[level]);
        place(master);
        previous = values;
    }
    // The last row is still current here, as the final footers need.
    if (rows > 0)
        closeGroups(0);
}

double ReportLayout::heightOf(const ReportBand &band) const
{
    double height = band.height;
    if (!band.stretch)
        return height;
    // A memo counts from its top inside the band, so one at 2 mm with 10 mm of text needs 12 mm.
    for (const ReportObject &object : band.objects)
        if (object.visible && object.kind == ReportObject::Kind::Memo)
            height =
                std::max(height, object.rect.top() + measure(object, m_resolver.resolveText(object.text, &object)));
    return std::min(height, m_printable.height() - m_footerHeight);
}

double ReportLayout::measure(const ReportObject &object, const QString &text) const
{
    const double dpi = m_metrics.logicalDpiY();
    const QFontMetricsF metrics(object.font.toQFont(), &m_metrics);
    // Wraps at the object's width in device dots, with a height so large that it sets no practical
    // limit; the result is then converted back: 118 dots at 300 dpi are about 10 mm.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, object.rect.width() / MillimetresPerInch * dpi, 1e7),
                                               int(Qt::TextWordWrap | object.alignment), text);
    return bounds.height() / dpi * MillimetresPerInch;
}

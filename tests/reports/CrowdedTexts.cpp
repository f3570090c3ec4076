/*
 * Finds texts that run together by estimating where each one's ink lies within its box and
 * comparing every pair on a page. Widths come from font metrics and are converted to millimetres,
 * the unit of the boxes.
 */
#include "CrowdedTexts.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace {

constexpr double MillimetresPerInch = 25.4;

struct Ink
{
    QString text;
    double left;
    double right;
    double top;
    double bottom;
};

Ink inkOf(const LaidOutItem &item, const QPaintDevice &metrics)
{
    const QFontMetricsF font(item.object->font.toQFont(), &metrics);
    // Pixels to millimetres: 50 pixels at 254 dpi are 50 / 254 * 25.4 = 5 mm.
    const double width = font.horizontalAdvance(item.text) / metrics.logicalDpiX() * MillimetresPerInch;
    const QRectF &box = item.rect;
    const Qt::Alignment alignment = item.object->alignment & Qt::AlignHorizontal_Mask;
    const double left = alignment & Qt::AlignRight ? box.right() - width
        : alignment & Qt::AlignHCenter             ? box.center().x() - width / 2
                                                   : box.left();
    // Top and bottom are those of the box, not of the letters.
    return {item.text, left, left + width, box.top(), box.bottom()};
}

} // namespace

QStringList crowdedTexts(const QVector<LaidOutPage> &pages, const QPaintDevice &metrics, double gap)
{
    QStringList crowded;
    for (const LaidOutPage &page : pages) {
        QVector<Ink> inks;
        for (const LaidOutItem &item : page.items) {
            if (!item.object->isText() || item.text.trimmed().isEmpty())
                continue;
            const Ink ink = inkOf(item, metrics);
            // The tolerance absorbs rounding; a text that is too wide still joins the pair
            // comparison.
            if (ink.right - ink.left > item.rect.width() + 1e-6)
                crowded << ink.text + QStringLiteral(": wider than its box");
            inks << ink;
        }
        for (qsizetype i = 0; i < inks.size(); ++i)
            for (qsizetype j = i + 1; j < inks.size(); ++j) {
                const Ink &a = inks[i];
                const Ink &b = inks[j];
                const bool sameLine = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.5;
                // Negative when the two overlap; a distance of exactly gap is accepted.
                const double apart = std::max(b.left - a.right, a.left - b.right);
                if (sameLine && apart < gap)
                    crowded << a.text + QStringLiteral(" | ") + b.text;
            }
    }
    return crowded;
}

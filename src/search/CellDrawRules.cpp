/*
 * Derives a cell background from a comma-separated colour text and decides whether a date is
 * recent. Both functions work from their arguments alone.
 */
#include "search/CellDrawRules.h"

#include <QDateTime>
#include <QStringList>

namespace CellDrawRules {

std::optional<QColor> rgbBackground(const QVariant &rgbColor)
{
    if (rgbColor.isNull())
        return std::nullopt;
    const QString text = rgbColor.toString().trimmed();
    if (text.isEmpty())
        return QColor(Qt::white);
    const QStringList parts = text.split(QLatin1Char(','));
    // Missing parts count as 0 and numbers are clamped, so "300, 20" gives (255, 20, 0).
    auto component = [&parts](int i) { return i < parts.size() ? qBound(0, parts[i].trimmed().toInt(), 255) : 0; };
    return QColor(component(0), component(1), component(2));
}

bool isRecent(const QVariant &aktualnost, const QDate &today)
{
    QDate date;
    if (aktualnost.typeId() == QMetaType::QDateTime)
        date = aktualnost.toDateTime().date();
    else if (aktualnost.typeId() == QMetaType::QDate)
        date = aktualnost.toDate();
    // A future date gives a negative difference and counts as recent; a value of another type
    // leaves the date invalid and does not.
    return date.isValid() && date.daysTo(today) < 365;
}

} // namespace CellDrawRules

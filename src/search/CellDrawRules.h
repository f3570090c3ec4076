#pragma once

#include <QColor>
#include <QDate>
#include <QVariant>

#include <optional>

// How two columns of the lists are drawn.
namespace CellDrawRules {

// Background of the result column "S" from `RGB_COLOR`: nothing for null, white for an empty text,
// otherwise the three comma-separated numbers (0 where not a number).
std::optional<QColor> rgbBackground(const QVariant &rgbColor);

// "Aktualnost" is drawn in red while the formula is less than 365 days old.
bool isRecent(const QVariant &aktualnost, const QDate &today);

} // namespace CellDrawRules

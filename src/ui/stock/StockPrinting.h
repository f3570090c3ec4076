#pragma once

#include "reports/Report.h"
#include "stock/StockViews.h"

// The stock lists as reports: "zaloge.fr3" with the table "Zaloge" for the stock view,
// "zalgibanje.fr3" with "Promet" for a movement view, their texts translated and the list's total
// litres (stock or movements) in the variable "varSkupaj".
namespace StockPrinting {

QString templateFile(StockViews::Kind kind);
// `rows` as the window shows them; throws ReportError when the template is missing or not valid.
Report report(const QString &reportDir, StockViews::Kind kind, const DatasetContent &rows);

} // namespace StockPrinting

/*
 * Turns the rows of a stock list into a filled report. The view kind decides the template, the
 * column to total, the table name and the set of captions, so these must change together with the
 * template.
 */
#include "ui/stock/StockPrinting.h"

#include "core/context/AppContext.h"
#include "stock/StockSchema.h"

#include <QDir>

namespace StockPrinting {

namespace {

// Each entry is the report object, the translation key and the built-in text used as its default.
void setTexts(Report &report, std::initializer_list<std::tuple<const char *, const char *, const char *>> texts)
{
    for (const auto &[object, key, builtIn] : texts)
        report.layout().setText(QLatin1String(object), GetTextDef(QLatin1String(key), QString::fromUtf8(builtIn)));
}

// A value that isn't a number adds 0; no rows give a total of 0.
double total(const DatasetContent &rows, int field)
{
    double sum = 0;
    for (int row = 0; row < rows.rowCount(); ++row)
        sum += rows.value(row, field).toDouble();
    return sum;
}

} // namespace

QString templateFile(StockViews::Kind kind)
{
    return kind == StockViews::Kind::Stock ? QStringLiteral("zaloge.fr3") : QStringLiteral("zalgibanje.fr3");
}

Report report(const QString &reportDir, StockViews::Kind kind, const DatasetContent &rows)
{
    Report report = Report::fromFile(QDir(reportDir).filePath(templateFile(kind)));
    setTexts(report, {{"chMix", "MIX", "MIX"}, {"lblSkupaj", "lblSkupaj", "Skupaj"}});
    const bool stock = kind == StockViews::Kind::Stock;
    // The column is a position from StockSchema, so `rows` must keep the schema's field order for
    // its kind. Rows of 10, 5 and 2.5 litres put 17.5 into the variable.
    const int litres = stock ? int(StockSchema::sZaloga) : int(StockSchema::mKolicina);
    report.data().setVariable(QStringLiteral("varSkupaj"), total(rows, litres));
    if (stock) {
        report.data().setTable(QStringLiteral("Zaloge"), rows);
        setTexts(report,
                 {{"lblHeader1", "StockMix", "Zaloge mixov"},
                  {"chZaloga", "Stock", "Stock"},
                  {"chMinZaloga", "MinStockLit", "MinStock"},
                  {"lblHeader2", "StockInLit", "Stock in Liter"},
                  {"chCena", "StockMixPrice", "Cena"},
                  {"chSkupina", "StockMixGroup", "Skupina"}});
    } else {
        report.data().setTable(QStringLiteral("Promet"), rows);
        setTexts(report,
                 {{"lblHeader1", "StockHistoryMix", "Gibanje zalog"},
                  {"chDatum", "Datum", "Datum"},
                  {"chKolicina", "KolLit", "Kol"}});
    }
    return report;
}

} // namespace StockPrinting

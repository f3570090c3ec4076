/*
 * Loads a formula's lines, scales them to the wanted unit and lays them out as table rows; it also
 * makes the texts for quantities, prices and VOC. loadLines() builds the lines from the query and
 * hands them to showLines(), which computes the targets and fills the model. One decimal count,
 * taken from the format string in the constructor, serves scaling, litres and quantity text. Lines
 * without a usable density cannot be given in litres, so they stay in the table and are reported
 * by name.
 */
#include "formula/FormulaCalculation.h"

#include "core/context/AppContext.h"
#include "core/db/DbQuery.h"
#include "data/formula/Rounding.h"
#include "dataset/RowTableModel.h"

#include <cmath>
#include <stdexcept>

namespace {

// The first nine entries are positions in the select list of linesStatement(), and all eleven are
// positions in lineColumns(). Rows are read and filled by these indexes, so a change to one order
// has to be made in the other two as well.
enum Column { MIX, KOLICINA, IME, GOSTOTA, ZALOGA, MINZALOGA, CENA, VOC, MIX_SKUPINA, KolicinaL, KolicinaKg };

bool hasDensity(const FormulaLine &line)
{
    // Zero, negative values and NaN fail the comparison; infinity needs the second test.
    return line.density > 0 && std::isfinite(line.density);
}

} // namespace

FormulaCalculation::FormulaCalculation(const FormatSettings &formats, const QString &fmtDec, int sortOrder)
    : m_formats(formats)
    , m_decimals(FormulaScaling::FmtDecToDecimalk(fmtDec))
    , m_sortOrder(sortOrder)
{
}

QString FormulaCalculation::linesStatement(int sortOrder)
{
    return QStringLiteral("SELECT MR.MIX, MR.KOLICINA, M.IME, M.GOSTOTA, M.ZALOGA, M.MINZALOGA, M.CENA, M.VOC, "
                          "M.MIX_SKUPINA FROM MIX_REC MR JOIN MIXI M ON (M.MIX=MR.MIX) WHERE MR.RECEPT=?")
        + (sortOrder != 0 ? QStringLiteral(" ORDER BY MR.KOLICINA DESC") : QStringLiteral(" ORDER BY MR.KOLICINA"));
}

QStringList FormulaCalculation::lineColumns()
{
    return {QStringLiteral("MIX"), QStringLiteral("KOLICINA"), QStringLiteral("IME"), QStringLiteral("GOSTOTA"),
            QStringLiteral("ZALOGA"), QStringLiteral("MINZALOGA"), QStringLiteral("CENA"), QStringLiteral("VOC"),
            QStringLiteral("MIX_SKUPINA"), QStringLiteral("KolicinaL"), QStringLiteral("KolicinaKg")};
}

QVector<FormulaLine> FormulaCalculation::loadLines(DbConnection &connection, int recept, AmountUnit unit,
                                                   RowTableModel &model) const
{
    DbQuery query(connection, linesStatement(m_sortOrder));
    query.bindValue(0, recept);
    query.open();
    QStringList columnNames;
    for (const DbColumn &column : query.columns())
        columnNames << column.name;
    QVector<FormulaLine> lines;
    QVector<QVariantList> extra; // stock, minimum stock and group ride along unchanged
    while (query.next()) {
        QVector<QVariant> v = query.row();
        // Decoding has to precede the conversions below, which would otherwise read the values as
        // stored.
        if (m_decodeLine)
            m_decodeLine(columnNames, v);
        FormulaLine line;
        line.mix = v[MIX].toInt();
        line.storedQuantity = v[KOLICINA].toDouble();
        line.name = v[IME].toString().trimmed();
        line.density = v[GOSTOTA].toDouble();
        line.price = v[CENA].toDouble();
        line.voc = v[VOC].toDouble();
        lines << line;
        extra << QVariantList{v[ZALOGA], v[MINZALOGA], v[MIX_SKUPINA]};
    }
    // showLines() works on its own copy, so the lines returned here carry the stored quantities
    // but not the computed targets.
    m_unconvertible = showLines(lines, unit, extra, model);
    return lines;
}

QString FormulaCalculation::unconvertibleMark()
{
    return GetTextDef(QStringLiteral("NoDensityMark"), QStringLiteral("ni gostote"));
}

QStringList FormulaCalculation::showLines(QVector<FormulaLine> lines, AmountUnit unit,
                                          const QVector<QVariantList> &extra, RowTableModel &model) const
{
    QStringList unconvertible;
    QVector<FormulaLine> scaled;
    // For litres, lines without a density take no part in the scaling; only their names are kept
    // for the caller.
    for (const FormulaLine &line : std::as_const(lines))
        if (unit != AmountUnit::Litres || hasDensity(line))
            scaled << line;
        else
            unconvertible << line.name;
    try {
        FormulaScaling::TezoPreracunaj(scaled, 1, unit, m_decimals);
    } catch (const std::domain_error &) {
        // When the scaling reports a domain error, the lines are still shown, each with the amount
        // 0.
        for (FormulaLine &line : scaled)
            line.target = 0;
    }
    // The index next advances only for lines that were scaled, so this test has to match the split
    // above. For litres with three lines and no density on the second, the first and third take
    // scaled[0] and scaled[1], and the second gets 0.
    for (int i = 0, next = 0; i < lines.size(); ++i)
        lines[i].target = unit != AmountUnit::Litres || hasDensity(lines[i]) ? scaled[next++].target : 0;
    if (model.columnCount() == 0)
        model.setColumns(lineColumns());
    // The model may order its columns for its grid: place values by name.
    QVector<int> target;
    for (const QString &name : lineColumns())
        target << model.columnIndex(name);
    QVector<RowTableModel::Row> rows;
    for (int i = 0; i < lines.size(); ++i) {
        const FormulaLine &line = lines[i];
        // The list extra may be shorter than lines; a missing entry gives three empty values.
        const QVariantList more = extra.value(i, QVariantList{QVariant(), QVariant(), QVariant()});
        QVector<QVariant> values(target.size());
        values[MIX] = line.mix;
        values[KOLICINA] = line.target;
        values[IME] = line.name;
        values[GOSTOTA] = line.density;
        values[ZALOGA] = more.value(0);
        values[MINZALOGA] = more.value(1);
        values[CENA] = line.price;
        values[VOC] = line.voc;
        values[MIX_SKUPINA] = more.value(2);
        // KolicinaL is filled only when there is a density. Without one, a request for litres puts
        // the mark in place of the kilogram value, and other units show the target there.
        if (hasDensity(line)) {
            values[KolicinaL] = FormulaScaling::litres(line.target, line.density, m_decimals);
            values[KolicinaKg] = line.target;
        } else if (unit == AmountUnit::Litres) {
            values[KolicinaKg] = unconvertibleMark();
        } else {
            values[KolicinaKg] = line.target;
        }
        RowTableModel::Row row(model.columnCount());
        // A column with a negative index in the model is skipped, so the model may show fewer
        // columns than are computed.
        for (int column = 0; column < values.size(); ++column)
            if (target[column] >= 0)
                row[target[column]] = values[column];
        rows << row;
    }
    model.setRows(std::move(rows));
    return unconvertible;
}

QString FormulaCalculation::quantityText(double grams) const
{
    return m_formats.formatNumber(roundHalfEven(grams, m_decimals), m_decimals);
}

QString FormulaCalculation::grouped(double value, int decimals) const
{
    QString text = m_formats.formatNumber(roundHalfEven(value, decimals), decimals);
    const QChar decimal = m_formats.decimalSeparator();
    const QChar thousands = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    int integerEnd = decimals > 0 ? int(text.lastIndexOf(decimal)) : int(text.size());
    const int integerStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Working from the right keeps the remaining positions valid. With a decimal comma,
    // "1234567,5" has its integer end at 7 and separators go in at 4 and 1, giving "1.234.567,5".
    // For "-123" the first position is 1, equal to integerStart, so no separator follows the sign.
    for (int at = integerEnd - 3; at > integerStart; at -= 3)
        text.insert(at, thousands);
    return text;
}

QString FormulaCalculation::priceText(const QString &caption, double price) const
{
    return caption + QLatin1Char(' ') + grouped(price, 2) + QStringLiteral(" /L");
}

QString FormulaCalculation::vocText(double voc) const
{
    return QStringLiteral("VOC: ") + grouped(voc, 1) + QStringLiteral(" g/L");
}

/*
 * Converts the default minimum stock between its typed text and a number.
 */
#include "stock/DefaultMinimum.h"

#include "data/formula/Rounding.h"

#include <cmath>

namespace DefaultMinimum {

double parse(const QString &text, QChar decimalSeparator)
{
    QString plain = text.trimmed();
    plain.replace(decimalSeparator, QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // With a comma as separator, "3,456" gives 3.46, while "1.234,5" turns into "1.234.5" and
    // gives -1.
    return ok && std::isfinite(value) ? roundHalfEven(value, 2) : -1;
}

QString format(double value, QChar decimalSeparator)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), decimalSeparator);
}

} // namespace DefaultMinimum

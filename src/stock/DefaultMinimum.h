#pragma once

#include <QChar>
#include <QString>

// The default minimum stock as the user types and stores it (`Zaloge\MinZaloga`): a number with the
// system's decimal separator (a "." or "," is taken as that separator), rounded to 2 decimals.
namespace DefaultMinimum {

// −1 when the text is no number.
double parse(const QString &text, QChar decimalSeparator);
QString format(double value, QChar decimalSeparator);

} // namespace DefaultMinimum

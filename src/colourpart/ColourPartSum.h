#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class FormatSettings;
class RecordSet;

enum class CarSize { Small, Medium, Large };

// The amount of paint for the painted parts of a car, from the table `COLORPARTS` (part codes in
// capitals, one amount per car size).
namespace ColourPartSum {

// The thirteen parts with a box on the picture, in the order they are added up.
const QStringList &partCodes();
// The ten parts that have a second box elsewhere on the picture.
const QStringList &doubledCodes();

struct Result
{
    double amount = 0;
    QStringList missingCodes; // checked parts without a row, in capitals
};

// The checked parts, or every part for the whole car; `parts` holds `COLORPARTS` rows.
Result sum(const RecordSet &parts, const QSet<QString> &checked, bool wholeCar, CarSize size);

// The amount in its shortest form with up to 15 significant digits and the locale's decimal separator.
QString amountText(double amount, const FormatSettings &formats);

} // namespace ColourPartSum

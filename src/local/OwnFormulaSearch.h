#pragma once

#include "local/TSelectionL.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

class FormatSettings;
class RecordSet;

// The search over own formula headers and the pick-lists of the own tab. Texts are compared in
// upper case; the brand exactly, code, colour name and basic colour with "*" as a wildcard, the
// year strictly between the first and the last year of validity.
namespace OwnFormulaSearch {

// "*X" contains X (every star removed), "X*" begins with X, anything else equals it without stars.
bool wildcardMatches(const QString &criterion, const QString &value);
bool matches(const TSelectionL &selection, const QVector<QVariant> &header);
// View rows of the headers that match; none when every criterion is empty.
std::vector<int> search(const RecordSet &headers, const TSelectionL &selection);

// The result rows of the matching headers, in the colour search's shape: values under the names of
// `columns` (BARVA the own number, VELJA_OD and VELJA_DO the years as numbers, 0 when not numbers,
// calcAktualnost the date as text); the columns an own formula lacks stay empty.
QVector<QVector<QVariant>> resultRows(const RecordSet &headers, const TSelectionL &selection, const QStringList &columns,
                                      const FormatSettings &formats);

enum class PickList { Brand, ColourName, Code, BasicColour, Year };
// The entries of one pick-list, each once, from the header rows; the year list runs from the
// earliest first year (at least 1912; 1956 without rows) to `currentYear`.
QStringList values(PickList list, const RecordSet &headers, const TSelectionL &selection, int currentYear);
// A year as the year box and the search read it: a whole number, or `otherwise`.
int yearOf(const QVariant &text, int otherwise);

} // namespace OwnFormulaSearch

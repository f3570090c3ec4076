#pragma once

#include "local/TSelectionL.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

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

enum class PickList { Brand, ColourName, Code, BasicColour, Year };
// The entries of one pick-list, each once, from the header rows; the year list runs from the
// earliest first year (at least 1912; 1956 without rows) to `currentYear`.
QStringList values(PickList list, const RecordSet &headers, const TSelectionL &selection, int currentYear);
// A year as the year box and the search read it: a whole number, or `otherwise`.
int yearOf(const QVariant &text, int otherwise);

} // namespace OwnFormulaSearch

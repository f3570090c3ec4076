#pragma once

#include "data/formula/FormulaLine.h"
#include "local/LocalFormula.h"
#include "local/MixFacts.h"
#include "local/OwnFormulaStore.h"

#include <QStringList>
#include <QVector>

#include <vector>

class FormatSettings;
class OwnFormulaStore;

// An own formula's lines as the formula view and the weighing take them, and the weighing's list of
// what was weighed read back into lines.
namespace OwnFormulaLines {

// Ordered by quantity (largest first when `descending`); each line gets its mix's key, density, VOC
// and price by the mix's name. A name the database no longer has leaves them 0.
QVector<FormulaLine> forView(const std::vector<QVector<QVariant>> &storedLines, const MixFacts &mixes, bool descending);

// The own formula `recept` of the store, its lines as forView gives them; not found when the store
// has no such formula.
LocalFormula formula(OwnFormulaStore &store, const MixFacts &mixes, int recept, bool descending);

// "name;grams" texts, grams in the locale's number format; the name is everything before the last ";".
// Throws AppError naming the text that is not of that form.
QVector<OwnFormulaLine> fromWeighing(const QStringList &texts, const FormatSettings &formats);

} // namespace OwnFormulaLines

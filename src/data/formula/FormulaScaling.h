#pragma once

#include "data/formula/FormulaLine.h"

#include <QString>
#include <QVector>

// The unit of the wanted amount; the numbers are those the weighing window and the history store.
enum class AmountUnit { Kilograms = 0, Litres = 1 };

// Scaling of formula lines to an amount of paint, shared by the formula view and the guided weighing.
namespace FormulaScaling {

// Decimals of a quantity display format: "####0.0" 1, "####0.00" 2, anything else 3.
int FmtDecToDecimalk(const QString &format);

// Sets every line's target so that the lines make `amount` kilograms or litres of paint, rounded to
// `decimals`. Throws std::domain_error when the quantities (or their volumes) add up to 0.
void TezoPreracunaj(QVector<FormulaLine> &lines, double amount, AmountUnit unit, int decimals);

// Millilitres of a target (`KolicinaL`), 0 when the density is 0.
double litres(double grams, double density, int decimals);

// Price of the mixed paint: litres of each mix times its price per litre.
double price(const QVector<FormulaLine> &lines);

// VOC in grams per litre of the mixed paint: each mix's VOC weighted by its volume, as the database
// gives it for its own formulas; lines without a density add no volume. 0 when there is no volume.
double vocPerLitre(const QVector<FormulaLine> &lines);

} // namespace FormulaScaling

#pragma once

#include "reports/FormulaSheetInput.h"

// The demo formula of the tests, benchmarks and documentation pictures: a colour whose names carry
// a quote and Slovenian letters, weighed in litres.
namespace DemoFormula {

FormulaSheetInput input();
// The same formula with `lineCount` generated lines, long enough to run over pages.
FormulaSheetInput withLines(int lineCount);

} // namespace DemoFormula

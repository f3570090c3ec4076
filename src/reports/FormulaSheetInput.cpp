/*
 * Copies the state of a weighing session into a plain value for printing, turning its amount and
 * price into finished texts with the application's number formats.
 */
#include "reports/FormulaSheetInput.h"

#include "core/context/AppContext.h"
#include "formula/FormulaCalculation.h"

FormulaSheetInput FormulaSheetInput::fromSession(const WeighingSession &session)
{
    const FormatSettings &formats = AppContext::instance().formats;
    const FormulaCalculation calculation(formats, session.settings().fmtDec, 1);
    FormulaSheetInput input;
    input.receptura = session.Receptura();
    input.lines = session.lines();
    input.groups = session.mixGroups();
    input.decimals = session.nDecimalk();
    input.fmtDec = session.settings().fmtDec;
    input.amountText = formats.formatNumber(session.Kolicina(), 3);
    input.unit = session.unit();
    // The price asks for two decimals, independent of the session's own count.
    input.priceLine = GetText(QStringLiteral("Cena")) + QLatin1Char(' ') + calculation.grouped(session.price(), 2);
    return input;
}

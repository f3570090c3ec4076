/*
 * Converts own formula lines between the stored rows, the form that views take and the texts that
 * weighing hands back. Stored rows are indexed by LineColumn, and MixFacts supplies what a row
 * does not hold.
 */
#include "local/OwnFormulaLines.h"

#include "core/context/AppContext.h"
#include "core/context/FormatSettings.h"
#include "core/error/AppError.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaStore.h"

#include <algorithm>

namespace OwnFormulaLines {

// The sort is stable, so lines of equal quantity keep their stored order in both directions.
QVector<FormulaLine> forView(const std::vector<QVector<QVariant>> &storedLines, const MixFacts &mixes, bool descending)
{
    QVector<FormulaLine> lines;
    for (const QVector<QVariant> &stored : storedLines)
        lines << mixes.line(stored[OwnDataSchema::lMix].toString(), stored[OwnDataSchema::lMixKolicina].toDouble());
    std::stable_sort(lines.begin(), lines.end(), [descending](const FormulaLine &a, const FormulaLine &b) {
        return descending ? a.storedQuantity > b.storedQuantity : a.storedQuantity < b.storedQuantity;
    });
    return lines;
}

// Loads the store first, which can throw. Number 0 stands for no formula. The lines come from
// linesOf, so unsaved edits to the shown formula are included.
LocalFormula formula(OwnFormulaStore &store, const MixFacts &mixes, int recept, bool descending)
{
    store.load();
    LocalFormula own;
    if (recept == 0 || store.headerRowOf(recept) < 0)
        return own;
    own.found = true;
    own.comment = store.header(recept)[OwnDataSchema::hKomentarUser].toString();
    own.lines = forView(store.linesOf(recept), mixes, descending);
    return own;
}

QVector<OwnFormulaLine> fromWeighing(const QStringList &texts, const FormatSettings &formats)
{
    QVector<OwnFormulaLine> lines;
    for (const QString &text : texts) {
        // Searching from the end lets a name contain ";": "A;B;12" gives the name "A;B" and 12
        // grams. A missing separator (-1) or one at position 0 is refused, and one bad text
        // rejects the whole list.
        const qsizetype separator = text.lastIndexOf(QLatin1Char(';'));
        bool ok = separator > 0;
        const double grams = ok ? formats.parseNumber(text.mid(separator + 1), &ok) : 0;
        if (!ok)
            throw AppError(GetTextDef(QStringLiteral("msgBadWeighedLine"), QStringLiteral("Napačna vrstica tehtanja: %1"))
                               .arg(text));
        lines.push_back({text.left(separator).trimmed(), grams});
    }
    return lines;
}

} // namespace OwnFormulaLines

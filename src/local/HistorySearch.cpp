/*
 * Finds history records by customer name, vehicle and date range and prepares them for the result
 * list. `search` tests each row with `matches`, which hands the texts to `criterionMatches` and
 * from there to the own-formula wildcard comparison. Results are row numbers of the table passed
 * in, so they hold only while that table is unchanged; no state is kept here.
 */
#include "local/HistorySearch.h"

#include "core/context/FormatSettings.h"
#include "dataset/DisplayFormat.h"
#include "local/HistorySchema.h"
#include "local/OwnFormulaSearch.h"

#include <QSet>

using namespace HistorySchema;

namespace HistorySearch {

namespace {

QString text(const DatasetContent &records, int row, int column)
{
    return records.value(row, column).toString();
}

} // namespace

bool criterionMatches(const QString &criterion, const QString &value)
{
    // The own search keeps inner stars of "X*"; here every star goes, only the kind of match stays.
    QString bare = criterion;
    // The original criterion still decides the kind of match, and a leading star wins over a
    // trailing one: "*ab*c" becomes "*abc", "a*b*" becomes "ab*", and "a*b" becomes the exact
    // "ab".
    bare.remove(QLatin1Char('*'));
    if (criterion.startsWith(QLatin1Char('*')))
        bare.prepend(QLatin1Char('*'));
    else if (criterion.endsWith(QLatin1Char('*')))
        bare.append(QLatin1Char('*'));
    return OwnFormulaSearch::wildcardMatches(bare, value);
}

bool matches(const HistorySelection &selection, const DatasetContent &records, int row)
{
    // Both bounds are inclusive and the time of day is dropped, so the same day as both bounds
    // finds that whole day. Once either bound is set, a record without a valid date does not
    // match.
    if (selection.datumOd.isValid() || selection.datumDo.isValid()) {
        const QDate datum = records.value(row, zDatum).toDateTime().date();
        if (selection.datumOd.isValid() && (!datum.isValid() || datum < selection.datumOd))
            return false;
        if (selection.datumDo.isValid() && (!datum.isValid() || datum > selection.datumDo))
            return false;
    }
    return criterionMatches(selection.naziv1, text(records, row, zNaziv1))
        && criterionMatches(selection.vozilo, text(records, row, zVozilo));
}

std::vector<int> search(const DatasetContent &records, const HistorySelection &selection)
{
    std::vector<int> rows;
    // Empty criteria match everything, so without this check an empty selection would return the
    // whole history.
    if (selection.isEmpty())
        return rows;
    for (int row = 0; row < records.rowCount(); ++row) {
        if (matches(selection, records, row))
            rows.push_back(row);
    }
    return rows;
}

QStringList pickList(const DatasetContent &records, int column)
{
    QStringList values;
    QSet<QString> seen;
    for (int row = 0; row < records.rowCount(); ++row) {
        const QString value = text(records, row, column);
        // Duplicates are compared with regard to case while the sort is not, so "Van" and "VAN"
        // both stay in the list.
        if (!value.isEmpty() && !seen.contains(value)) {
            seen.insert(value);
            values << value;
        }
    }
    values.sort(Qt::CaseInsensitive);
    return values;
}

ResultRow resultRow(const DatasetContent &records, int row, const FormatSettings &formats)
{
    // Trimming the joined text removes the blank that an empty first or last part leaves behind.
    const auto joined = [&](std::initializer_list<int> columns) {
        QStringList parts;
        for (int column : columns)
            parts << text(records, row, column);
        return parts.join(QLatin1Char(' ')).trimmed();
    };
    ResultRow result;
    result.recept = records.value(row, zRecept).toInt();
    result.datum = formats.formatDate(records.value(row, zDatum).toDateTime().date());
    result.naziv = joined({zNaziv1, zNaziv2});
    result.vozilo = text(records, row, zVozilo);
    result.naslov = joined({zUlica, zPosta, zPostaIme});
    // Any unit value other than `EmLitres`, a null one included, is shown as kilograms. An amount
    // of 1.5 gets three decimals, then the unit.
    result.kolicina = DisplayFormat::number(records.value(row, zKolicina).toDouble(), QStringLiteral("####0.000"), formats)
        + (records.value(row, zEm).toInt() == EmLitres ? QStringLiteral(" lit") : QStringLiteral(" kg"));
    return result;
}

} // namespace HistorySearch

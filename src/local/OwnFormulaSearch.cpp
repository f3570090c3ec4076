/*
 * Filters own formula headers by the criteria of a TSelectionL and derives result rows and
 * pick-lists from them. matches() decides on one header, search() collects the matching view rows,
 * and resultRows() reshapes those for display. values() goes over the headers itself with a
 * simpler condition on brand and basic colour. Nothing is kept between calls.
 */
#include "local/OwnFormulaSearch.h"

#include "core/context/FormatSettings.h"
#include "dataset/RecordSet.h"
#include "local/OwnDataSchema.h"

#include <QSet>

#include <algorithm>

namespace OwnFormulaSearch {

namespace {

// Short names for the HeaderColumn positions the search uses.
enum Column {
    ZnaIme = OwnDataSchema::hZnaIme, BarKoda = OwnDataSchema::hBarKoda, BarIme = OwnDataSchema::hBarIme,
    BazaOd = OwnDataSchema::hBazaOd, BazaDo = OwnDataSchema::hBazaDo, OsnovnaOpis = OwnDataSchema::hBarvaOsnovnaOpis
};

QString upper(const QVariant &value)
{
    return value.toString().toUpper();
}

// The brand and basic-colour conditions that narrow the other lists.
bool inChosenBrandAndBasicColour(const TSelectionL &selection, const QVector<QVariant> &header)
{
    return (selection.Znamka.isEmpty() || upper(header[ZnaIme]) == selection.Znamka.toUpper())
        && (selection.Barva_Osnovna_Opis.isEmpty() || upper(header[OsnovnaOpis]) == selection.Barva_Osnovna_Opis.toUpper());
}

// Translates a row of the view into its storage position first, because content() is indexed by
// storage.
QVector<QVariant> rowValues(const RecordSet &headers, int viewRow)
{
    return headers.content().rowValues(headers.storageIndex(viewRow));
}

} // namespace

// Outer spaces are ignored, but the rest must be a number: " 1998 " gives 1998, while "1998/2" and
// an empty text give `otherwise`.
int yearOf(const QVariant &text, int otherwise)
{
    bool ok = false;
    const int year = text.toString().trimmed().toInt(&ok);
    return ok ? year : otherwise;
}

// The leading star is tested first, so "*RED*" means contains "RED" and not begins with. With only
// a trailing star one character is cut off: "RED*" accepts "Red wine" but not "Dark red". A lone
// "*" accepts everything, since each text contains the empty one.
bool wildcardMatches(const QString &criterion, const QString &value)
{
    if (criterion.isEmpty())
        return true;
    const QString wanted = criterion.toUpper();
    const QString have = value.toUpper();
    QString bare = wanted;
    bare.remove(QLatin1Char('*'));
    if (wanted.startsWith(QLatin1Char('*')))
        return have.contains(bare);
    if (wanted.endsWith(QLatin1Char('*')))
        return have.startsWith(wanted.chopped(1));
    return have == bare;
}

bool matches(const TSelectionL &selection, const QVector<QVariant> &header)
{
    if (!selection.Znamka.isEmpty() && selection.Znamka.toUpper() != upper(header[ZnaIme]))
        return false;
    if (!wildcardMatches(selection.Bar_Koda, header[BarKoda].toString())
        || !wildcardMatches(selection.Barva_Ime, header[BarIme].toString())
        || !wildcardMatches(selection.Barva_Osnovna_Opis, header[OsnovnaOpis].toString()))
        return false;
    // Year 0 means no year was chosen.
    if (selection.Leto == 0)
        return true;
    // Both limits are exclusive: a formula from "1998" to "2005" matches 1999 to 2004. A first
    // year that is not a number counts as 0 and a last year as 2099, which leaves that side
    // practically open.
    return yearOf(header[BazaOd], 0) < selection.Leto && selection.Leto < yearOf(header[BazaDo], 2099);
}

std::vector<int> search(const RecordSet &headers, const TSelectionL &selection)
{
    std::vector<int> rows;
    if (selection.isEmpty())
        return rows;
    for (int row = 0; row < headers.recordCount(); ++row) {
        if (matches(selection, rowValues(headers, row)))
            rows.push_back(row);
    }
    return rows;
}

// Runs the search, then fills one row per match with as many cells as `columns` has names. A cell
// that nothing fills stays a null QVariant.
QVector<QVector<QVariant>> resultRows(const RecordSet &headers, const TSelectionL &selection, const QStringList &columns,
                                      const FormatSettings &formats)
{
    using namespace OwnDataSchema;
    const auto at = [&columns](const char *name) { return int(columns.indexOf(QLatin1String(name))); };
    // Pairs the position of each result column with the function that takes its value from a
    // header. Positions are looked up once for all rows; a name the caller did not ask for gives
    // -1 and is skipped below. To offer another column, add a pair here.
    const struct { int column; QVariant (*value)(const QVector<QVariant> &); } taken[] = {
        {at("BARVA"), [](const QVector<QVariant> &h) { return h[hRecept]; }},
        {at("BAR_KODA"), [](const QVector<QVariant> &h) { return h[hBarKoda]; }},
        {at("BAR_IME"), [](const QVector<QVariant> &h) { return h[hBarIme]; }},
        {at("VELJA_OD"), [](const QVector<QVariant> &h) { return QVariant(yearOf(h[hBazaOd], 0)); }},
        {at("VELJA_DO"), [](const QVector<QVariant> &h) { return QVariant(yearOf(h[hBazaDo], 0)); }},
        {at("BARVA_OSNOVNA"), [](const QVector<QVariant> &h) { return h[hBarvaOsnovna]; }},
        {at("BOSNOVNA_OPIS"), [](const QVector<QVariant> &h) { return h[hBarvaOsnovnaOpis]; }},
        {at("ZNA_IME"), [](const QVector<QVariant> &h) { return h[hZnaIme]; }},
        {at("TIP_IME"), [](const QVector<QVariant> &h) { return h[hTipIme]; }},
    };
    const int aktualnost = at("calcAktualnost");
    QVector<QVector<QVariant>> rows;
    for (const int viewRow : search(headers, selection)) {
        const QVector<QVariant> header = rowValues(headers, viewRow);
        QVector<QVariant> row(columns.size());
        for (const auto &column : taken)
            if (column.column >= 0)
                row[column.column] = column.value(header);
        // A null date is left as an empty cell and not sent through the formatter.
        if (aktualnost >= 0 && !header[hAktualnost].isNull())
            row[aktualnost] = formats.formatDateTime(header[hAktualnost].toDateTime());
        rows << row;
    }
    return rows;
}

// The year list is built as a range of numbers, the other lists from the texts that occur in the
// headers.
QStringList values(PickList list, const RecordSet &headers, const TSelectionL &selection, int currentYear)
{
    QStringList result;
    QSet<QString> seen;
    // Skips empty texts and repeats. The comparison minds case, so two spellings of one name are
    // two entries.
    const auto add = [&](const QVariant &value) {
        const QString text = value.toString();
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            result << text;
        }
    };
    if (list == PickList::Year) {
        // Years that cannot be read count as the current year, so they do not pull the start of
        // the range back.
        int first = headers.recordCount() == 0 ? 1956 : yearOf(headers.value(0, BazaOd), currentYear);
        for (int row = 0; row < headers.recordCount(); ++row) {
            const QVector<QVariant> &header = rowValues(headers, row);
            if (inChosenBrandAndBasicColour(selection, header))
                first = std::min(first, yearOf(header[BazaOd], currentYear));
        }
        // With an earliest year of 1900 the list still starts at 1912. If the earliest year lies
        // after `currentYear`, the list is empty.
        for (int year = std::max(first, 1912); year <= currentYear; ++year)
            result << QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
        return result;
    }
    const int column = list == PickList::Brand ? ZnaIme
        : list == PickList::ColourName       ? BarIme
        : list == PickList::Code             ? BarKoda
                                             : OsnovnaOpis;
    // Only colour names and codes depend on the chosen brand and basic colour. The brand and
    // basic-colour lists stay complete, so another choice can be made at any time.
    const bool narrowed = list == PickList::ColourName || list == PickList::Code;
    for (int row = 0; row < headers.recordCount(); ++row) {
        const QVector<QVariant> &header = rowValues(headers, row);
        if (!narrowed || inChosenBrandAndBasicColour(selection, header))
            add(header[column]);
    }
    result.sort();
    return result;
}

} // namespace OwnFormulaSearch

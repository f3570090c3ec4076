/*
 * Turns the input of a weighing into everything a report template can show. fill is the entry
 * point: it binds the working table and the group table to the report's data, then sets the
 * variables, and last puts texts into named layout objects. The working table takes its fields
 * from a table passed in, while the group table defines its own. Numbers and dates are mostly
 * turned into text here with the given format settings, so the templates receive them ready to
 * print.
 */
#include "reports/FormulaSheet.h"

#include "core/context/AppContext.h"
#include "data/formula/Rounding.h"
#include "reports/Report.h"
#include "formula/FormulaCalculation.h"

#include <QLocale>

#include <cmath>

namespace {

const QString WorkingTableName = QStringLiteral("Delovna");
const QString GroupTableName = QStringLiteral("Skupine");

// Removes every ampersand, the mark for a keyboard shortcut in captions, since paper has no use
// for it: "&Kol" becomes "Kol".
QString withoutAmpersand(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

// Input and formats are held by reference, so both must outlive this object; FormulaPrinting
// builds it as a temporary and fills the report in the same statement.
FormulaSheet::FormulaSheet(const FormulaSheetInput &input, const FormatSettings &formats)
    : m_input(input)
    , m_formats(formats)
{
}

const QStringList &FormulaSheet::variableNames()
{
    // The order matters: variables() pairs each name with the value at the same position, so a
    // name added, removed or moved here needs the same change there.
    static const QStringList names = {
        QStringLiteral("FormulationID"), QStringLiteral("varPigmCode"), QStringLiteral("varColorCode"),
        QStringLiteral("varColorName"), QStringLiteral("varBrandName"), QStringLiteral("varValidFrom"),
        QStringLiteral("varValidTo"), QStringLiteral("varVechicleType"), QStringLiteral("varPrimaryColor"),
        QStringLiteral("varCountry"), QStringLiteral("varBC"), QStringLiteral("varVariable"),
        QStringLiteral("varChip"), QStringLiteral("varQuality"), QStringLiteral("varLayer"),
        QStringLiteral("varVersion"), QStringLiteral("varComment"), QStringLiteral("varBox"),
        QStringLiteral("varActuality"), QStringLiteral("varActivity"), QStringLiteral("varAdditons"),
        QStringLiteral("varVOC"), QStringLiteral("varPositions"), QStringLiteral("varSumValueLabel"),
        QStringLiteral("varSumValueNumber"), QStringLiteral("varChangedBy"), QStringLiteral("varChangedTime"),
        QStringLiteral("varIsPrivate"),
    };
    return names;
}

QString FormulaSheet::fixed(double value, int decimals) const
{
    return m_formats.formatNumber(value, decimals);
}

QString FormulaSheet::shortest(double value) const
{
    // Writes only the digits the number needs, with the decimal separator of the settings: given a
    // comma, 2.50 becomes "2,5" and 420.0 becomes "420".
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    return text.replace(QLatin1Char('.'), m_formats.decimalSeparator());
}

QString FormulaSheet::title() const
{
    const TReceptura &r = m_input.receptura;
    // An empty variant name and "OSNOVNA" both count as the plain formula. A named variant V gives
    // "Brand Code Name / V Quality"; the plain one leaves two spaces between the colour name and
    // the quality.
    const bool namedVariant = !r.Var_Ime.isEmpty() && r.Var_Ime != QLatin1String("OSNOVNA");
    return r.Zna_Ime + QLatin1Char(' ') + r.Bar_Koda + QLatin1Char(' ') + r.Bar_Ime
        + (namedVariant ? QStringLiteral(" / ") + r.Var_Ime : QStringLiteral(" ")) + QLatin1Char(' ') + r.Kvaliteta_Ime;
}

DatasetContent FormulaSheet::workingTable(const DatasetContent &empty) const
{
    DatasetContent table;
    table.fields = empty.fields;
    const FormulaCalculation calculation(m_formats, m_input.fmtDec, 1);
    const QString naslov = title();
    double runningTotal = 0;
    for (const WeighingLine &line : m_input.lines) {
        // The total adds the unrounded quantities, so rounding in the printed text does not build
        // up from row to row: lines of 1.5 and 2.5 are passed on as 1.5 and 4. Once it is not
        // finite it stays so, and the remaining rows print "*0".
        runningTotal += line.KOLICINA;
        // Keys are in capitals because the field names are raised to capitals for the lookup, so
        // the spelling in the file's fields may differ in case.
        const QHash<QString, QString> values = {
            {QStringLiteral("MIX"), line.IME},
            {QStringLiteral("MIX_KOLICINA"), fixed(line.KOLICINA, m_input.decimals) + QStringLiteral(" g")},
            {QStringLiteral("MIX_SUMARNO"),
             std::isfinite(runningTotal) ? calculation.quantityText(runningTotal) : QStringLiteral("*0")},
            {QStringLiteral("MIX_CENA"), fixed(line.CENA, 2)},
            {QStringLiteral("NASLOV"), naslov},
            {QStringLiteral("GLAVAMIX"), line.IME},
            {QStringLiteral("GLAVAKOL"), QStringLiteral("0")},
            {QStringLiteral("GLAVASUM"), shortest(line.NATEHTANO)},
        };
        QVector<QVariant> row;
        row.reserve(table.fields.size());
        for (const DatasetField &field : table.fields) {
            // A field without an entry above gets an empty text. The cut counts the unit too:
            // "12.50 g" in a field of size 5 becomes "12.50". A size of 0 means no cut.
            QString value = values.value(field.name.toUpper());
            if (field.size > 0)
                value.truncate(field.size); // a long brand or colour name must not stop the printing
            row.append(value);
        }
        table.appendRow(row, RowStatus::Inserted);
    }
    return table;
}

DatasetContent FormulaSheet::groupTable() const
{
    DatasetContent table;
    table.fields = {DatasetField::make(QStringLiteral("mix_skupina"), FieldType::String, 50),
                    DatasetField::make(QStringLiteral("KolLit"), FieldType::Float),
                    DatasetField::make(QStringLiteral("CenaSkupine"), FieldType::Float)};
    for (const MixGroupTotal &group : m_input.groups) {
        // The name is cut to the 50 characters declared for its field above, and the values must
        // follow the order of those fields.
        table.appendRow({group.mix_skupina.left(50), group.KolLit, group.CenaSkupine});
    }
    return table;
}

QList<QPair<QString, QVariant>> FormulaSheet::variables() const
{
    const TReceptura &r = m_input.receptura;
    const QString priceLine = m_input.priceLine.trimmed();
    // Splits the price line at its first colon into label and number: "Cena: 12,50" gives "Cena"
    // and " 12,50", the space after the colon being kept. Without a colon the index is -1, so the
    // label is empty and mid(0) puts the whole line into the number.
    const qsizetype colon = priceLine.indexOf(QLatin1Char(':'));
    const QStringList &n = variableNames();
    // Must match variableNames() position by position; a value left out in the middle would shift
    // all later ones to the wrong names.
    const QList<QVariant> values = {
        r.Recept, r.Pigmkoda, r.Bar_Koda, r.Bar_Ime, r.Zna_Ime, r.Baza_Od, r.Baza_Do, r.Tip_Ime, r.Barva_Osnova_Opis,
        r.Drzava, r.TehtanjeNaslov, r.Var_Ime, QString::number(r.Chip), r.Kvaliteta_Ime, r.Sloj, r.Razlicica,
        r.Komentar_Dravik, r.Boks, m_formats.formatDateTime(r.Aktualnost), QString::number(r.Aktivnost), r.Dopolnilo,
        shortest(roundHalfEven(m_input.voc, 2)), r.Pozicije,
        colon < 0 ? QString() : priceLine.left(colon), priceLine.mid(colon + 1),
        r.Vnesel, m_formats.formatDateTime(r.DTStamp), r.Vrsta,
    };
    QList<QPair<QString, QVariant>> result;
    // The names set the length of the result. value(i) yields an invalid QVariant past the end of
    // the values, so a list that is too short raises no error.
    for (qsizetype i = 0; i < n.size(); ++i)
        result.append({n[i], values.value(i)});
    return result;
}

QList<QPair<QString, QString>> FormulaSheet::namedTexts() const
{
    const TReceptura &r = m_input.receptura;
    // Every unit other than kilograms prints as litres.
    const QString unit = m_input.unit == AmountUnit::Kilograms ? QStringLiteral("kg") : QStringLiteral("l");
    // lblCaptionQty and lblCaptionQty2 share one text key and differ only in their defaults.
    // memPropsComments joins the user's comment and the other one with a slash that stays even
    // when either is empty.
    return {
        {QStringLiteral("edtColorData"), r.Bar_Ime},
        {QStringLiteral("edtPigmkoda"), r.Pigmkoda},
        {QStringLiteral("edtQty"), m_input.amountText + QLatin1Char(' ') + unit},
        {QStringLiteral("lblQty"), withoutAmpersand(GetTextDef(QStringLiteral("Kol"), QStringLiteral("Quantity:")))},
        {QStringLiteral("lblCaptionMix"), GetTextDef(QStringLiteral("MIX"), QStringLiteral("MIX:"))},
        {QStringLiteral("lblCaptionQty"), GetTextDef(QStringLiteral("Kolicina"), QStringLiteral("Quantity:"))},
        {QStringLiteral("lblCaptionQty2"), GetTextDef(QStringLiteral("Kolicina"), QStringLiteral("Quantity (L):"))},
        {QStringLiteral("lblCaptionSum"), GetTextDef(QStringLiteral("Sumarno"), QStringLiteral("Total:"))},
        {QStringLiteral("lblCaptionComments"), GetTextDef(QStringLiteral("Komentar"), QStringLiteral("Comments"))},
        {QStringLiteral("lblActuality"), GetTextDef(QStringLiteral("Actual"), QStringLiteral("Actuality"))},
        {QStringLiteral("lblVersion"), GetTextDef(QStringLiteral("colRazlicica"), QStringLiteral("Version"))},
        {QStringLiteral("lblCountry"), GetTextDef(QStringLiteral("Drzava"), QStringLiteral("Country"))},
        {QStringLiteral("lblCaptionGroup"), GetTextDef(QStringLiteral("MixSkupina"), QStringLiteral("Mix group"))},
        {QStringLiteral("lblCaptionCenalit"), GetTextDef(QStringLiteral("CenaLit"), QStringLiteral("Price (L)"))},
        {QStringLiteral("memPropsComments"), r.Komentar_User + QLatin1Char('/') + r.Komentar_Dravik},
        {QStringLiteral("memDravikComments"), r.Komentar_Dravik},
        {QStringLiteral("memUserComments"), r.Komentar_User},
        {QStringLiteral("memTempComments"), r.OpombeIzpis},
    };
}

// Both tables are bound under fixed names that the templates' data bands must use, and the layout
// texts are set on this report's own layout.
void FormulaSheet::fill(Report &report, const DatasetContent &emptyWorkingTable) const
{
    report.data().setTable(WorkingTableName, workingTable(emptyWorkingTable));
    report.data().setTable(GroupTableName, groupTable());
    for (const auto &[name, value] : variables())
        report.data().setVariable(name, value);
    for (const auto &[name, text] : namedTexts())
        report.layout().setText(name, text);
}

/*
 * Builds the SQL that fills the pick list of a search box, narrowed by criteria set in other
 * boxes. selectionA() and selectionB() choose the statement by box; a builder with several
 * optional criteria adds joins as they are needed, gathers its conditions in a Conditions object
 * and appends them after the last join. Placeholders are positional, so values must be added in
 * the order their question marks appear in the finished text. Each list comes in column SLIST, and
 * a box without a list gets an empty statement.
 */
#include "search/PickListStatements.h"

#include <QRegularExpression>
#include <QStringList>

namespace PickListStatements {

namespace {

// A text value compared with a column: as wide as any typed text, so a long text matches nothing
// instead of overflowing the column's type.
#define TEXT_PARAM "cast(? as varchar(1000))"

// Collects "where" conditions with their values.
class Conditions
{
public:
    // Takes a condition together with its values so that question marks and values stay in step.
    // Callers pass a key directly as `when`, so 0 means the criterion is not set, and both
    // condition and values are dropped.
    void add(bool when, const QString &condition, const QVariantList &values)
    {
        if (!when)
            return;
        m_parts << condition;
        m_values += values;
    }
    // Adds nothing when no condition was collected, so the statement stays valid without a
    // "where". It writes the keyword itself, so it has to be called once, after the last join;
    // values bound by the joins then stay ahead of these.
    void appendTo(BoundStatement &statement) const
    {
        if (!m_parts.isEmpty())
            statement.add(QStringLiteral("where ") + m_parts.join(QStringLiteral(" and ")) + QLatin1Char(' '), m_values);
    }

private:
    QStringList m_parts;
    // One value for each question mark in m_parts, in the same order; a single condition may bring
    // two, as the year does.
    QVariantList m_values;
};

// The same years as the search: both ends included, a missing or zero end open.
void addYearAndCountry(Conditions &where, const TSelectionA &c)
{
    where.add(c.Leto != 0,
              QStringLiteral("coalesce(BI.VELJA_OD, 0) <= ? and coalesce(nullif(BI.VELJA_DO, 0), 9999) >= ?"),
              {c.Leto, c.Leto});
    where.add(!c.Drzava.isEmpty(), QStringLiteral("BI.DRZAVA = " TEXT_PARAM), {c.Drzava});
}

BoundStatement brands(const TSelectionA &c)
{
    // The joins below repeat a brand for every matching colour, hence "distinct".
    BoundStatement s{QStringLiteral("select distinct Z.ZNA_IME as SLIST from ZNAMKE Z "), {}};
    Conditions where;
    const bool needsName = c.Barva_Ime || c.Leto || !c.Drzava.isEmpty();
    // BARVE_IMENA is reached only through BARVE, so a name, year or country needs this join even
    // when no code is set.
    if (needsName || !c.Bar_Koda.isEmpty()) {
        s.add(QStringLiteral("join BARVE B on (B.ZNAMKA = Z.ZNAMKA) "));
        where.add(!c.Bar_Koda.isEmpty(), QStringLiteral("B.BAR_KODA = " TEXT_PARAM), {c.Bar_Koda});
    }
    if (needsName) {
        s.add(QStringLiteral("join BARVE_IMENA BI on (BI.BARVA = B.BARVA) "));
        where.add(c.Barva_Ime, QStringLiteral("BI.BARVA_IME = ?"), {c.Barva_Ime});
        // Reads columns of BI, so BARVE_IMENA must be joined by now. For the year 2005, a row with
        // VELJA_OD 2001 and VELJA_DO 0 passes, since its open end counts as 9999.
        addYearAndCountry(where, c);
    }
    if (c.Tip_Vozila) {
        s.add(QStringLiteral("join TIPI_ZNAMK T on (T.TIP_ZNAMKE = Z.TIP_ZNAMKE) "));
        where.add(true, QStringLiteral("T.TIP_ZNAMKE = ?"), {c.Tip_Vozila});
    }
    if (c.Model)
        s.add(QStringLiteral("join MODELI M on (M.ZNAMKA = Z.ZNAMKA) "));
    where.appendTo(s);
    return s;
}

// Adds the path from a colour name to its basic colour, through VARIANTE to NIANSE, where the key
// stands. The statement must already contain BI, and the conditions must not have been appended
// yet.
void joinBasicColour(BoundStatement &s, Conditions &where, const TSelectionA &c)
{
    if (!c.Barva_Osnovna)
        return;
    s.add(QStringLiteral("join VARIANTE V on (V.BARVA_IME = BI.BARVA_IME) join NIANSE N on (N.NIANSA = V.NIANSA) "));
    where.add(true, QStringLiteral("N.BARVA_OSNOVNA = ?"), {c.Barva_Osnovna});
}

// Lists colour names that begin with the typed text, whatever its case. The key c.Barva_Ime is
// left out on purpose of the list: with it, only the name already chosen would remain.
BoundStatement colourNames(const TSelectionA &c, const QString &typed)
{
    // Firebird removes duplicates before it counts, so these are up to 100 different names.
    BoundStatement s{QStringLiteral("select first 100 distinct BI.BAR_IME as SLIST from BARVE_IMENA BI "), {}};
    Conditions where;
    if (c.Znamka || !c.Bar_Koda.isEmpty() || c.Tip_Vozila || c.Model) {
        s.add(QStringLiteral("join BARVE B on (B.BARVA = BI.BARVA) "));
        // The condition on Z below depends on the same key, so the alias is not used without its
        // join.
        if (c.Tip_Vozila)
            s.add(QStringLiteral("join ZNAMKE Z on (Z.ZNAMKA = B.ZNAMKA) "));
        where.add(c.Znamka, QStringLiteral("B.ZNAMKA = ?"), {c.Znamka});
        where.add(!c.Bar_Koda.isEmpty(), QStringLiteral("B.BAR_KODA = " TEXT_PARAM), {c.Bar_Koda});
        where.add(c.Tip_Vozila, QStringLiteral("Z.TIP_ZNAMKE = ?"), {c.Tip_Vozila});
        if (c.Model) {
            s.add(QStringLiteral("join MODELI_BARVE MB on (MB.BARVA = B.BARVA) "));
            where.add(true, QStringLiteral("MB.MODEL = ?"), {c.Model});
        }
    }
    joinBasicColour(s, where, c);
    where.add(!typed.isEmpty(), QStringLiteral("Upper(BI.BAR_IME) starting with " TEXT_PARAM), {typed.toUpper()});
    addYearAndCountry(where, c);
    where.appendTo(s);
    return s;
}

// Lists the basic colours by their names in one language. The join to the translations holds the
// first question mark, so languageId is bound when the statement is created, ahead of the
// conditions' values.
BoundStatement basicColours(const TSelectionA &c, const QString &languageId)
{
    BoundStatement s{QStringLiteral("select distinct BP.PREVOD as SLIST from BARVE_OSNOVNE BO "
                                    "inner join BARVE_PREVODI BP on BP.BARVA_OSNOVNA = BO.BARVA_OSNOVNA and BP.JEZIK_ISO = ? "),
                     {languageId}};
    Conditions where;
    const bool needsBrand = c.Znamka || c.Tip_Vozila || c.Model;
    const bool needsColour = needsBrand || !c.Bar_Koda.isEmpty();
    TSelectionA others = c;
    // A copy without the basic colour, so that this box does not narrow its own list: when it is
    // the only criterion, no further table is joined.
    others.Barva_Osnovna = 0;
    if (others.anySet())
        s.add(QStringLiteral("inner join NIANSE N on N.BARVA_OSNOVNA = BO.BARVA_OSNOVNA "
                             "inner join VARIANTE V on V.NIANSA = N.NIANSA "
                             "inner join BARVE_IMENA BI on BI.BARVA_IME = V.BARVA_IME "));
    // Hangs on BI, so the criteria behind needsColour must be among those that anySet() tests.
    if (needsColour)
        s.add(QStringLiteral("inner join BARVE B on B.BARVA = BI.BARVA "));
    // With a model, the brand is reached through the model, otherwise through the colour. Either
    // way Z is joined once under the same alias, so the type join and the brand condition below
    // fit both cases.
    if (c.Model)
        s.add(QStringLiteral("inner join MODELI_BARVE MB on MB.BARVA = B.BARVA "
                             "inner join MODELI M on M.MODEL = MB.MODEL "
                             "inner join ZNAMKE Z on Z.ZNAMKA = M.ZNAMKA "));
    else if (needsBrand)
        s.add(QStringLiteral("inner join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA "));
    if (c.Tip_Vozila)
        s.add(QStringLiteral("inner join TIPI_ZNAMK TZ on TZ.TIP_ZNAMKE = Z.TIP_ZNAMKE "));
    where.add(c.Tip_Vozila, QStringLiteral("TZ.TIP_ZNAMKE = ?"), {c.Tip_Vozila});
    where.add(c.Model, QStringLiteral("M.MODEL = ?"), {c.Model});
    where.add(c.Znamka, QStringLiteral("Z.ZNAMKA = ?"), {c.Znamka});
    where.add(!c.Bar_Koda.isEmpty(), QStringLiteral("B.BAR_KODA = " TEXT_PARAM), {c.Bar_Koda});
    where.add(c.Barva_Ime, QStringLiteral("BI.BARVA_IME = ?"), {c.Barva_Ime});
    addYearAndCountry(where, c);
    where.appendTo(s);
    return s;
}

// Lists colour codes that begin with the typed text, whatever its case. As with the names, the
// box's own criterion, c.Bar_Koda, is not applied.
BoundStatement colourCodes(const TSelectionA &c, const QString &typed)
{
    BoundStatement s{QStringLiteral("select first 100 B.BAR_KODA as SLIST from BARVE B "), {}};
    Conditions where;
    if (c.Barva_Ime || c.Leto || !c.Drzava.isEmpty() || c.Barva_Osnovna) {
        // Repeats a code for each of its names; the grouping at the end folds them together again.
        s.add(QStringLiteral("join BARVE_IMENA BI on (BI.BARVA = B.BARVA) "));
        where.add(c.Barva_Ime, QStringLiteral("BI.BARVA_IME = ?"), {c.Barva_Ime});
        addYearAndCountry(where, c);
        joinBasicColour(s, where, c);
    }
    // The type condition below needs Z as well. The model is matched through its brand here, not
    // through MODELI_BARVE, so codes of the whole brand remain.
    if (c.Model || c.Tip_Vozila) {
        s.add(QStringLiteral("join ZNAMKE Z on (Z.ZNAMKA = B.ZNAMKA) "));
        if (c.Model) {
            s.add(QStringLiteral("join MODELI M on (M.ZNAMKA = Z.ZNAMKA) "));
            where.add(true, QStringLiteral("M.MODEL = ?"), {c.Model});
        }
    }
    where.add(c.Znamka, QStringLiteral("B.ZNAMKA = ?"), {c.Znamka});
    where.add(c.Tip_Vozila, QStringLiteral("Z.TIP_ZNAMKE = ?"), {c.Tip_Vozila});
    where.add(!typed.isEmpty(), QStringLiteral("Upper(B.BAR_KODA) starting with " TEXT_PARAM), {typed.toUpper()});
    where.appendTo(s);
    // Grouped rather than distinct: with the brand fixed, the engine walks the brand's codes in the
    // (ZNAMKA, BAR_KODA) index and stops at the hundredth instead of sorting every code of the brand.
    s.add(c.Znamka ? QStringLiteral(" group by B.ZNAMKA, B.BAR_KODA order by B.ZNAMKA, B.BAR_KODA")
                   : QStringLiteral(" group by B.BAR_KODA order by B.BAR_KODA"));
    return s;
}

// Only the brand narrows this list. The language is bound before the brand because the join
// precedes the "where", and a type without a translation in that language does not appear.
BoundStatement vehicleTypes(const TSelectionA &c, const QString &languageId)
{
    BoundStatement s{QStringLiteral("select distinct TP.PREVOD as SLIST from TIPI_ZNAMK TZ "
                                    "join TIPI_PREVODI TP on TP.TIP_ZNAMKE = TZ.TIP_ZNAMKE and TP.JEZIK_ISO = ? "),
                     {languageId}};
    if (c.Znamka)
        s.add(QStringLiteral("join ZNAMKE Z on (Z.TIP_ZNAMKE = TZ.TIP_ZNAMKE) where Z.ZNAMKA = ? "), {c.Znamka});
    return s;
}

} // namespace

// typedText affects only the lists of names and codes, languageId only the two translated lists.
BoundStatement selectionA(TFieldsA box, const TSelectionA &c, const QString &typedText, const QString &languageId)
{
    switch (box) {
    case TFieldsA::flZnamka:
        return brands(c);
    case TFieldsA::flBarva_Ime:
        return colourNames(c, typedText);
    case TFieldsA::flBarva_Osnovna:
        return basicColours(c, languageId);
    case TFieldsA::flBarva_Koda:
        return colourCodes(c, typedText);
    case TFieldsA::flTip_Vozila:
        return vehicleTypes(c, languageId);
    case TFieldsA::flModel: {
        BoundStatement s{QStringLiteral("select distinct M.MODEL_IME as SLIST from MODELI M "), {}};
        if (c.Znamka)
            s.add(QStringLiteral("where M.ZNAMKA = ? "), {c.Znamka});
        return s;
    }
    case TFieldsA::flLeto:
        // Criteria that are not set are passed too, as 0 or empty text, because the number of
        // arguments is fixed.
        return {QStringLiteral("select LETO as SLIST from SELECTLETO(?, ?, ?) order by LETO desc "),
                {c.Znamka, c.Bar_Koda, c.Model}};
    case TFieldsA::flDrzava:
        return {QStringLiteral("select SLIST from LODRZAVE(?) "), {c.Znamka}};
    case TFieldsA::flNone:
        break;
    }
    return {};
}

// Boxes and position codes are listed as stored, so in a coded database the caller still has to
// decode them. Chips are already decoded by the statement and must not be decoded again.
BoundStatement selectionB(TFieldsB box, const TSelectionB &c, const QString &typedText, const CodedCriteria &coding)
{
    switch (box) {
    case TFieldsB::flBox:
        return {QStringLiteral("select first 100 distinct B.OPIS as SLIST from BOKSI B "), {}};
    case TFieldsB::flPigmkoda: {
        BoundStatement s{QStringLiteral("select first 100 distinct P.OPIS as SLIST from POZICIJE P "), {}};
        Conditions where;
        const QString typed = typedText.toUpper();
        // The coded prefix is bound first and the plain text second, as their question marks
        // stand. The second half can match only when a single character was typed, because the
        // stored code it looks at is shorter than two.
        if (coding.active())
            // Stored codes of two or more characters begin with the coded prefix; one character is stored plain.
            where.add(!typed.isEmpty(), QStringLiteral("(Upper(P.OPIS) starting with " TEXT_PARAM " or (char_length(P.OPIS) < 2 "
                                                       "and Upper(P.OPIS) starting with " TEXT_PARAM "))"),
                      {coding.storedPrefix(typed), typed});
        else
            where.add(!typed.isEmpty(), QStringLiteral("Upper(P.OPIS) starting with " TEXT_PARAM), {typed});
        where.add(c.Box, QStringLiteral("P.BOKS = ?"), {c.Box});
        where.appendTo(s);
        return s;
    }
    case TFieldsB::flRecept: {
        bool isNumber = false;
        // Typing 120 lists formula numbers from 120 upwards; text that is no number leaves the
        // list unfiltered.
        const int from = typedText.trimmed().toInt(&isNumber);
        BoundStatement s{QStringLiteral("select first 100 distinct R.RECEPT as SLIST from RECEPTI R "), {}};
        if (isNumber)
            s.add(QStringLiteral("where R.RECEPT >= ? "), {from});
        return s;
    }
    case TFieldsB::flChip: {
        // In a coded database this is a whole "case" expression. arg() puts it in place of both %1
        // markers below, while '%u' is no marker and reaches IntToStr unchanged.
        const QString chip = coding.plainChipSql(QStringLiteral("N.CHIP"));
        // With text, the comparison runs character by character: typing 12 keeps 12, 13 and 2 but
        // not 100.
        if (typedText.isEmpty())
            return {QStringLiteral("select first 100 distinct %1 as SLIST from NIANSE N ").arg(chip), {}};
        // Chip numbers compare as text.
        return {QStringLiteral("select first 100 distinct IntToStr(%1, '%u') as SLIST from NIANSE N "
                               "where (IntToStr(%1, '%u') >= " TEXT_PARAM ") order by N.CHIP ").arg(chip),
                {typedText}};
    }
    case TFieldsB::flEmpty:
        break;
    }
    return {};
}

// Removes one dangling AND, OR or WHERE and leaves exactly one blank at the end, so that another
// clause can follow. "select X from Y where" becomes "select X from Y ", but of "WHERE and" at the
// end only the "and" goes.
QString trimStatementEnd(const QString &sql)
{
    // The blank required before the keyword keeps a name such as COLOR whole.
    static const QRegularExpression tail(QStringLiteral("\\s+(AND|OR|WHERE)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString trimmed = sql;
    trimmed.remove(tail);
    return trimmed.trimmed() + QLatin1Char(' ');
}

} // namespace PickListStatements

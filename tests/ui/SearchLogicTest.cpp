/*
 * Checks the rules behind the search screen by calling them directly, without opening a database
 * or a window. The pick list and colour search tests build a statement and inspect its SQL text
 * and bound values. The PickListRules tests set flags and make calls in a fixed order, since the
 * answers depend on state left by earlier calls. The rest feed boundary values to the cell
 * colouring, the formula header and the number formatting, and compare the exact results.
 */
#include "core/context/FormatSettings.h"
#include "formula/FormulaCalculation.h"
#include "formula/TReceptura.h"
#include "search/CellDrawRules.h"
#include "search/ColourSearchStatement.h"
#include "search/PickListRules.h"
#include "search/PickListStatements.h"

#include <gtest/gtest.h>

TEST(PickListStatements, TypedTextAndKeysTravelAsValuesNeverAsText)
{
    TSelectionA criteria;
    criteria.Znamka = 7;
    criteria.Leto = 2010;
    // The quote would end a string literal if this text were pasted into the SQL. It has to turn
    // up in the parameters instead, in upper case, which is why the search for "drop" ignores
    // case.
    const QString hostile = QStringLiteral("ly'; drop table BARVE --");
    const BoundStatement s = PickListStatements::selectionA(TFieldsA::flBarva_Koda, criteria, hostile, QStringLiteral("slv"));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("drop"), Qt::CaseInsensitive));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("2010")));
    // One placeholder for each value: a criterion that adds a condition must add its parameter
    // too.
    EXPECT_EQ(s.sql.count(QLatin1Char('?')), s.params.size());
    EXPECT_TRUE(s.params.contains(hostile.toUpper()));
    EXPECT_TRUE(s.params.contains(7));
}

// Every list takes a year as the search does: both ends included, a missing or zero end open.
TEST(PickListStatements, YearIsInclusiveAndOpenEndedInEveryList)
{
    TSelectionA criteria;
    criteria.Leto = 2010;
    const QString lang = QStringLiteral("slv");
    for (TFieldsA field : {TFieldsA::flZnamka, TFieldsA::flBarva_Ime, TFieldsA::flBarva_Osnovna, TFieldsA::flBarva_Koda}) {
        const QString sql = PickListStatements::selectionA(field, criteria, {}, lang).sql;
        // The year is bound twice. A VELJA_DO of 0 becomes null through nullif and then 9999, so
        // 2010 passes; a null VELJA_OD becomes 0 and passes as well.
        EXPECT_TRUE(sql.contains(QStringLiteral("coalesce(BI.VELJA_OD, 0) <= ? and coalesce(nullif(BI.VELJA_DO, 0), 9999) >= ?")))
            << int(field) << ": " << sql.toStdString();
    }
}

TEST(PickListStatements, BasicColourListJoinsOnlyWhatItsCriteriaNeed)
{
    TSelectionA none;
    const BoundStatement bare = PickListStatements::selectionA(TFieldsA::flBarva_Osnovna, none, {}, QStringLiteral("slv"));
    EXPECT_FALSE(bare.sql.contains(QStringLiteral("NIANSE")));
    TSelectionA byType;
    byType.Tip_Vozila = 3;
    const BoundStatement typed = PickListStatements::selectionA(TFieldsA::flBarva_Osnovna, byType, {}, QStringLiteral("slv"));
    // "BARVE B" carries its alias because plain "BARVE" would also be found inside "BARVE_IMENA".
    for (const char *table : {"NIANSE", "VARIANTE", "BARVE_IMENA", "BARVE B", "ZNAMKE", "TIPI_ZNAMK"})
        EXPECT_TRUE(typed.sql.contains(QLatin1String(table))) << table;
    EXPECT_FALSE(typed.sql.contains(QStringLiteral("MODELI")));
}

TEST(PickListStatements, TrailingConnectivesAreTrimmed)
{
    // Whatever is cut off, the result ends in exactly one space, so more SQL can be appended
    // directly. ANDREJ shows that letters of a connective inside a name are left alone.
    const struct { const char *in; const char *out; } cases[] = {
        {"select 1 from X where ", "select 1 from X "},
        {"select 1 from X where A = 1 AND", "select 1 from X where A = 1 "},
        {"select 1 from X where A = 1 or  ", "select 1 from X where A = 1 "},
        {"select 1 from ANDREJ", "select 1 from ANDREJ "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PickListStatements::trimStatementEnd(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

TEST(PickListRules, RefillFollowsFocusModificationBuildFlagAndForce)
{
    // The first flag of the entry is required, and then either of the other two is enough: {true,
    // false, true} refills, {false, true, true} does not. bPrvic and bInitFinalized are set first
    // to get past the start-up behaviour that the next test covers.
    PickListRules rules;
    rules.bPrvic = false;
    rules.bInitFinalized = true;
    EXPECT_TRUE(rules.NeedsComboRefresh(SearchBox::Koda, {true, false, true}));
    EXPECT_FALSE(rules.NeedsComboRefresh(SearchBox::Koda, {true, false, false}));
    EXPECT_TRUE(rules.NeedsComboRefresh(SearchBox::Koda, {true, true, false}));
    EXPECT_FALSE(rules.NeedsComboRefresh(SearchBox::Koda, {false, true, true}));
    // Blocks a refill of Koda even with all three flags set.
    rules.bSelAError = true;
    EXPECT_FALSE(rules.NeedsComboRefresh(SearchBox::Koda, {true, true, true}));
    EXPECT_TRUE(rules.NeedsComboRefresh(SearchBox::Box, {true, true, true})); // the other group builds freely
    // The force flag is enough on its own: no flag of the entry is set, and bSelAError is still
    // true.
    rules.bForceLeto = true;
    EXPECT_TRUE(rules.NeedsComboRefresh(SearchBox::Leto, {false, false, false}));
}

TEST(PickListRules, BrandRefillsBeforeActivationThenSkipsItsFirstOrdinaryEntry)
{
    PickListRules rules;
    EXPECT_TRUE(rules.NeedsComboRefresh(SearchBox::Znamka, {false, false, false}));
    rules.bPrvic = false;
    // The question itself changes the state: this call answers false and sets bInitFinalized, so
    // the identical call two lines on answers true. Asking once more than needed would therefore
    // use up the skip.
    EXPECT_FALSE(rules.NeedsComboRefresh(SearchBox::Znamka, {true, false, true}));
    EXPECT_TRUE(rules.bInitFinalized);
    EXPECT_TRUE(rules.NeedsComboRefresh(SearchBox::Znamka, {true, false, true}));
}

TEST(PickListRules, EnteringMovesTheForceFlags)
{
    // The second argument decides whether other lists are forced. Entering Leto with true forces
    // Znamke and Drzave; entering Znamka clears its own flag and forces Tipi only when the
    // argument is true.
    PickListRules rules;
    rules.afterEnter(SearchBox::Leto, true);
    EXPECT_TRUE(rules.bForceZnamke);
    EXPECT_TRUE(rules.bForceDrzave);
    rules.afterEnter(SearchBox::Znamka, false);
    EXPECT_FALSE(rules.bForceZnamke);
    EXPECT_FALSE(rules.bForceTipi);
    rules.afterEnter(SearchBox::Znamka, true);
    EXPECT_TRUE(rules.bForceTipi);
}

TEST(ColourSearchStatement, MissingCriteriaAreRefused)
{
    // An empty input and a name of blanks both give no statement, so a caller must test the result
    // before using it.
    ColourSearchInput input;
    EXPECT_FALSE(ColourSearchStatement::build(stSelectionA, input));
    input.colourNameText = QStringLiteral("  ");
    EXPECT_FALSE(ColourSearchStatement::build(stSelectionA, input));
    input.colourNameText = QStringLiteral("TORN*"); // no key, yet the text alone is a criterion
    const auto byName = ColourSearchStatement::build(stSelectionA, input);
    ASSERT_TRUE(byName);
    EXPECT_TRUE(byName->params.contains(QStringLiteral("TORN*")));
    // The name text that satisfied stSelectionA does not count as a criterion here.
    EXPECT_FALSE(ColourSearchStatement::build(stSelectionB, input));
    input.fullSearchFields[0] = input.fullSearchFields[1] = input.fullSearchFields[2] = false;
    EXPECT_FALSE(ColourSearchStatement::build(stFullSearch, input));
    input.fullSearchFields[1] = true;
    // The three field switches travel as one string with a digit for each, in order: only the
    // second one on gives "010".
    EXPECT_EQ(ColourSearchStatement::build(stFullSearch, input)->params.value(1).toString(), QStringLiteral("010"));
}

TEST(CellDrawRules, RgbColourPaintsTheCompositeColumn)
{
    // Null and empty differ: null gives no colour at all, while an empty string gives white. Text
    // that is no colour ends up black.
    EXPECT_FALSE(CellDrawRules::rgbBackground(QVariant()).has_value());
    EXPECT_EQ(*CellDrawRules::rgbBackground(QStringLiteral("")), QColor(Qt::white));
    EXPECT_EQ(*CellDrawRules::rgbBackground(QStringLiteral("255,0,0")), QColor(255, 0, 0));
    EXPECT_EQ(*CellDrawRules::rgbBackground(QStringLiteral("abc")), QColor(0, 0, 0));
}

TEST(CellDrawRules, FormulasYoungerThanAYearAreRecent)
{
    // The limit is counted in days, not by the calendar: 365 days before 1 June 2024 is 2 June
    // 2023, less than a calendar year back, and already too old.
    const QDate today(2024, 6, 1);
    EXPECT_TRUE(CellDrawRules::isRecent(QDateTime(today.addDays(-364), QTime(12, 0)), today));
    EXPECT_FALSE(CellDrawRules::isRecent(QDateTime(today.addDays(-365), QTime(12, 0)), today));
    EXPECT_FALSE(CellDrawRules::isRecent(QStringLiteral("not a date"), today));
}

TEST(TReceptura, HeaderLeavesOutWhatIsEmpty)
{
    // Parts are joined with "/ ", except that Var_Ime follows Bar_Ime after a comma. An empty part
    // takes its separator with it, also at the front.
    TReceptura r;
    r.Zna_Ime = QStringLiteral("AUDI");
    r.Bar_Koda = QStringLiteral("LY7W");
    r.Bar_Ime = QStringLiteral("TORNADOROT");
    r.Var_Ime = QStringLiteral("1");
    r.Kvaliteta_Ime = QStringLiteral("2K");
    r.Sloj = QStringLiteral("Osnova");
    r.Pozicije = QStringLiteral("12A");
    EXPECT_EQ(r.headerText(), QStringLiteral("AUDI/ LY7W/ TORNADOROT, 1/ 2K/ Osnova/ 12A"));
    r.Var_Ime.clear();
    r.Sloj.clear();
    r.Zna_Ime.clear();
    EXPECT_EQ(r.headerText(), QStringLiteral("LY7W/ TORNADOROT/ 2K/ 12A"));
}

TEST(FormulaCalculation, NumbersUseTheLocaleSeparatorsAndFormat)
{
    // The decimal separator also settles the thousands separator: a comma brings points between
    // the thousands and a point brings commas.
    const FormatSettings comma(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));
    const FormatSettings point(QLatin1Char('.'), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));
    // The price has two decimals although the mask asks for one.
    EXPECT_EQ(FormulaCalculation(comma, QStringLiteral("####0.0"), 1).priceText(QStringLiteral("Cena"), 1234.5),
              QStringLiteral("Cena 1.234,50 /L"));
    EXPECT_EQ(FormulaCalculation(point, QStringLiteral("####0.0"), 1).vocText(1234567.25), QStringLiteral("VOC: 1,234,567.2 g/L"));
    // 0.25 and 0.75 are exact in binary, so both are true ties at one decimal. They go to the even
    // digit, 0.2 and 0.8; rounding half up would give 0.3 for the first.
    EXPECT_EQ(FormulaCalculation(point, QStringLiteral("####0.0"), 1).quantityText(0.25), QStringLiteral("0.2"));
    EXPECT_EQ(FormulaCalculation(point, QStringLiteral("####0.0"), 1).quantityText(0.75), QStringLiteral("0.8"));
    // A text that is no number mask still gives a usable answer, 3.
    EXPECT_EQ(FormulaCalculation(point, QStringLiteral("anything"), 1).Decimalk(), 3);
    EXPECT_TRUE(FormulaCalculation::linesStatement(0).endsWith(QStringLiteral("ORDER BY MR.KOLICINA")));
    EXPECT_TRUE(FormulaCalculation::linesStatement(1).endsWith(QStringLiteral("DESC")));
}

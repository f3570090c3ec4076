/*
 * Checks how FormulaSheet turns a weighed formula into the data a report prints: a working table
 * with one row per line, a list of named variables and a table of mix groups. Most tests start
 * from the demo formula, change the parts they need and compare the results field by field, with
 * no template or printer involved. The last one starts a step earlier and takes its input from a
 * WeighingSession. The fixture supplies the formats and the empty working table that
 * workingTable() fills.
 */
#include "DemoFormula.h"
#include "weighing/RecordingPrompts.h"

#include "core/context/AppContext.h"
#include "dataset/DatasetFile.h"
#include "reports/FormulaSheet.h"
#include "weighing/NoMixStock.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class FormulaSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppContext::instance().formats = FormatSettings(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));
        // Gives the fields of the working table without hand-written copies of them. It is read
        // anew for each test, because gtest makes a new fixture object every time.
        emptyTable = DatasetFile::read(QDir(qEnvironmentVariable("PIGMORA_DEMO_DIR")).filePath(QStringLiteral("Delovna.xml")));
    }

    // Looks the column up by field name, so the tests do not depend on column order. An unknown
    // field records a failure, since the empty text returned would otherwise satisfy the checks
    // that expect an empty field.
    static QString value(const DatasetContent &table, int row, const QString &field)
    {
        for (int i = 0; i < table.fields.size(); ++i)
            if (table.fields[i].name == field)
                return table.value(row, i).toString();
        ADD_FAILURE() << "no field " << field.toStdString();
        return {};
    }

    // Takes the first entry with this name. A missing one is recorded as a failure by name,
    // because the invalid QVariant returned would not say why a comparison went wrong.
    static QVariant variable(const FormulaSheet &sheet, const QString &name)
    {
        for (const auto &[variableName, value] : sheet.variables())
            if (variableName == name)
                return value;
        ADD_FAILURE() << "no variable " << name.toStdString();
        return {};
    }

    DatasetContent emptyTable;
};

TEST_F(FormulaSheetTest, WorkingTableHasOneRowPerLineWithTheWeighingsFigures)
{
    const FormulaSheetInput input = DemoFormula::input();
    const DatasetContent table = FormulaSheet(input, AppContext::instance().formats).workingTable(emptyTable);
    ASSERT_EQ(table.rowCount(), int(input.lines.size()));
    ASSERT_EQ(table.fields.size(), emptyTable.fields.size());

    // Written out instead of summed here, so the sheet's own adding is checked against fixed
    // figures: 412,4 after the first line and 613,6 after the second. There are eight of them, and
    // a demo formula with more lines would index past the end.
    const QStringList runningTotals = {QStringLiteral("412,4"), QStringLiteral("613,6"), QStringLiteral("733,6"),
                                       QStringLiteral("822,2"), QStringLiteral("883,5"), QStringLiteral("923,6"),
                                       QStringLiteral("946,3"), QStringLiteral("949,4")};
    for (int row = 0; row < input.lines.size(); ++row) {
        SCOPED_TRACE(row);
        const WeighingLine &line = input.lines[row];
        EXPECT_EQ(value(table, row, QStringLiteral("MIX")), line.IME);
        EXPECT_EQ(value(table, row, QStringLiteral("GLAVAMIX")), line.IME);
        // The quantity carries its unit after the number, while the running total and the price
        // are bare numbers with one and two decimals.
        EXPECT_EQ(value(table, row, QStringLiteral("MIX_KOLICINA")), QString::number(line.KOLICINA, 'f', 1).replace('.', ',') + " g");
        EXPECT_EQ(value(table, row, QStringLiteral("MIX_SUMARNO")), runningTotals[row]);
        EXPECT_EQ(value(table, row, QStringLiteral("MIX_CENA")), QString::number(line.CENA, 'f', 2).replace('.', ','));
        EXPECT_EQ(value(table, row, QStringLiteral("GLAVAKOL")), QStringLiteral("0"));
        // A null and an empty QString compare equal, so either passes.
        for (const char *empty : {"MIX_TEHTANO", "MIX_ZALOGA", "MIX_MINZALOGA", "ENOTA", "GLAVATEHT"})
            EXPECT_EQ(value(table, row, QLatin1String(empty)), QString()) << empty;
        // The variant stands after a slash, the other parts are joined by blanks, and the same
        // title is repeated in each row.
        EXPECT_EQ(value(table, row, QStringLiteral("NASLOV")), QStringLiteral("Škoda 9P9P Zelena O'Hara / Temnejša Bazni premaž"));
    }
    // GLAVASUM is not the running total: the first row has 412,5 beside 412,4 in MIX_SUMARNO, and
    // the second row has a plain "0".
    EXPECT_EQ(value(table, 0, QStringLiteral("GLAVASUM")), QStringLiteral("412,5"));
    EXPECT_EQ(value(table, 1, QStringLiteral("GLAVASUM")), QStringLiteral("0"));
}

TEST_F(FormulaSheetTest, TitleLeavesOutTheBaseVariantAndLongTextsAreCutToTheirFields)
{
    struct Case
    {
        const char *variant;
        QString brand;
        QString mix;
        QString naslov;
        QString mixValue;
    };
    const QString longBrand(100, QLatin1Char('B'));
    // An empty variant and OSNOVNA both drop the slash and the variant but leave two blanks where
    // they stood. In the last case the brand of 100 letters is cut to the 80 of NASLOV, which
    // leaves no room for the rest of the title, and the mix name is cut to the 10 of MIX.
    const Case cases[] = {
        {"OSNOVNA", QStringLiteral("Fiat"), QStringLiteral("MX-1"), QStringLiteral("Fiat 9P9P Zelena O'Hara  Bazni premaž"), QStringLiteral("MX-1")},
        {"", QStringLiteral("Fiat"), QStringLiteral("MX-1"), QStringLiteral("Fiat 9P9P Zelena O'Hara  Bazni premaž"), QStringLiteral("MX-1")},
        {"Svetlejša", QStringLiteral("Fiat"), QStringLiteral("MX-1"), QStringLiteral("Fiat 9P9P Zelena O'Hara / Svetlejša Bazni premaž"), QStringLiteral("MX-1")},
        {"", longBrand, QStringLiteral("MIX-NAME-TOO-LONG"), longBrand.left(80), QStringLiteral("MIX-NAME-T")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant);
        FormulaSheetInput input = DemoFormula::input();
        input.receptura.Var_Ime = QString::fromUtf8(c.variant);
        input.receptura.Zna_Ime = c.brand;
        input.lines[0].IME = c.mix;
        const DatasetContent table = FormulaSheet(input, AppContext::instance().formats).workingTable(emptyTable);
        EXPECT_EQ(value(table, 0, QStringLiteral("NASLOV")), c.naslov);
        EXPECT_EQ(value(table, 0, QStringLiteral("MIX")), c.mixValue);
        // GLAVAMIX is wider than MIX: the 17 characters of MIX-NAME-TOO-LONG fit into its 20 and
        // stay whole.
        EXPECT_EQ(value(table, 0, QStringLiteral("GLAVAMIX")), c.mix.left(20));
    }
}

TEST_F(FormulaSheetTest, VariablesKeepTheirNamesAndTakeValuesAsTheyStand)
{
    const FormulaSheetInput input = DemoFormula::input();
    const FormulaSheet sheet(input, AppContext::instance().formats);
    QStringList names;
    for (const auto &entry : sheet.variables())
        names.append(entry.first);
    // QStringList compares in order, so this fixes the sequence of the variables as well as their
    // names.
    EXPECT_EQ(names, FormulaSheet::variableNames());
    // A rename made in both variableNames() and variables() would pass the comparison above, so
    // some names are also spelled out here, letter for letter.
    for (const char *name : {"varVechicleType", "varAdditons", "varBC", "varIsPrivate", "FormulationID"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;

    // FormulationID, varVersion and varIsPrivate are numbers; the others are ready texts, even the
    // "1" of varActivity. varSumValueNumber keeps its leading blank.
    const QList<QPair<const char *, QVariant>> expected = {
        {"FormulationID", 4711},
        {"varColorName", QStringLiteral("Zelena O'Hara")},
        {"varBrandName", QStringLiteral("Škoda")},
        {"varChip", QStringLiteral("318")},
        {"varVersion", 3},
        {"varComment", QStringLiteral("Pred uporabo dobro premešaj.")},
        {"varActuality", QStringLiteral("05.03.2024 08:30")},
        {"varActivity", QStringLiteral("1")},
        {"varVOC", QStringLiteral("412,46")},
        {"varSumValueLabel", QStringLiteral("Cena")},
        {"varSumValueNumber", QStringLiteral(" 41,90")},
        {"varChangedTime", QStringLiteral("06.03.2024 14:00")},
        {"varIsPrivate", 0},
    };
    for (const auto &[name, value] : expected)
        EXPECT_EQ(variable(sheet, QLatin1String(name)), value) << name;
}

TEST_F(FormulaSheetTest, PriceLineWithoutColonGivesAllToTheNumber)
{
    FormulaSheetInput input = DemoFormula::input();
    // With no colon to split at, the label stays empty and the number takes the whole text,
    // trimmed of the blanks at both ends.
    input.priceLine = QStringLiteral("  Cena 41,90 ");
    const FormulaSheet sheet(input, AppContext::instance().formats);
    EXPECT_EQ(variable(sheet, QStringLiteral("varSumValueLabel")), QString());
    EXPECT_EQ(variable(sheet, QStringLiteral("varSumValueNumber")), QStringLiteral("Cena 41,90"));
}

TEST_F(FormulaSheetTest, MixGroupsBecomeTheGroupTable)
{
    const FormulaSheetInput input = DemoFormula::input();
    const DatasetContent table = FormulaSheet(input, AppContext::instance().formats).groupTable();
    ASSERT_EQ(table.rowCount(), int(input.groups.size()));
    // Row 1 is the second group. Its figures are compared as doubles, because the table holds
    // numbers and not formatted texts.
    EXPECT_EQ(table.rowValues(1), (QVector<QVariant>{QStringLiteral("Pigmenti"), 0.226, 14.1}));
}

} // namespace

namespace {

TEST_F(FormulaSheetTest, InputTakesTheWeighingAsItStands)
{
    WeighingSettings settings;
    // Two decimals, against one in the demo formula's table, so the last check can tell that the
    // session's format got through.
    settings.fmtDec = QStringLiteral("####0.00");
    NoMixStock stock;
    RecordingPrompts prompts;
    WeighingSession session(settings, MixCatalog(), stock, prompts);
    TReceptura receptura = DemoFormula::input().receptura;
    session.setReceptura(receptura);
    // The recipe comes to 0.75 + 0.25 = 1 kg, so the amount set below is also the factor by which
    // each line grows.
    for (const auto &[name, kilograms] : {std::pair{"MX-100", 0.75}, std::pair{"ŠKRLAT", 0.25}}) {
        TMixLine line;
        line.Ime = QString::fromUtf8(name);
        // fromUtf8 is needed for the Š, which Latin-1 does not have.
        line.Kolicina = kilograms;
        line.Gostota = 1;
        session.MixWrite(line);
    }
    session.setUnit(AmountUnit::Kilograms);
    // Asks for 2 kg of a 1 kg recipe, so each line doubles: 0.75 kg becomes 1.5 kg, which the
    // input holds in grams as 1500.
    session.setKolicina(2);

    const FormulaSheetInput input = FormulaSheetInput::fromSession(session);
    EXPECT_EQ(input.receptura.Bar_Ime, receptura.Bar_Ime);
    ASSERT_EQ(input.lines.size(), 2);
    EXPECT_EQ(input.lines[1].IME, QStringLiteral("ŠKRLAT"));
    EXPECT_DOUBLE_EQ(input.lines[0].KOLICINA, 1500);
    EXPECT_EQ(input.decimals, session.nDecimalk());
    EXPECT_EQ(input.fmtDec, QStringLiteral("####0.00"));
    EXPECT_EQ(input.amountText, QStringLiteral("2,000"));
    EXPECT_EQ(input.unit, AmountUnit::Kilograms);
    // The lines were written without a price, so the total is zero.
    EXPECT_EQ(input.priceLine, QStringLiteral("Cena 0,00"));

    const DatasetContent table = FormulaSheet(input, AppContext::instance().formats).workingTable(emptyTable);
    // 1500 g and 500 g add up to 2000 in the second row, written with the two decimals of
    // "####0.00".
    EXPECT_EQ(value(table, 1, QStringLiteral("MIX_SUMARNO")), QStringLiteral("2000,00"));
}

} // namespace

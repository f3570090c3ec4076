/*
 * Checks how own formulas are reshaped for their users. Saved lines go through `OwnFormulaStore`
 * and are joined with `MixFacts` by mix name; the weighed list is parsed from text into lines;
 * header rows pass through `OwnFormulaSearch` into the column layout the caller names.
 * `CommaFormats` fixes the decimal comma and the date format that the parsing and the search
 * results use.
 */
#include "OwnDataFixtures.h"

#include "core/context/FormatSettings.h"
#include "core/error/AppError.h"
#include "dataset/RecordSet.h"
#include "local/OwnDataFolder.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaLines.h"
#include "local/OwnFormulaSearch.h"
#include "local/OwnFormulaStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace OwnDataFixtures;

namespace {

const FormatSettings CommaFormats(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));

// The formula view and the weighing take an own formula's lines by quantity, each with its mix's
// facts found by name; a mix the database renamed keeps its line, without facts.
TEST(OwnFormulaLinesTest, AnOwnFormulaComesWithItsMixesByNameInQuantityOrder)
{
    QTemporaryDir dir;
    // Formula 1 has 40, 10 and 60 in file order, so neither sort direction matches the order as
    // stored.
    writeFormulas(dir.path(), {{1, "RED"}, {2, "BLUE"}},
                  {{0, 1, "2K 101", 40}, {1, 1, "GONE", 10}, {2, 1, "2K 102", 60}, {3, 2, "2K 101", 5}});
    OwnFormulaStore store{OwnDataFolder(dir.path())};
    const MixFacts mixes({{7, "2K 101", 1.2, 420, 30}, {8, "2K 102", 0.8, 300, 50}});

    const LocalFormula largestFirst = OwnFormulaLines::formula(store, mixes, 1, true);
    ASSERT_TRUE(largestFirst.found);
    QStringList order;
    for (const FormulaLine &line : largestFirst.lines)
        order << line.name;
    EXPECT_EQ(order, QStringList({"2K 102", "2K 101", "GONE"}));
    EXPECT_EQ(largestFirst.lines[0].mix, 8);
    EXPECT_DOUBLE_EQ(largestFirst.lines[0].density, 0.8);
    EXPECT_DOUBLE_EQ(largestFirst.lines[0].voc, 300);
    EXPECT_DOUBLE_EQ(largestFirst.lines[0].price, 50);
    EXPECT_DOUBLE_EQ(largestFirst.lines[0].storedQuantity, 60);
    EXPECT_EQ(largestFirst.lines[2].mix, 0) << "a name the database no longer has";
    EXPECT_DOUBLE_EQ(largestFirst.lines[2].density, 0);

    EXPECT_EQ(OwnFormulaLines::formula(store, mixes, 1, false).lines.first().name, "GONE") << "smallest first";
    EXPECT_EQ(OwnFormulaLines::formula(store, mixes, 2, true).lines.size(), 1);
    // No header has number 3, and 0 is no formula either; both report not found.
    EXPECT_FALSE(OwnFormulaLines::formula(store, mixes, 3, true).found);
    EXPECT_FALSE(OwnFormulaLines::formula(store, mixes, 0, true).found);
}

TEST(OwnFormulaLinesTest, TheWeighedListReadsBackInTheLocaleFormat)
{
    // The last separator splits name from quantity, so "A;B;12" gives "A;B" and 12.
    const QVector<OwnFormulaLine> lines =
        OwnFormulaLines::fromWeighing({"2K 101;875,25", "A;B;12", "2K 102;0,5"}, CommaFormats);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].mix, "2K 101");
    EXPECT_DOUBLE_EQ(lines[0].quantity, 875.25);
    EXPECT_EQ(lines[1].mix, "A;B") << "a name may hold the separator";
    EXPECT_DOUBLE_EQ(lines[1].quantity, 12);
    EXPECT_DOUBLE_EQ(lines[2].quantity, 0.5);

    // In turn: no separator, no name, no quantity, a point where the format wants a comma, and no
    // number. Each goes in alone, so each must throw by itself.
    for (const char *bad : {"2K 101", ";12", "2K 101;", "2K 101;12.5", "2K 101;x"})
        EXPECT_THROW(OwnFormulaLines::fromWeighing({bad}, CommaFormats), AppError) << bad;
}

// The own search's rows in the shape of the colour search: key, texts, years as numbers, the date as text.
TEST(OwnFormulaLinesTest, SearchResultsTakeTheColourSearchShape)
{
    QVector<QVariant> header(OwnDataSchema::headerFields().size());
    header[OwnDataSchema::hRecept] = 12;
    header[OwnDataSchema::hZnaIme] = "VW";
    header[OwnDataSchema::hBarKoda] = "LA3X";
    header[OwnDataSchema::hBarIme] = "RED";
    header[OwnDataSchema::hBazaOd] = "2005";
    header[OwnDataSchema::hBazaDo] = "to date";
    header[OwnDataSchema::hAktualnost] = QDateTime(QDate(2024, 3, 9), QTime(8, 15));
    header[OwnDataSchema::hBarvaOsnovnaOpis] = "RDEČA";
    header[OwnDataSchema::hTipIme] = "OSEBNI";
    // Just number and brand differ, so the brand criterion alone decides; "vw" finds "VW" whatever
    // the case, and formula 13 must stay out.
    QVector<QVariant> other = header;
    other[OwnDataSchema::hRecept] = 13;
    other[OwnDataSchema::hZnaIme] = "OPEL";
    RecordSet headers(OwnDataSchema::headerFields());
    headers.assign(table(OwnDataSchema::headerFields(), {header, other}));

    // The result follows this list's order, and `at` looks columns up by name; a name missing here
    // would give index -1.
    const QStringList columns{"BARVA", "BAR_KODA", "BARVA_IME", "BAR_IME", "VELJA_OD", "VELJA_DO", "BOSNOVNA_OPIS",
                              "ZNA_IME", "TIP_IME", "DRZAVA", "calcAktualnost"};
    const auto rows = OwnFormulaSearch::resultRows(headers, {"vw", "", "", "", 0}, columns, CommaFormats);
    ASSERT_EQ(rows.size(), 1);
    const auto at = [&](const char *column) { return rows[0][columns.indexOf(column)]; };
    EXPECT_EQ(at("BARVA").toInt(), 12);
    EXPECT_EQ(at("BAR_KODA").toString(), "LA3X");
    EXPECT_EQ(at("BAR_IME").toString(), "RED");
    EXPECT_EQ(at("VELJA_OD").toInt(), 2005);
    // Header years are texts: "2005" becomes 2005, while "to date" can't be read as a number and
    // becomes 0.
    EXPECT_EQ(at("VELJA_DO").toInt(), 0) << "not a number";
    EXPECT_EQ(at("BOSNOVNA_OPIS").toString(), "RDEČA");
    EXPECT_EQ(at("ZNA_IME").toString(), "VW");
    EXPECT_EQ(at("TIP_IME").toString(), "OSEBNI");
    // Columns that get no value are still present, as nulls, which keeps positions aligned with
    // `columns`.
    EXPECT_TRUE(at("BARVA_IME").isNull());
    EXPECT_TRUE(at("DRZAVA").isNull());
    EXPECT_EQ(at("calcAktualnost").toString(), "09.03.2024 08:15");
    // A selection with no criteria finds nothing instead of everything.
    EXPECT_TRUE(OwnFormulaSearch::resultRows(headers, {}, columns, CommaFormats).isEmpty());
}

} // namespace

/*
 * Tests the history search on tables built in memory, with no files or windows. It covers the
 * steps a search goes through: matching one criterion, combining the criteria into a list of row
 * numbers, and turning a row into the texts shown. The pick lists offered for the criteria are
 * tested last.
 */
#include "HistoryFixtures.h"

#include "core/context/FormatSettings.h"
#include "local/HistorySchema.h"
#include "local/HistorySearch.h"

#include <gtest/gtest.h>

using namespace HistoryFixtures;
using namespace HistorySchema;

namespace {

TEST(HistorySearchTest, CriteriaMatchByTheirStarsWithoutRegardToCase)
{
    // A star in front means anywhere in the text, not at its end: "*MAR" finds "AMARO". A star
    // only at the end means the text starts so, and none means the whole text. A star in the
    // middle stands for nothing: "A*B*" looks for a start of "AB", so "ABC" matches and "A-BC"
    // does not.
    const struct { const char *criterion; const char *value; bool matches; } cases[] = {
        {"*MAR", "AMARO", true}, {"*MAR", "Mary", true}, {"*mar*", "Omara", true},
        {"MAR*", "Mary", true},  {"MAR*", "Amaro", false},
        {"MARY", "mary", true},  {"MARY", "Mary Ann", false}, {"MARY", "AMARY", false},
        {"MA*RY", "MARY", true}, {"A*B*", "ABC", true},  {"A*B*", "A-BC", false},
        {"", "anything", true},  {"*", "", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HistorySearch::criterionMatches(QString::fromUtf8(c.criterion), QString::fromUtf8(c.value)), c.matches)
            << c.criterion << " / " << c.value;
}

TEST(HistorySearchTest, DatesBoundTheRecordsOnBothSidesInclusively)
{
    DatasetContent history = records({{1, "ANA", "GOLF"}, {2, "ANA", "POLO"}, {3, "BOR", "GOLF"}});
    history.setValue(0, zDatum, QDateTime(QDate(2026, 1, 10), QTime()));
    history.setValue(1, zDatum, QDateTime(QDate(2026, 2, 10), QTime()));
    history.setValue(2, zDatum, QDateTime(QDate(2026, 3, 10), QTime()));
    // The fields are name, vehicle, first and last date, and a record must meet all that are
    // filled. An empty selection finds nothing, not everything. The record of 10 February is found
    // with that day as either bound. In the last case "*A" drops BOR, although its GOLF matches
    // "*L*".
    const struct { HistorySelection selection; std::vector<int> rows; } cases[] = {
        {{}, {}},
        {{"ana", "", {}, {}}, {0, 1}},
        {{"", "GOLF", {}, {}}, {0, 2}},
        {{"", "", QDate(2026, 2, 10), {}}, {1, 2}},
        {{"", "", {}, QDate(2026, 2, 10)}, {0, 1}},
        {{"", "", QDate(2026, 2, 1), QDate(2026, 2, 28)}, {1}},
        {{"*A", "*L*", QDate(2026, 1, 1), {}}, {0, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HistorySearch::search(history, c.selection), c.rows) << c.selection.naziv1.toStdString();
}

TEST(HistorySearchTest, AResultRowCarriesTheQuantityWithItsUnitAndTheCustomer)
{
    // 0.2346 has more decimals than are shown and is rounded to "0,235".
    DatasetContent history = records({{4, "ANA", "GOLF", EmLitres, 1.5}, {5, "BOR", "", EmKilograms, 0.2346}});
    history.setValue(0, zNaziv2, QStringLiteral("NOVAK"));
    history.setValue(0, zUlica, QStringLiteral("Cesta 1"));
    history.setValue(0, zPosta, QStringLiteral("1000"));
    history.setValue(0, zPostaIme, QStringLiteral("Ljubljana"));
    history.setValue(0, zDatum, QDateTime(QDate(2026, 5, 4), QTime()));
    const FormatSettings formats(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("hh:mm"));

    const HistorySearch::ResultRow litres = HistorySearch::resultRow(history, 0, formats);
    EXPECT_EQ(litres.recept, 4);
    EXPECT_EQ(litres.kolicina, QStringLiteral("1,500 lit"));
    EXPECT_EQ(litres.naziv, QStringLiteral("ANA NOVAK"));
    EXPECT_EQ(litres.naslov, QStringLiteral("Cesta 1 1000 Ljubljana"));
    EXPECT_EQ(litres.vozilo, QStringLiteral("GOLF"));
    EXPECT_EQ(litres.datum, QStringLiteral("04.05.2026"));
    const HistorySearch::ResultRow kilograms = HistorySearch::resultRow(history, 1, formats);
    EXPECT_EQ(kilograms.kolicina, QStringLiteral("0,235 kg"));
    // The second name is missing here, and no space is left behind the first.
    EXPECT_EQ(kilograms.naziv, QStringLiteral("BOR"));
}

TEST(HistorySearchTest, PickListsHoldEachValueOnceSorted)
{
    // Small and capital letters sort together, so "ana" comes before "Zala"; empty values are left
    // out.
    const DatasetContent history = records({{1, "Zala", "GOLF"}, {2, "ana", ""}, {3, "Zala", "AUDI"}, {4, "", "GOLF"}});
    EXPECT_EQ(HistorySearch::pickList(history, zNaziv1), (QStringList{"ana", "Zala"}));
    EXPECT_EQ(HistorySearch::pickList(history, zVozilo), (QStringList{"AUDI", "GOLF"}));
}

} // namespace

/*
 * Checks, without files or a database, how MixPriceReconciliation merges a price list with a set
 * of database mixes: it yields the prices to change in the database and the list completed with
 * the mixes it lacked.
 */
#include "local/MixPriceReconciliation.h"
#include "local/OwnDataSchema.h"

#include <gtest/gtest.h>

namespace {

DatasetContent priceList(const std::vector<std::pair<QString, QVariant>> &namesAndPrices)
{
    DatasetContent content{OwnDataSchema::mixPriceFields(), {}, {}};
    // Only the name and the price differ between rows. Column 1 is 1.0 throughout and the others
    // are null.
    for (const auto &[name, price] : namesAndPrices)
        content.appendRow({name, 1.0, QVariant(), price, QVariant(), QVariant(), QVariant()});
    return content;
}

TEST(MixPriceReconciliationTest, TheListsPriceWinsAndMissingMixesJoinTheList)
{
    const std::vector<DatabaseMix> database{{1, "abc", 1.2, 10}, {2, "B", 1.3, 20}, {3, "NEW", 1.4, 30}, {4, "D", 1.0, 5}};
    // ABC brings 11.5 against 10 and is the only update. B has the same price, D has none in the
    // list, GONE exists only in the list and NEW only in the database.
    const MixPriceReconciliation r(priceList({{"ABC", 11.5}, {"B", 20.0}, {"GONE", 3.0}, {"D", QVariant()}}), database);

    ASSERT_EQ(r.databaseUpdates().size(), 1u) << "same name in another case; an equal or empty price changes nothing";
    EXPECT_EQ(r.databaseUpdates()[0].mix, 1);
    EXPECT_EQ(r.databaseUpdates()[0].price, 11.5);

    EXPECT_TRUE(r.listChanged());
    ASSERT_EQ(r.priceList().rowCount(), 5) << "a row the database lacks stays";
    // The four given rows keep their places, so the appended one has index 4.
    const QVector<QVariant> added = r.priceList().rowValues(4);
    EXPECT_EQ(added[0].toString(), QStringLiteral("NEW"));
    EXPECT_EQ(added[3].toDouble(), 30.0) << "CENA";
    EXPECT_EQ(added[1].toDouble(), 1.4) << "GOSTOTA";

    const MixPriceReconciliation same(priceList({{"abc", 10.0}}), {{1, "ABC", 1.2, 10}});
    EXPECT_TRUE(same.databaseUpdates().empty());
    EXPECT_FALSE(same.listChanged());
}

} // namespace

/*
 * Runs the pick list statements and the text-to-key lookups against a real database, so a wrong
 * column or parameter shows up as an exception. Each test gets a database from the template and a
 * connection to it. Criteria go into a selection, `PickListStatements` turns them into a bound
 * statement, and `CriteriaLookups` runs that and returns the list.
 */
#include "core/db/DbConnection.h"
#include "search/CriteriaLookups.h"
#include "search/PickListStatements.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class PickListDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db = TestDatabase::fromTemplate();
        m_connection.open(m_db->params());
    }

    // Members are destroyed in reverse order, so the connection goes before the database it uses.
    std::unique_ptr<TestDatabase> m_db;
    DbConnection m_connection;
};

// Every list statement, with every criterion of its group set, runs on the real schema.
TEST_F(PickListDatabaseTest, EveryListStatementRunsWithAllItsCriteria)
{
    CriteriaLookups lookups(m_connection);
    TSelectionA a;
    a.Znamka = lookups.brandKey(QStringLiteral("AUDI"));
    ASSERT_NE(a.Znamka, 0);
    // Starts from a copy of `a`, so the brand key looked up above is kept beside the other
    // criteria.
    const TSelectionA full = [&] {
        TSelectionA c = a;
        c.Bar_Koda = QStringLiteral("LY7W");
        c.Barva_Ime = lookups.colourNameKey(QStringLiteral("TORNADOROT"));
        c.Barva_Osnovna = 1;
        c.Tip_Vozila = 1;
        c.Model = 1;
        c.Leto = 2010;
        c.Drzava = QStringLiteral("DE");
        return c;
    }();
    // Three stages, no criterion, brand only and all set, times eight boxes give 24 statements.
    for (const TSelectionA &criteria : {TSelectionA(), a, full})
        for (TFieldsA box : {TFieldsA::flZnamka, TFieldsA::flBarva_Ime, TFieldsA::flBarva_Osnovna, TFieldsA::flBarva_Koda,
                             TFieldsA::flTip_Vozila, TFieldsA::flModel, TFieldsA::flLeto, TFieldsA::flDrzava}) {
            // The typed text holds a quote on purpose: pasted into the SQL it would break the
            // statement, bound as a value it does not.
            const BoundStatement s = PickListStatements::selectionA(box, criteria, QStringLiteral("L'"), QStringLiteral("slv"));
            EXPECT_NO_THROW(lookups.listValues(s)) << s.sql.toStdString();
        }
    TSelectionB b;
    b.Box = 1;
    for (TFieldsB box : {TFieldsB::flBox, TFieldsB::flPigmkoda, TFieldsB::flRecept, TFieldsB::flChip})
        for (const QString &typed : {QStringLiteral("1"), QString()}) {
            const BoundStatement s = PickListStatements::selectionB(box, b, typed);
            EXPECT_NO_THROW(lookups.listValues(s)) << s.sql.toStdString();
        }
}

TEST_F(PickListDatabaseTest, BrandListNarrowsByCodeAndCodeListByBrand)
{
    CriteriaLookups lookups(m_connection);
    TSelectionA byCode;
    byCode.Bar_Koda = QStringLiteral("LY7W");
    EXPECT_EQ(lookups.listValues(PickListStatements::selectionA(TFieldsA::flZnamka, byCode, {}, QStringLiteral("slv"))),
              QStringList{QStringLiteral("AUDI")});
    TSelectionA byBrand;
    byBrand.Znamka = lookups.brandKey(QStringLiteral("AUDI"));
    // Lower-case typing still finds LY7W, while LY9B does not match the typed start.
    const QStringList codes = lookups.listValues(PickListStatements::selectionA(TFieldsA::flBarva_Koda, byBrand,
                                                                                QStringLiteral("ly7"), QStringLiteral("slv")));
    EXPECT_TRUE(codes.contains(QStringLiteral("LY7W")));
    EXPECT_FALSE(codes.contains(QStringLiteral("LY9B")));
}

TEST_F(PickListDatabaseTest, TextsBecomeKeysAndUnknownTextsNoCriterion)
{
    CriteriaLookups lookups(m_connection);
    const int audi = lookups.brandKey(QStringLiteral("AUDI"));
    EXPECT_NE(audi, 0);
    // The whole string is looked up as one brand name. Zero is the result for a text without a
    // key.
    EXPECT_EQ(lookups.brandKey(QStringLiteral("AUDI' OR '1'='1")), 0);
    EXPECT_NE(lookups.ModelFromName(audi, QStringLiteral("A4")), 0);
    EXPECT_EQ(lookups.ModelFromName(audi, QStringLiteral("NO SUCH")), 0);
    // The star does not act as a wildcard here.
    EXPECT_EQ(lookups.colourNameKey(QStringLiteral("TORNADO*")), 0);
    EXPECT_NE(lookups.languageKey(QStringLiteral("slv")), 0);
}

} // namespace

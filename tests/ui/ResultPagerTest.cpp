/*
 * Runs ResultPager against a real database to pin down how it pages through a result in packets of
 * 100 rows. The fixture opens an empty test database and gives the pager a connection and a table
 * model; numbers() supplies a result of a chosen length. Each test opens a result, moves through
 * it, and compares the pager's buttons, marker and current row with the number of rows gathered in
 * the model.
 */
#include "core/db/DbConnection.h"
#include "dataset/RowTableModel.h"
#include "search/ResultPager.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A result of exactly `rows` rows, read from a real cursor.
BoundStatement numbers(int rows)
{
    // The recursion starts at 1 and adds 1 while the value is below the parameter, so 3 yields 1,
    // 2, 3. Firebird limits such recursion to a depth of 1024, which caps the sizes a test can ask
    // for.
    return {QStringLiteral("with recursive N (BARVA) as (select 1 from RDB$DATABASE union all "
                           "select BARVA + 1 from N where BARVA < ?) select BARVA from N"),
            {rows}};
}

class ResultPagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db = TestDatabase::empty();
        m_connection.open(m_db->params());
        m_model.setColumns({QStringLiteral("BARVA"), QStringLiteral("BAR_KODA")});
    }

    std::unique_ptr<TestDatabase> m_db;
    DbConnection m_connection;
    RowTableModel m_model;
};

// Next is enabled only when another page exists, whatever the size of the result.
TEST_F(ResultPagerTest, NextIsEnabledOnlyWhenAnotherPageExists)
{
    // 100 and 101 are the edge: a full page with nothing behind it must already count as the end,
    // marker 1.
    const struct { int rows; bool nextAfterOpen; int marker; } cases[] = {
        {99, false, 1}, {100, false, 1}, {101, true, 0}, {200, true, 0},
    };
    for (const auto &c : cases) {
        ResultPager pager(m_connection, m_model);
        pager.open(numbers(c.rows));
        EXPECT_EQ(pager.nextEnabled(), c.nextAfterOpen) << c.rows;
        EXPECT_EQ(pager.nextMarker(), c.marker) << c.rows;
        EXPECT_FALSE(pager.previousEnabled()) << c.rows;
        // Called even where Next is disabled: with 99 rows it must change nothing.
        pager.next();
        EXPECT_FALSE(pager.nextEnabled()) << c.rows; // two pages at most
        EXPECT_EQ(pager.previousEnabled(), c.nextAfterOpen) << c.rows;
        EXPECT_EQ(m_model.rowCount(), c.rows) << c.rows;
    }
}

TEST_F(ResultPagerTest, FewerThanAPageLeavesNextDisabled)
{
    ResultPager pager(m_connection, m_model);
    pager.open(numbers(99));
    EXPECT_EQ(m_model.rowCount(), 99);
    EXPECT_FALSE(pager.nextEnabled());
    EXPECT_FALSE(pager.previousEnabled());
}

TEST_F(ResultPagerTest, GoingBackNeverAsksTheDatabaseAgain)
{
    ResultPager pager(m_connection, m_model);
    pager.open(numbers(250));
    pager.next();
    pager.next();
    EXPECT_EQ(pager.currentRow(), 150); // the last packet held 50 rows
    EXPECT_EQ(pager.nextMarker(), 1);
    const int asked = pager.packetsRequested();
    // Back one page of 100, from row 150 to row 50, which holds 51 because the values start at 1.
    pager.previous();
    EXPECT_EQ(pager.currentRow(), 50);
    EXPECT_EQ(m_model.value(pager.currentRow(), QStringLiteral("BARVA")).toInt(), 51);
    pager.next(); // everything is here: moves within what was fetched
    EXPECT_EQ(pager.currentRow(), 150);
    EXPECT_EQ(pager.packetsRequested(), asked);
    EXPECT_EQ(m_model.rowCount(), 250);
}

TEST_F(ResultPagerTest, HiddenRowsMakeItFetchOnUntilAPageShowsOrTheResultEnds)
{
    ResultPager pager(m_connection, m_model);
    pager.open(numbers(1001));
    // A grid filter that shows one row in ten.
    auto visible = [this] { return (m_model.rowCount() + 9) / 10; };
    // At 1000 rows the filter shows (1000 + 9) / 10 = 100, a full page, so fetching stops with one
    // row still unread.
    pager.fetchUntilVisible(visible, [] {});
    EXPECT_EQ(m_model.rowCount(), 1000);
    EXPECT_EQ(pager.nextMarker(), 0);

    RowTableModel other;
    other.setColumns({QStringLiteral("BARVA")});
    ResultPager small(m_connection, other);
    small.open(numbers(300));
    // Here 300 rows show only 30, so the end of the result stops it.
    small.fetchUntilVisible([&other] { return other.rowCount() / 10; }, [] {});
    EXPECT_EQ(other.rowCount(), 300);
    EXPECT_EQ(small.nextMarker(), 1);
}

} // namespace

/*
 * Checks the search for colour names by parts of their code and name within one brand. The brand
 * is set first, find() then fills a paged result, and select() turns a row of it into colour data.
 * Setting another brand discards the result, so a new find() is needed before anything can be
 * selected.
 */
#include "entry/EntryFixture.h"

#include "entry/ColorSeek.h"
#include "search/ResultPager.h"

namespace {

class ColorSeekTest : public EntryFixture
{
protected:
    ColorSeek seek{connection};
};

TEST_F(ColorSeekTest, PartsOfCodeAndNameFindColourNamesOfTheBrand)
{
    seek.setZnamka(audi);
    EXPECT_FALSE(seek.selectEnabled());
    // Both parts lie inside their words, "y7" in LY7W and "ornado" in TORNADOROT, so the match is
    // neither tied to the start nor sensitive to case.
    seek.find(QStringLiteral("y7"), QStringLiteral("ornado"));
    ASSERT_TRUE(seek.selectEnabled());
    QStringList names;
    for (int row = 0; row < seek.result().rowCount(); ++row) {
        EXPECT_EQ(seek.result().value(row, QStringLiteral("ZNA_IME")).toString(), QStringLiteral("AUDI"));
        names << seek.result().value(row, QStringLiteral("BAR_IME")).toString();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("TORNADOROT"))) << names.join(QLatin1Char(',')).toStdString();

    // Names were collected row by row, so the position in the list is also the row in the result.
    const int row = int(names.indexOf(QStringLiteral("TORNADOROT")));
    exec(QStringLiteral("update BARVE_IMENA set VELJA_OD = 1995, VELJA_DO = null where BAR_IME = 'TORNADOROT'"));
    // Searches again because the rows already fetched do not show the update. The null VELJA_DO
    // then comes out as 0.
    seek.find(QStringLiteral("y7"), QStringLiteral("ornado"));
    const TBarveData data = seek.select(row);
    EXPECT_EQ(data.Barva_Ime, scalar(QStringLiteral("select BARVA_IME from BARVE_IMENA where BAR_IME = 'TORNADOROT'")).toInt());
    EXPECT_EQ(data.BarKoda, QStringLiteral("LY7W"));
    EXPECT_EQ(data.ZnamkaIme, QStringLiteral("AUDI"));
    EXPECT_EQ(data.Velja_od, 1995);
    EXPECT_EQ(data.Velja_do, 0);

    seek.find(QStringLiteral("NI TAKE"), QString());
    EXPECT_FALSE(seek.selectEnabled());
}

TEST_F(ColorSeekTest, ResultStaysWithTheBrandAndGoesWithAnother)
{
    seek.setZnamka(audi);
    seek.find(QStringLiteral("LY"), QString());
    ASSERT_TRUE(seek.selectEnabled());
    seek.setZnamka(audi);
    EXPECT_TRUE(seek.selectEnabled());
    // Any number other than the current brand will do here; setting the same brand just before
    // kept the result.
    seek.setZnamka(audi + 1);
    EXPECT_FALSE(seek.isOpen());
    EXPECT_EQ(seek.result().rowCount(), 0);
}

TEST_F(ColorSeekTest, ResultIsPagedAHundredRowsAtATime)
{
    exec(QStringLiteral("insert into BARVE (BAR_KODA, ZNAMKA) values ('QQ1', ?)"), {audi});
    const int barva = scalar(QStringLiteral("select BARVA from BARVE where BAR_KODA = 'QQ1'")).toInt();
    // The numbers are padded to three digits, so sorting by text keeps them in numeric order and
    // row 149 holds "SEEK 149".
    for (int i = 0; i < 150; ++i)
        exec(QStringLiteral("insert into BARVE_IMENA (BAR_IME, BARVA) values (?, ?)"),
             {QStringLiteral("SEEK %1").arg(i, 3, 10, QLatin1Char('0')), barva});
    seek.setZnamka(audi);
    seek.find(QStringLiteral("QQ"), QString());
    EXPECT_EQ(seek.result().rowCount(), ResultPager::PacketSize);
    EXPECT_TRUE(seek.pager().nextEnabled());
    seek.pager().next();
    // The next page is added to the first, giving 150 rows in all and not just the remaining 50.
    EXPECT_EQ(seek.result().rowCount(), 150);
    EXPECT_EQ(seek.select(149).Bar_Ime, QStringLiteral("SEEK 149"));
}

} // namespace

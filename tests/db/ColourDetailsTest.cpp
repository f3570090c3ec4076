/*
 * Tests the stored procedures that describe a single colour: its formula variants, the summary of
 * a formula, related and composed colours, shade positions, years and countries, and the seek by
 * parts of code and name, along with the procedure that writes mix groups. The fixture looks up
 * the name key of one AUDI colour, and several tests start from it, taking a formula or shade key
 * out of a variant row and passing it to the next procedure. The seek is compared with a plain
 * query over the same tables, before and after codes and names change.
 */
#include "FormulaDatabase.h"

#include "core/db/DbQuery.h"

#include <cmath>

namespace {

// Adds one well-known colour to the database fixture, so that tests need no fixed key numbers.
class ColourDetails : public FormulaDatabase
{
protected:
    // The base must be set up first, as the lookup of the colour needs its database.
    void SetUp() override
    {
        FormulaDatabase::SetUp();
        tornadorot = colourName("AUDI", "LY7W", "TORNADOROT");
    }

    // Asks for the variants of the fixture's colour. A formula or chip of 0 and an empty position
    // each leave that restriction out. The language goes in as its text code, unlike the numeric
    // key that SELECT_DOPOLNILNE takes.
    std::vector<QVariantMap> variants(const QString &language, int formula, const QString &position, int chip)
    {
        return rows("select * from SELECT_VARIANTE(?, ?, ?, ?, ?)", {tornadorot, language, formula, position, chip});
    }

    // The BARVA_IME key, which stands for one name of a colour; the colour itself is BARVA and may
    // have several names.
    int tornadorot = 0;
};

TEST_F(ColourDetails, VariantsListOneRowPerFormula)
{
    // The column names are pinned first because a row map gives an invalid value for a name it
    // lacks, and that would read as 0 or as empty text in the checks below.
    EXPECT_EQ(columnNames("select * from SELECT_VARIANTE(1, 'slv', 0, '', 0)"),
              QStringList({"VARIANTA", "VAR_IME", "CHIP", "KVALITETA", "KVALITETA_IME", "KVALITETA_OPIS", "SLOJ",
                           "SLOJ_PREVOD", "RECEPT", "RAZLICICA", "KOMENTAR_DRAVIK", "KOMENTAR_USER", "AKTUALNOST",
                           "NIANSA", "AKTIVNOST", "PIGMKODE"}));
    const auto all = variants("slv", 0, {}, 0);
    ASSERT_EQ(all.size(), 2u);
    // What the formula header of this colour is made of: AUDI/ LY7W/ TORNADOROT, 1/ 2K/ Osnova/ 12A.
    const QVariantMap &first = all.front();
    EXPECT_EQ(first["VAR_IME"].toString(), "1");
    EXPECT_EQ(first["KVALITETA_IME"].toString(), "2K");
    EXPECT_EQ(first["SLOJ_PREVOD"].toString(), "Osnova");
    EXPECT_EQ(first["PIGMKODE"].toString(), "12A");
    EXPECT_EQ(first["CHIP"].toInt(), 1001);
    EXPECT_EQ(first["AKTIVNOST"].toInt(), 1);
    // The two formulas differ in quality, 2K first and WB last; the other tests rely on this order
    // when they take front() or back().
    EXPECT_EQ(all.back()["KVALITETA_IME"].toString(), "WB");
    // The layer's name follows the language: Osnova for slv, Basecoat for eng.
    EXPECT_EQ(variants("eng", 0, {}, 0).front()["SLOJ_PREVOD"].toString(), "Basecoat");
}

TEST_F(ColourDetails, VariantsRestrictedByFormulaPositionOrChip)
{
    // Takes the last formula, so that a procedure which ignored the restriction and began with the
    // first would be noticed.
    const int formula = variants("slv", 0, {}, 0).back()["RECEPT"].toInt();
    const auto one = variants("slv", formula, {}, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front()["RECEPT"].toInt(), formula);
    // Both formulas share position 12A, and the lower-case letter must find it as well.
    EXPECT_EQ(variants("slv", 0, "12a", 0).size(), 2u);
    EXPECT_TRUE(variants("slv", 0, "99Z", 0).empty());
    // Chip 1001 belongs to the colour, so it keeps both formulas, while 1002 leaves none.
    EXPECT_EQ(variants("slv", 0, {}, 1001).size(), 2u);
    EXPECT_TRUE(variants("slv", 0, {}, 1002).empty());
}

TEST_F(ColourDetails, FormulaSummaryFromItsLines)
{
    const int formula = variants("slv", 0, {}, 0).front()["RECEPT"].toInt();
    // Ordered by amount, so that index 0 is the line of 300 and index 1 the line of 700 in the
    // sums below.
    const auto lines = rows("select MR.KOLICINA, M.GOSTOTA, M.CENA, M.VOC from MIX_REC MR join MIXI M on M.MIX = MR.MIX "
                            "where MR.RECEPT = ? order by MR.KOLICINA", {formula});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["KOLICINA"].toDouble(), 300.0);
    EXPECT_EQ(lines[0]["GOSTOTA"].toDouble(), 1.0);
    EXPECT_EQ(lines[1]["KOLICINA"].toDouble(), 700.0);
    // The amounts are weights: 300 / 1.0 gives 300 ml and 700 / 1.4 gives 500 ml. The summary must
    // weigh VOC by these volumes, shares of 0.375 and 0.625, and not by the weights, which would
    // give 0.3 and 0.7.
    EXPECT_EQ(lines[1]["GOSTOTA"].toDouble(), 1.4);

    const auto summary = rows("select * from RECEPT_DATA(?)", {formula});
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(columnNames("select * from RECEPT_DATA(1)"), QStringList({"RAZLICICA", "AKTUALNOST", "ODDO", "VOC", "CENA"}));
    // 300 ml and 500 ml make 800 ml; both mixes cost 10 per litre.
    const double voc = (300 * lines[0]["VOC"].toDouble() + 500 * lines[1]["VOC"].toDouble()) / 800;
    EXPECT_NEAR(summary.front()["VOC"].toDouble(), voc, 1e-9);
    EXPECT_NEAR(summary.front()["CENA"].toDouble(), 10.0, 1e-9);
    EXPECT_EQ(summary.front()["RAZLICICA"].toInt(), 1);

    // Without lines the total volume is zero. The procedure must still give a row, and its
    // averages must read as 0 instead of failing on a division.
    exec("delete from MIX_REC where RECEPT = ?", {formula});
    const auto empty = rows("select * from RECEPT_DATA(?)", {formula});
    EXPECT_EQ(empty.front()["VOC"].toDouble(), 0.0);
    EXPECT_EQ(empty.front()["CENA"].toDouble(), 0.0);
}

TEST_F(ColourDetails, RelatedAndComposedColours)
{
    const QStringList columns = {"BARVA", "BAR_KODA", "BARVA_IME", "BAR_IME", "VELJA_OD", "VELJA_DO", "BARVA_OSNOVNA",
                                 "BOSNOVNA_OPIS", "ZNAMKA", "ZNA_IME", "TIP_ZNAMKE", "TIP_IME", "DRZAVA",
                                 "B_SESTAVLJENA", "B_POMOZNE", "B_PLASTICNI", "BINFO_OPIS"};
    EXPECT_EQ(columnNames("select * from SELECT_DOPOLNILNE(1, 1)"), columns);

    // One procedure serves both kinds of relation, and the flags tell them apart: B_POMOZNE marks
    // a related colour, B_SESTAVLJENA a part of a composed one.
    const auto related = rows("select * from SELECT_DOPOLNILNE(?, ?)", {tornadorot, jezik("slv")});
    ASSERT_EQ(related.size(), 1u);
    EXPECT_EQ(related.front()["ZNA_IME"].toString(), "VOLKSWAGEN");
    EXPECT_EQ(related.front()["BAR_KODA"].toString(), "LY3D");
    EXPECT_EQ(related.front()["B_POMOZNE"].toInt(), 1);
    EXPECT_EQ(related.front()["B_SESTAVLJENA"].toInt(), 0);
    EXPECT_EQ(related.front()["BINFO_OPIS"].toString(), "ALT");

    // A two-tone colour has a code of two halves; the procedure must list them as separate colours
    // in the order of the code, LB9A and then LC9X.
    const int twoTone = colourName("VOLKSWAGEN", "LB9A/LC9X", "CANDYWEISS/DEEP BLACK");
    const auto composed = rows("select * from SELECT_DOPOLNILNE(?, ?)", {twoTone, jezik("slv")});
    ASSERT_EQ(composed.size(), 2u);
    for (const QVariantMap &row : composed)
        EXPECT_EQ(row["B_SESTAVLJENA"].toInt(), 1);
    EXPECT_EQ(composed[0]["BAR_KODA"].toString(), "LB9A");
    EXPECT_EQ(composed[1]["BAR_KODA"].toString(), "LC9X");
    // The composed name itself also carries a mark, apart from the flag on its parts.
    EXPECT_EQ(scalar("select IS_SESTAVLJENA from BARVE_IMENA where BARVA_IME = ?", {twoTone}).toInt(), 1);
}

TEST_F(ColourDetails, PositionsOfAShade)
{
    // The shade key comes from a variant, and its position must be the same 12A that the variant
    // shows as PIGMKODE.
    const int shade = variants("slv", 0, {}, 0).front()["NIANSA"].toInt();
    const auto positions = rows("select * from GET_LASTNOSTI(?)", {shade});
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions.front()["OPIS"].toString(), "12A");
    EXPECT_EQ(positions.front()["BOKSOPIS"].toString(), "BOX A");
    EXPECT_TRUE(positions.front()["DOPOLNILOOPIS"].isNull());
    EXPECT_EQ(positions.front()["NIANSA"].toInt(), shade);
}

TEST_F(ColourDetails, YearsCountriesAndColourSeek)
{
    const int audi = scalar("select ZNAMKA from ZNAMKE where ZNA_IME = 'AUDI'").toInt();
    const auto years = rows("select LETO from SELECTLETO(?, ?, ?)", {audi, "LY7W", 0});
    // Both end years count: 2016 - 1996 + 1 = 21 rows. The unsigned literals match the type of
    // size().
    ASSERT_EQ(years.size(), 2016u - 1996u + 1u);
    EXPECT_EQ(years.front()["LETO"].toInt(), 1996);
    EXPECT_EQ(years.back()["LETO"].toInt(), 2016);
    EXPECT_TRUE(rows("select LETO from SELECTLETO(?, ?, ?)", {audi, "NO-SUCH", 0}).empty());

    QStringList countries;
    for (const QVariantMap &row : rows("select SLIST from LODRZAVE(?)", {audi}))
        countries << row["SLIST"].toString();
    // The list is compared in order, so the procedure must sort the countries and give each one
    // once.
    EXPECT_EQ(countries, QStringList({"Nemčija", "Velika Britanija"}));
    // Brand 0 means no restriction and lists as many countries as the table holds.
    EXPECT_EQ(rows("select SLIST from LODRZAVE(0)").size(), scalar("select count(*) from DRZAVE").toUInt());

    // Both parts may stand anywhere and in either case: y7 lies inside LY7W and rot at the end of
    // TORNADOROT. TORNADO RED has the same code but not the second part.
    const auto seek = rows("select * from LOCATE_COLOR(?, ?, ?)", {"y7", "rot", 0});
    ASSERT_EQ(seek.size(), 1u);
    EXPECT_EQ(seek.front()["BARVA_IME"].toInt(), tornadorot);
    EXPECT_EQ(seek.front()["ZNA_IME"].toString(), "AUDI");
    const int vw = scalar("select ZNAMKA from ZNAMKE where ZNA_IME = 'VOLKSWAGEN'").toInt();
    // VOLKSWAGEN has a TORNADOROT too, but under LY3D, which does not contain y7.
    EXPECT_TRUE(rows("select * from LOCATE_COLOR(?, ?, ?)", {"y7", "rot", vw}).empty());
}

// The colour seek reads a few thousand rows of a short entry, or walks each brand's names in order once
// a part is common; both must give every match, in the colour search's order.
TEST_F(ColourDetails, ColourSeekFindsEveryMatchInSearchOrderWhetherMatchesAreFewOrMany)
{
    // Two brands whose keys are in the other order than their names.
    const int ducati = scalar("select ZNAMKA from ZNAMKE where ZNA_IME = 'DUCATI'").toInt();
    const int vw = scalar("select ZNAMKA from ZNAMKE where ZNA_IME = 'VOLKSWAGEN'").toInt();
    // The order check below depends on this. If the keys ran like the names, a walk by brand key
    // would list correctly by chance.
    ASSERT_GT(ducati, vw);
    // More names than the seek counts an entry up to (4000), so "EEK" is common.
    exec("execute block as declare i integer = 0; declare c integer; declare code varchar(4); begin"
         "  insert into BARVE (ZNAMKA, BAR_KODA) values (" + QString::number(ducati) + ", 'QQ1A') returning BARVA into c;"
         "  while (i < 2100) do begin"
         "    insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (:c, 'SEEK ' || :i, 'DE'); i = i + 1; end"
         "  insert into BARVE (ZNAMKA, BAR_KODA) values (" + QString::number(vw) + ", 'QQ2B') returning BARVA into c;"
         "  while (i < 4200) do begin"
         "    insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (:c, 'SEEK ' || :i, 'DE'); i = i + 1; end "
         // Codes with a trigram of QQ2B each, so that its rarest one (Q2B) is also in a code without QQ2B.
         "  for select CODE from (select 'XQ2B' as CODE from RDB$DATABASE union all select 'QQ2C' from RDB$DATABASE"
         "                        union all select 'QQ2D' from RDB$DATABASE) into :code do begin"
         "    insert into BARVE (ZNAMKA, BAR_KODA) values (" + QString::number(vw) + ", :code) returning BARVA into c;"
         "    insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (:c, 'OTHER', 'DE'); end "
         "end");
    // Refreshes the kept trigram counts after the bulk insert, so that the seek can tell common
    // parts from rare ones.
    exec("execute procedure SYS_COUNT_TRIGRAMS");

    // Keeps the keys in the order in which the procedure gives them, as check needs that order.
    const auto seek = [&](const QString &code, const QString &name, int brand) {
        QList<int> keys;
        for (const QVariantMap &row : rows("select BARVA_IME from LOCATE_COLOR(?, ?, ?)", {code, name, brand}))
            keys << row["BARVA_IME"].toInt();
        return keys;
    };
    // The reference answer, read from the tables without the trigram entries. The brand is bound
    // twice, once to compare and once to let 0 stand for any brand. The parts go into a like
    // pattern, so a case with % or _ would match more here than the text itself.
    const auto expected = [&](const QString &code, const QString &name, int brand) {
        QList<int> keys;
        for (const QVariantMap &row : rows("select BI.BARVA_IME from BARVE_IMENA BI join BARVE B on B.BARVA = BI.BARVA"
                                           " where upper(B.BAR_KODA) like '%' || upper(?) || '%'"
                                           " and upper(BI.BAR_IME) like '%' || upper(?) || '%'"
                                           " and (B.ZNAMKA = ? or 0 = ?) order by BI.ORDER_KEY, BI.BARVA_IME",
                                           {code, name, brand, brand}))
            keys << row["BARVA_IME"].toInt();
        return keys;
    };
    // Checks the count, the set of keys and the order separately. The sets are compared sorted,
    // because names with equal ORDER_KEY may come in any sequence; the order is then judged by the
    // ORDER_KEY values, which must not decrease.
    const auto check = [&](const char *code, const char *name, int brand, qsizetype size) {
        const QList<int> found = seek(code, name, brand);
        QList<QString> orderOfFound;
        for (int key : found)
            orderOfFound << scalar("select ORDER_KEY from BARVE_IMENA where BARVA_IME = ?", {key}).toString();
        // Names the case in each failure reported below this line, since check runs for many
        // cases.
        SCOPED_TRACE(std::string(code) + " / " + name + " / " + std::to_string(brand));
        EXPECT_EQ(found.size(), size);
        QList<int> foundSorted = found, expectedSorted = expected(code, name, brand);
        std::sort(foundSorted.begin(), foundSorted.end());
        std::sort(expectedSorted.begin(), expectedSorted.end());
        EXPECT_EQ(foundSorted, expectedSorted);
        EXPECT_TRUE(std::is_sorted(orderOfFound.begin(), orderOfFound.end()));
    };
    struct Case { const char *code; const char *name; int brand; qsizetype size; };
    // The sizes follow from the inserted names, SEEK 0 to 2099 for DUCATI and 2100 to 4199 for
    // VOLKSWAGEN. "seek 41" finds 41, 410 to 419 and 4100 to 4199: 1 + 10 + 100 = 111. "k 209"
    // finds 209 and 2090 to 2099: 11. "seek 1" with Q2B finds none, as the numbers under that code
    // begin with 2, 3 or 4. "q2b" alone finds the 2100 names of QQ2B and the one of XQ2B.
    const Case cases[] = {
        {"", "eek", 0, 4200},        // common: walked brand by brand
        {"", "EE", ducati, 2100},      // common, two letters, one brand
        {"", "seek 41", 0, 111},     // few: read from the entry and sorted
        {"q", "k 209", 0, 11},       // one letter
        {"1a", "", ducati, 2100},      // a code's last two characters
        {"Q2B", "seek 1", vw, 0},
        {"q2b", "", vw, 2101},       // the entry is the part: codes not read
        {"qq2b", "", 0, 2100},       // longer than the entry: each code checked
        {"y7", "rot", 0, 1},
        {"#q", "", 0, 0},
    };
    for (const Case &c : cases)
        check(c.code, c.name, c.brand, c.size);

    // The kept entries follow a changed code and name, to their last character.
    exec("update BARVE set BAR_KODA = 'QQ7Z' where BAR_KODA = 'QQ1A'");
    exec("update BARVE_IMENA set BAR_IME = 'SEEKX' where BAR_IME = 'SEEK 4199'");
    // One changed code must carry all its 2100 names along, and its old ending 1A must find
    // nothing any more.
    check("7z", "", 0, 2100);
    check("1a", "", 0, 0);
    check("", "kx", vw, 1);
}

// The seek sorts the matches' keys and reads each row as it is fetched; a name deleted in between is
// left out, never shown with the row before it. (Through a server the client may have every row already.)
TEST_F(ColourDetails, ColourSeekLeavesOutANameDeletedWhileReading)
{
    const int colour = scalar("select BARVA from BARVE where BAR_KODA = 'LY7W'").toInt();
    // The name starts with ZZ so that it sorts late; the row fetched before the deletion must be
    // another one.
    exec("insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (?, 'ZZ GONE', 'DE')", {colour});
    const int gone = scalar("select BARVA_IME from BARVE_IMENA where BAR_IME = 'ZZ GONE'").toInt();

    DbQuery seek(connection, QStringLiteral("select BARVA_IME, BAR_IME from LOCATE_COLOR('LY', '', 0)"));
    seek.open();
    // The first fetch makes the procedure collect and sort its keys, the deleted one among them,
    // before the other connection steps in.
    ASSERT_TRUE(seek.next());
    ASSERT_NE(seek.value(QStringLiteral("BARVA_IME")).toInt(), gone);
    // A connection of its own, so that the deletion happens beside the open query and not through
    // it.
    DbConnection other;
    other.open(db->params());
    DbQuery remove(other, QStringLiteral("delete from BARVE_IMENA where BARVA_IME = ?"));
    remove.bindValues({gone});
    remove.exec();
    // Two outcomes are right: the row is missing, or it was already fetched and still shows its
    // own name. A row with the deleted key and another name would mean values left over from the
    // row before.
    while (seek.next()) {
        if (seek.value(QStringLiteral("BARVA_IME")).toInt() == gone) {
            EXPECT_EQ(seek.value(QStringLiteral("BAR_IME")).toString(), "ZZ GONE");
        }
    }
}

TEST_F(ColourDetails, MixGroupsInsertRenameAndDelete)
{
    // The arguments are the new name, the old name and the price; which of the names is empty
    // decides what happens.
    const QString write = "execute procedure MIX_SKUPINE_IU(?, ?, ?)";
    exec(write, {"Nova", "", 12.5});
    EXPECT_EQ(scalar("select CENA from MIX_SKUPINE where NAZIV = 'Nova'").toDouble(), 12.5);
    // Both names given: the group is renamed and takes the new price, so the old name must find no
    // row.
    exec(write, {"Preimenovana", "Nova", 14.0});
    EXPECT_FALSE(scalar("select CENA from MIX_SKUPINE where NAZIV = 'Nova'").isValid());
    EXPECT_EQ(scalar("select CENA from MIX_SKUPINE where NAZIV = 'Preimenovana'").toDouble(), 14.0);
    // No old name, but the group exists: its price changes from 14 to 15.
    exec(write, {"Preimenovana", "", 15.0});
    EXPECT_EQ(scalar("select CENA from MIX_SKUPINE where NAZIV = 'Preimenovana'").toDouble(), 15.0);
    // An empty new name deletes the group given as the old one.
    exec(write, {"", "Preimenovana", 0.0});
    EXPECT_EQ(scalar("select count(*) from MIX_SKUPINE where NAZIV = 'Preimenovana'").toInt(), 0);
}

} // namespace

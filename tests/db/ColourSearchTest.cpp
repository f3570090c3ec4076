/*
 * Tests the three colour searches: A by criteria such as brand, code, name and year, B by box,
 * position, chip or formula, and C by free text in chosen fields. They share one set of result
 * columns, so the helpers reduce any result to sorted "brand/code/name" texts, and a separate test
 * checks the listing order. Several tests change names, codes, brands or countries and search
 * again, because the searches depend on kept order keys and trigram entries that must follow such
 * changes. The fixture supplies the keys of AUDI and of the Slovenian language.
 */
#include "FormulaDatabase.h"

#include <QSet>

namespace {

// The order counts as well, since whole lists are compared. DRZAVA_ID is the country's code and
// DRZAVA its name in the requested language.
const QStringList ResultColumns = {"BARVA", "BAR_KODA", "BARVA_IME", "BAR_IME", "VELJA_OD", "VELJA_DO",
                                   "BARVA_OSNOVNA", "BOSNOVNA_OPIS", "ZNAMKA", "ZNA_IME", "TIP_ZNAMKE", "TIP_IME",
                                   "DRZAVA_ID", "DRZAVA", "B_SESTAVLJENA", "B_POMOZNE", "B_PLASTICNI", "SKIPPED",
                                   "RGB_COLOR"};
// Parameters are box, position, chip and formula, then the language key; 0 or an empty text leaves
// a criterion out.
const QString SelectB = QStringLiteral("select * from SELECT_COLOR_B(?, ?, ?, ?, ?, ?)");
// The second parameter is three digits that switch the fields on: name, code, brand. "010" looks
// in codes alone.
const QString SelectC = QStringLiteral("select * from SELECT_COLOR_C(?, ?, ?, ?)");

// "BRAND/CODE/NAME" of every row, sorted; each colour name must come once.
QStringList names(const std::vector<QVariantMap> &rows)
{
    // Repeated rows are kept, so a colour name listed twice makes a comparison with an expected
    // list fail.
    QStringList result;
    for (const QVariantMap &row : rows)
        result << row["ZNA_IME"].toString() + "/" + row["BAR_KODA"].toString() + "/" + row["BAR_IME"].toString();
    result.sort();
    return result;
}

// Gives each search a helper returning its rows as names(), for tests that care which colours are
// found and not in which order.
class ColourSearch : public FormulaDatabase
{
protected:
    // The base comes first, as both lookups read the database it prepares.
    void SetUp() override
    {
        FormulaDatabase::SetUp();
        audi = scalar("select ZNAMKA from ZNAMKE where ZNA_IME = 'AUDI'").toInt();
        slv = jezik("slv");
    }

    // Takes the criteria in the order of the procedure: brand, code, name, basic colour, brand
    // type and model lead the list. Tests that need a criterion which criteriaA does not offer
    // write the whole list out.
    QStringList searchA(const QVariantList &criteria) { return names(rows(selectColorA(), criteria)); }
    QStringList searchB(int box, const QString &position, int chip, int formula)
    {
        return names(rows(SelectB, {box, position, chip, formula, slv, 0}));
    }
    QStringList searchC(const QString &text, const QString &fields) { return names(rows(SelectC, {text, fields, slv, 0})); }

    int audi = 0;
    int slv = 0;
};

TEST_F(ColourSearch, AllThreeSearchesGiveTheResultColumns)
{
    EXPECT_EQ(columnNames(selectColorA(), criteriaA(audi, "LY7W")), ResultColumns);
    EXPECT_EQ(columnNames(SelectB, {0, "12A", 0, 0, slv, 0}), ResultColumns);
    EXPECT_EQ(columnNames(SelectC, {"TORNADO", "111", slv, 0}), ResultColumns);
}

TEST_F(ColourSearch, SelectionBWithXGivesTheShapeOnly)
{
    // A position of x is a request for the columns without data: the shape must be complete and
    // the rows none.
    EXPECT_EQ(columnNames(SelectB, {0, "x", 0, 0, slv, 0}), ResultColumns);
    EXPECT_TRUE(rows(SelectB, {0, "x", 0, 0, slv, 0}).empty());
}

TEST_F(ColourSearch, BrandAndBeginningOfCodeInEitherCase)
{
    const QStringList tornadorot = {"AUDI/LY7W/TORNADO RED", "AUDI/LY7W/TORNADOROT"};
    EXPECT_EQ(searchA(criteriaA(audi, "LY7W")), tornadorot);
    EXPECT_EQ(searchA(criteriaA(audi, "ly7w")), tornadorot);
    // The shorter beginning also takes in LY7G, so the code is compared as a prefix and not as a
    // whole.
    EXPECT_EQ(searchA(criteriaA(audi, "LY7")), QStringList({"AUDI/LY7G/QUARZGRAU", "AUDI/LY7W/TORNADO RED",
                                                            "AUDI/LY7W/TORNADOROT"}));
    EXPECT_TRUE(searchA(criteriaA(audi, "Y7W")).isEmpty()) << "a code matches by its beginning";
}

TEST_F(ColourSearch, RowCarriesNamesInTheRequestedLanguage)
{
    // The name is given in full to leave one row, TORNADO RED having the same code. Code, years
    // and flags stay as stored, while country, brand type and basic colour come in the language
    // asked for.
    const auto slovenian = rows(selectColorA(), criteriaA(audi, "LY7W", "TORNADOROT", 0, {}, slv));
    ASSERT_EQ(slovenian.size(), 1u);
    const QVariantMap &row = slovenian.front();
    EXPECT_EQ(row["ZNAMKA"].toInt(), audi);
    EXPECT_EQ(row["DRZAVA_ID"].toString(), "DE");
    EXPECT_EQ(row["DRZAVA"].toString(), "Nemčija");
    EXPECT_EQ(row["TIP_IME"].toString(), "Osebna vozila");
    EXPECT_EQ(row["BOSNOVNA_OPIS"].toString(), "Rdeča");
    EXPECT_EQ(row["VELJA_OD"].toInt(), 1996);
    EXPECT_EQ(row["VELJA_DO"].toInt(), 2016);
    EXPECT_EQ(row["B_POMOZNE"].toInt(), 1);
    EXPECT_EQ(row["B_SESTAVLJENA"].toInt(), 0);
    EXPECT_EQ(row["RGB_COLOR"].toString(), "190,20,25");
    EXPECT_EQ(row["SKIPPED"].toInt(), 0);

    const auto english = rows(selectColorA(), criteriaA(audi, "LY7W", "TORNADOROT", 0, {}, jezik("eng")));
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(english.front()["TIP_IME"].toString(), "Passenger cars");
    EXPECT_EQ(english.front()["BOSNOVNA_OPIS"].toString(), "Red");
}

TEST_F(ColourSearch, CriteriaOfSelectionANarrowTogether)
{
    // Without a star the text must begin the name. Brand 0 searches all brands, so VOLKSWAGEN's
    // TORNADOROT is found as well.
    EXPECT_EQ(searchA(criteriaA(0, {}, "tornado")),
              QStringList({"AUDI/LY7W/TORNADO RED", "AUDI/LY7W/TORNADOROT", "VOLKSWAGEN/LY3D/TORNADOROT"}));
    EXPECT_EQ(searchA(criteriaA(0, {}, "*ROT")),
              QStringList({"AUDI/LY7W/TORNADOROT", "OPEL/Z40R/MAGMAROT", "VOLKSWAGEN/LY3D/TORNADOROT"}));
    // RILLANT stands neither at the beginning nor at the end of the name, so a leading star does
    // not mean "ends with".
    EXPECT_EQ(searchA(criteriaA(0, {}, "*RILLANT")), QStringList({"AUDI/LY9B/BRILLANTSCHWARZ"})) << "anywhere";
    // The years bound the validity inclusively.
    EXPECT_EQ(searchA(criteriaA(audi, "LY7W", {}, 2016)).size(), 2);
    // The colour is valid until 2016: that year finds both names, 2017 neither.
    EXPECT_TRUE(searchA(criteriaA(audi, "LY7W", {}, 2017)).isEmpty());
    // The country code is taken in either case, and it belongs to the name: of the two names of
    // LY7W just the British one remains.
    EXPECT_EQ(searchA(criteriaA(audi, "LY7W", {}, 0, "gb")), QStringList({"AUDI/LY7W/TORNADO RED"}));

    // The key is looked up by its text, so the test does not depend on how the rows were numbered.
    const int red = scalar("select BARVA_OSNOVNA from BARVE_OSNOVNE where OPIS = 'Rdeča'").toInt();
    EXPECT_EQ(searchA({audi, "", "", red, 0, 0, 0, "", slv, 0}),
              QStringList({"AUDI/LY7W/TORNADO RED", "AUDI/LY7W/TORNADOROT"}));

    const int motorcycles = scalar("select TIP_ZNAMKE from TIPI_ZNAMK where TIP_IME = 'Motorna kolesa'").toInt();
    for (const QString &found : searchA({0, "", "", 0, motorcycles, 0, 0, "", slv, 0}))
        EXPECT_TRUE(found.startsWith("YAMAHA/") || found.startsWith("DUCATI/")) << found.toStdString();

    const auto model = rows("select MB.MODEL from MODELI_BARVE MB join BARVE B on B.BARVA = MB.BARVA "
                            "where B.BAR_KODA = 'LY7W'");
    // Stops here if the colour has no model, as front() needs a row.
    ASSERT_FALSE(model.empty());
    EXPECT_TRUE(searchA({audi, "", "", 0, 0, model.front()["MODEL"], 0, "", slv, 0}).contains("AUDI/LY7W/TORNADOROT"));
}

TEST_F(ColourSearch, SelectionBByBoxPositionChipAndFormula)
{
    const QStringList tornadorot = {"AUDI/LY7W/TORNADOROT"};
    const int boxA = scalar("select BOKS from BOKSI where OPIS = 'BOX A'").toInt();
    const int boxB = scalar("select BOKS from BOKSI where OPIS = 'BOX B'").toInt();
    // A formula hangs on a shade and the shade on a colour name, so the key is reached through
    // VARIANTE. KVALITETA = 1 picks one of the formulas of that shade.
    const int formula = scalar("select R.RECEPT from RECEPTI R join VARIANTE V on V.NIANSA = R.NIANSA "
                               "where V.BARVA_IME = ? and R.KVALITETA = 1",
                               {colourName("AUDI", "LY7W", "TORNADOROT")}).toInt();
    // TORNADO RED shares the code LY7W but not the formula, so it must stay out although it
    // belongs to the same colour.
    EXPECT_EQ(searchB(0, "12a", 0, 0), tornadorot);
    EXPECT_EQ(searchB(boxA, "12A", 0, 0), tornadorot);
    // Box and position must hold together: 12A lies in BOX A, so BOX B finds nothing.
    EXPECT_TRUE(searchB(boxB, "12A", 0, 0).isEmpty());
    EXPECT_EQ(searchB(0, {}, 1001, 0), tornadorot);
    EXPECT_EQ(searchB(0, {}, 0, formula), tornadorot);
    EXPECT_TRUE(searchB(0, {}, 999999, 0).isEmpty());
}

TEST_F(ColourSearch, FreeTextLooksInTheChosenFieldsAndListsEachNameOnce)
{
    // Counted from the tables, as a match on the brand must bring all names under it, however many
    // the test data holds.
    const int audiNames = scalar("select count(*) from BARVE_IMENA BI join BARVE B on B.BARVA = BI.BARVA "
                                 "where B.ZNAMKA = ?", {audi}).toInt();
    EXPECT_EQ(searchC("tornado", "100").size(), 3);
    // The text is a name, so with names switched off and codes and brands left on nothing matches.
    EXPECT_TRUE(searchC("tornado", "011").isEmpty());
    EXPECT_EQ(searchC("ly7", "010"), QStringList({"AUDI/LY7G/QUARZGRAU", "AUDI/LY7W/TORNADO RED",
                                                  "AUDI/LY7W/TORNADOROT"}));
    EXPECT_EQ(searchC("audi", "001").size(), audiNames);
    const QStringList all = searchC("a", "111");
    // A name can match through its brand, its code and its own text at once. The set is as large
    // as the list when such a name is still listed once.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    EXPECT_GE(all.size(), audiNames);
    EXPECT_EQ(searchC("*ROT", "100").size(), 3);
    // With all three fields switched off there is nowhere to look, and the result is empty, not
    // everything.
    EXPECT_TRUE(searchC("tornado", "000").isEmpty());
}

// Searches list in the kept order; it must be the order the operator knows: brand's name, country's
// name, code, name. The rows are compared as those four, as ties among them may come either way.
TEST_F(ColourSearch, SearchesListInTheOrderOfBrandCountryCodeAndName)
{
    // Leaves the rows in the order received, unlike names(), because that order is what is tested.
    const auto ordered = [&](const std::vector<QVariantMap> &found) {
        QStringList result;
        for (const QVariantMap &row : found)
            result << row["ZNA_IME"].toString() + "|" + row["DRZAVA"].toString() + "|" + row["BAR_KODA"].toString() + "|"
                    + row["BAR_IME"].toString();
        return result;
    };
    // Criteria as the search takes them: a brand (0: any), the beginning of a code and of a name.
    const auto expected = [&](int brand, const QString &code, const QString &name) {
        // The country is read by a subselect, so a name without a country stays in the list; an
        // inner join would drop it. The columns are put in upper case but the parameters are not,
        // so code and name must be passed in capitals.
        return ordered(rows("select Z.ZNA_IME, (select D.IME from DRZAVE D where D.DRZAVA = BI.DRZAVA) as DRZAVA, "
                            "B.BAR_KODA, BI.BAR_IME from BARVE_IMENA BI join BARVE B on B.BARVA = BI.BARVA "
                            "join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA where (B.ZNAMKA = ? or ? = 0) "
                            "and upper(B.BAR_KODA) starting with ? and upper(BI.BAR_IME) starting with ? order by 1, 2, 3, 4",
                            {brand, brand, code, name}));
    };
    const auto check = [&](const char *when) {
        // Looked up again on each call and by a part of the name, because a later step renames the
        // brand to ZZ VOLKSWAGEN.
        const int vw = scalar("select ZNAMKA from ZNAMKE where ZNAMKA <> ? and ZNA_IME containing 'VOLKSWAGEN'", {audi}).toInt();
        // One brand, one brand with a code, and no brand at all are each searched, since every one
        // of them can reach the rows by another way.
        const struct { int brand; const char *code, *name; } searches[] = {
            {audi, "", ""}, {vw, "", ""}, {audi, "L", ""}, {vw, "L", ""}, {0, "", "T"}, {0, "L", ""}};
        for (const auto &c : searches) {
            const QStringList listed = ordered(rows(selectColorA(), criteriaA(c.brand, c.code, c.name)));
            // At least two rows are needed, or the comparison of order would prove nothing.
            EXPECT_GT(listed.size(), 1) << when << " " << c.brand << c.code << c.name;
            EXPECT_EQ(listed, expected(c.brand, c.code, c.name)) << when << " " << c.brand << c.code << c.name;
        }
    };
    check("as made");

    // Names of their own that sort first and last, a country renamed past others, a code renamed, a
    // colour moved to another brand, a brand renamed.
    const int colour = scalar("select BARVA from BARVE where BAR_KODA = 'LY9B'").toInt();
    // No country at all: such a name must take its place where the reference query puts an empty
    // country.
    exec("insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (?, 'TAAA FIRST', null)", {colour});
    exec("insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (?, 'TZZZ LAST', 'DE')", {colour});
    check("new names");
    // All German names move behind other countries without a change to their own rows, so the kept
    // order must follow a change in another table.
    exec("update DRZAVE set IME = 'ZZ' || IME where DRZAVA = 'DE'");
    check("a country renamed");
    // 0 sorts before Y, so the colour moves ahead of LY7G and LY7W, while the code still begins
    // with the L that the searches ask for.
    exec("update BARVE set BAR_KODA = 'L0Y9B' where BARVA = ?", {colour});
    check("a code renamed");
    const int vw = scalar("select ZNAMKA from ZNAMKE where ZNA_IME = 'VOLKSWAGEN'").toInt();
    // The changes add up: the colour arrives at its new brand with the new code and the two added
    // names.
    exec("update BARVE set ZNAMKA = ? where BARVA = ?", {vw, colour});
    check("a colour moved to another brand");
    // Renaming the brand must reach the names two tables away, through its colours.
    exec("update ZNAMKE set ZNA_IME = 'ZZ VOLKSWAGEN' where ZNAMKA = ?", {vw});
    check("a brand renamed");

    // Parts that begin others (a shorter one sorts first) and a country beyond ASCII.
    exec("insert into DRZAVE (DRZAVA, IME) values ('QC', 'Čile')");
    // AUDI SPORT begins with AUDI, LY9 B with LY9 and TX with T. If the four parts were joined
    // without a mark between them, the end of a short part would be compared with the middle of a
    // longer one and the order could go wrong.
    exec("insert into ZNAMKE (ZNAMKA, ZNA_IME, TIP_ZNAMKE)"
         " select 9001, 'AUDI SPORT', TIP_ZNAMKE from ZNAMKE where ZNAMKA = ?", {audi});
    // The shared beginning of two inserts below; the caller adds the code and the closing
    // parenthesis.
    const QString audiColour = "  insert into BARVE (ZNAMKA, BAR_KODA) values (" + QString::number(audi) + ", ";
    exec("execute block as declare c integer; begin" + audiColour + "'LY9') returning BARVA into c;"
         "  insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (:c, 'TX', 'QC');"
         "  insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (:c, 'T', 'QC');"
         + audiColour + "'LY9 B') returning BARVA into c;"
         "  insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (:c, 'TX', 'QC');"
         "  insert into BARVE (ZNAMKA, BAR_KODA) values (9001, 'L1') returning BARVA into c;"
         "  insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (:c, 'TY', null); "
         "end");
    check("parts that begin others");
}

TEST_F(ColourSearch, TextAnywhereFollowsChangesOfNamesAndCodes)
{
    const QStringList audiCodes = {"AUDI/LY7G/QUARZGRAU", "AUDI/LY7W/TORNADO RED", "AUDI/LY7W/TORNADOROT"};
    EXPECT_EQ(searchC("*Y7", "010"), audiCodes) << "two characters: read through";
    EXPECT_EQ(searchC("*LY7", "010"), audiCodes) << "three or more: from the trigram index";
    // Several stars split the text into parts that must come in this order: NADO and then ROT.
    // TORNADO RED has the first part but not the second.
    EXPECT_EQ(searchC("*NADO*ROT", "100"), QStringList({"AUDI/LY7W/TORNADOROT", "VOLKSWAGEN/LY3D/TORNADOROT"}));

    const int colour = scalar("select BARVA from BARVE where BAR_KODA = 'LY9B'").toInt();
    // A second name for the same colour, next to BRILLANTSCHWARZ, so that later a change of the
    // code concerns two names.
    exec("insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (?, 'MITTERNACHTSCHWARZ', 'DE')", {colour});
    EXPECT_EQ(searchC("*NACHTSCH", "100"), QStringList({"AUDI/LY9B/MITTERNACHTSCHWARZ"}));
    exec("update BARVE_IMENA set BAR_IME = 'NACHTBLAU' where BAR_IME = 'MITTERNACHTSCHWARZ'");
    exec("update BARVE set BAR_KODA = 'QQ9B' where BARVA = ?", {colour});
    // NACHTBLAU still has NACHT but no longer NACHTSCH; an entry left from the old name must not
    // bring it back.
    EXPECT_TRUE(searchC("*NACHTSCH", "100").isEmpty());
    EXPECT_EQ(searchC("*CHTBL", "100"), QStringList({"AUDI/QQ9B/NACHTBLAU"}));
    // Search A has to see the renamed texts just as search C does.
    EXPECT_EQ(searchA(criteriaA(audi, {}, "*CHTBL")), QStringList({"AUDI/QQ9B/NACHTBLAU"}));
    EXPECT_EQ(searchC("*Q9B", "010").size(), 2) << "both names of the renamed code";
    EXPECT_TRUE(searchC("*Y9B", "010").isEmpty());

    const int name = scalar("select BARVA_IME from BARVE_IMENA where BAR_IME = 'NACHTBLAU'").toInt();
    exec("delete from BARVE_IMENA where BARVA_IME = ?", {name});
    EXPECT_TRUE(searchC("*CHTBL", "100").isEmpty());
    // After a deletion the index must be empty for that key too: PODROCJE 1 holds the trigrams of
    // names, with KLJUC as the name's key.
    EXPECT_EQ(scalar("select count(*) from TRIGRAMI where PODROCJE = 1 and KLJUC = ?", {name}).toInt(), 0);
}

// Counting an entry's rows at search time stops at a thousand; when every trigram of a text is above that,
// the counts kept by SYS_COUNT_TRIGRAMS still tell the rarest.
TEST_F(ColourSearch, TextAnywhereStartsFromItsRarestTrigramAboveTheCountingCap)
{
    const int colour = scalar("select BARVA from BARVE where BAR_KODA = 'LY7W'").toInt();
    // Adds 1100 names with JKWX and 2200 with JKWZ. The trigram JKW is then in all 3300 and KWX in
    // 1100, so both are above the cap and yet differ in how rare they are.
    exec("execute block (c integer = ?) as declare i integer = 0; begin"
         " while (i < 3300) do begin"
         "   insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA) values (:c, iif(:i < 1100, 'JKWX ', 'JKWZ ') || :i, 'DE');"
         "   i = i + 1; end end", {colour});
    const QString rarest = "select SYS_RAREST_TRIGRAM(1, '*JKWX') from RDB$DATABASE";
    EXPECT_EQ(scalar(rarest).toString(), "JKW") << "both counted up to the cap: the first";
    exec("execute procedure SYS_COUNT_TRIGRAMS");
    // With kept counts of at least 3300 and 1100 the second trigram wins.
    EXPECT_EQ(scalar(rarest).toString(), "KWX");
    // The starting trigram decides how much is read, not what is found: all 1100 names must come.
    EXPECT_EQ(searchC("*JKWX", "100").size(), 1100);
}

TEST_F(ColourSearch, QuotesAndWildcardCharactersAreTextAndChangeNothing)
{
    const int colour = scalar("select BARVA from BARVE where BAR_KODA = 'LY7W'").toInt();
    // The name is bound as a parameter, so its quote needs no doubling here. It holds a quote, a
    // percent sign and an underscore for the searches below.
    exec("insert into BARVE_IMENA (BARVA, BAR_IME, DRZAVA, VELJA_OD, VELJA_DO) values (?, ?, 'DE', 2000, 2010)",
         {colour, "O'NEIL 100%_GREEN"});
    // Counted after the insert, so that the last check compares against the state the searches
    // began with.
    const int before = scalar("select count(*) from BARVE_IMENA").toInt();

    EXPECT_EQ(searchC("o'neil 100%_", "100"), QStringList({"AUDI/LY7W/O'NEIL 100%_GREEN"}));
    EXPECT_EQ(searchA(criteriaA(audi, {}, "*'NEIL 100%_*")), QStringList({"AUDI/LY7W/O'NEIL 100%_GREEN"}));
    EXPECT_TRUE(searchC("O'NEIL 100%X", "100").isEmpty()) << "% is not a wildcard";
    // If the underscore stood for any one character, it would match the blank in "NEIL 100" and
    // the name would be found.
    EXPECT_TRUE(searchC("*NEIL_1", "100").isEmpty()) << "_ is not a wildcard";
    // Text shaped like SQL must be searched for as it stands: no name contains it, and the count
    // at the end shows that no row was removed.
    EXPECT_TRUE(searchC("'; delete from BARVE_IMENA; --", "111").isEmpty());
    EXPECT_TRUE(searchA(criteriaA(audi, "LY7W' or '1' = '1")).isEmpty());
    EXPECT_TRUE(searchB(0, "12A' or '1' = '1", 0, 0).isEmpty());
    EXPECT_EQ(scalar("select count(*) from BARVE_IMENA").toInt(), before);
}

} // namespace

// A brand name as long as its column allows travels whole through every search and the result.
TEST_F(ColourSearch, BrandNameOfTheColumnsFullLength)
{
    // 5 characters and 95 times Ž make 100 characters, but 195 bytes in UTF-8, so a limit counted
    // in bytes would be passed long before the column's own.
    const QString longName = QStringLiteral("AUDI ") + QString(95, QChar(0x017D)); // Ž
    // Changed by key, so audi in the fixture still points to the same brand.
    exec("update ZNAMKE set ZNA_IME = ? where ZNAMKA = ?", {longName, audi});
    const QString expected = longName + "/LY7W/TORNADOROT";
    // The searches run while this list is built, which has to be after the brand is renamed. Each
    // starts from a different criterion, and the text of the third itself contains letters beyond
    // ASCII.
    const struct
    {
        const char *search;
        QStringList found;
    } cases[] = {
        {"A by brand and code", searchA(criteriaA(audi, "LY7W"))},
        {"B by position code", searchB(0, "12A", 0, 0)},
        {"C by brand name", searchC("AUDI ŽŽŽ", "001")},
        {"C by code", searchC("LY7W", "010")},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(c.found.contains(expected)) << c.search << ": " << c.found.join(" | ").toStdString();
}

/*
 * Checks the stepwise search that narrows brand, code, colour name and variant down to one chip
 * and its shade. Each choice fills the list below it and clears what was chosen further down, so
 * tests have to open the dataset and then choose from the top. Only a variant with a usable shade
 * makes the result ready to be returned.
 */
#include "entry/EntryFixture.h"

#include "entry/ChipSearch.h"

namespace {

class ChipSearchTest : public EntryFixture
{
protected:
    // Finds the key of an entry by its text in the list now loaded. A missing text is reported as
    // a failure but does not stop the test; the 0 returned then is also the value for nothing
    // chosen.
    int keyOf(ChipSearch::Level level, const QString &text) const
    {
        for (const ChipSearch::Choice &choice : search->choices(level))
            if (choice.text == text)
                return choice.key;
        ADD_FAILURE() << "no " << text.toStdString();
        return 0;
    }


    // The order is fixed: each keyOf() looks in a list that the choice before it has filled.
    // OpenDataset() must have loaded the brands already.
    void chooseDownToTornadorot()
    {
        search->chooseBrand(keyOf(ChipSearch::Brand, QStringLiteral("AUDI")));
        search->chooseCode(keyOf(ChipSearch::Code, QStringLiteral("LY7W")));
        search->chooseColourName(keyOf(ChipSearch::ColourName, QStringLiteral("TORNADOROT")));
    }

    void SetUp() override
    {
        // The base fixture goes first, because the search is built on the pigmora object it
        // provides.
        EntryFixture::SetUp();
        search = std::make_unique<ChipSearch>(*pigmora);
    }

    std::unique_ptr<ChipSearch> search;
};

TEST_F(ChipSearchTest, AudiLy7wTornadorotVariantFindsChip1001)
{
    search->OpenDataset();
    chooseDownToTornadorot();
    ASSERT_EQ(search->choices(ChipSearch::Variant).size(), 1);
    search->chooseVariant(keyOf(ChipSearch::Variant, QStringLiteral("1")));
    EXPECT_EQ(search->chipText(), QStringLiteral("1001"));
    EXPECT_EQ(search->FNiansa, scalar(QStringLiteral("select NIANSA from NIANSE where CHIP = 1001")).toInt());
    EXPECT_TRUE(search->canChoose());
}

TEST_F(ChipSearchTest, BrandsComeByNameAndEachChoiceEmptiesTheListsBelow)
{
    // The new brand borrows AUDI's vehicle type and sorts ahead of the others. It has no colours
    // of its own, so choosing it later leaves even the list of codes empty.
    exec(QStringLiteral("insert into ZNAMKE (ZNA_IME, TIP_ZNAMKE) select 'AAA PRVA', TIP_ZNAMKE from ZNAMKE where ZNA_IME = 'AUDI'"));
    search->OpenDataset();
    QStringList names;
    for (const ChipSearch::Choice &choice : search->choices(ChipSearch::Brand))
        names << choice.text;
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names.value(0), QStringLiteral("AAA PRVA"));

    chooseDownToTornadorot();
    search->chooseVariant(keyOf(ChipSearch::Variant, QStringLiteral("1")));
    search->chooseBrand(keyOf(ChipSearch::Brand, QStringLiteral("AAA PRVA")));
    EXPECT_TRUE(search->choices(ChipSearch::Code).isEmpty());
    EXPECT_TRUE(search->choices(ChipSearch::ColourName).isEmpty());
    EXPECT_TRUE(search->choices(ChipSearch::Variant).isEmpty());
    EXPECT_EQ(search->chosen(ChipSearch::Code), 0);
    EXPECT_EQ(search->chosen(ChipSearch::Variant), 0);
    EXPECT_EQ(search->FNiansa, 0);
    EXPECT_TRUE(search->chipText().isEmpty());
    EXPECT_FALSE(search->canChoose());

    chooseDownToTornadorot();
    // Choosing 0 takes the choice back, and the lists below empty just as they do after a change
    // of brand.
    search->chooseCode(0);
    EXPECT_TRUE(search->choices(ChipSearch::ColourName).isEmpty());
    EXPECT_TRUE(search->choices(ChipSearch::Variant).isEmpty());
}

TEST_F(ChipSearchTest, OnlyAShadeAboveZeroWithItsChipCanBeReturned)
{
    search->OpenDataset();
    chooseDownToTornadorot();
    // A variant written before its shade was chosen.
    exec(QStringLiteral("insert into VARIANTE (BARVA_IME, NIANSA, VAR_IME) values (?, 0, 'FINA')"),
         {search->chosen(ChipSearch::ColourName)});
    // Choosing the same colour name again reloads its variants; the list read earlier does not
    // contain FINA.
    search->chooseColourName(search->chosen(ChipSearch::ColourName));
    EXPECT_EQ(refusal([&] { search->chooseVariant(keyOf(ChipSearch::Variant, QStringLiteral("FINA"))); }),
              QStringLiteral("Ne najdem nianse"));
    EXPECT_EQ(search->FNiansa, 0);
    EXPECT_FALSE(search->canChoose());

    search->chooseBrand(keyOf(ChipSearch::Brand, QStringLiteral("AUDI")));
    // Choosing the brand again has cleared code and colour name, so the variant is refused
    // whatever its key; 1 is just a number.
    EXPECT_EQ(refusal([&] { search->chooseVariant(1); }), QStringLiteral("Niso izbrana vsa polja"));
    EXPECT_FALSE(search->canChoose());
}

} // namespace

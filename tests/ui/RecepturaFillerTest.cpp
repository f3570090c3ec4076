/*
 * Checks how `FillReceptura` builds one formula record from the grids' models, without a database
 * or window. The fixture fills four small models and a sources struct that points at them and
 * names the focused rows. Each test changes the sources or a model, calls the function, and
 * compares the record's fields with the cells they should come from.
 */
#include "dataset/RowTableModel.h"
#include "formula/RecepturaFiller.h"

#include <gtest/gtest.h>

namespace {

// Cells are matched to columns by position, so each row must follow the order of `columns`.
void fill(RowTableModel &model, const QStringList &columns, const QVector<RowTableModel::Row> &rows)
{
    model.setColumns(columns);
    model.setRows(rows);
}

class RecepturaFillerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QStringList colour = {QStringLiteral("BARVA"), QStringLiteral("ZNA_IME"), QStringLiteral("BAR_KODA"),
                                    QStringLiteral("BAR_IME"), QStringLiteral("B_SESTAVLJENA"), QStringLiteral("VELJA_OD"),
                                    QStringLiteral("VELJA_DO"), QStringLiteral("calcAktualnost")};
        // The 1 under B_SESTAVLJENA marks this colour as composed, which decides how a related
        // colour's code is written.
        fill(m_results, colour, {{7, QStringLiteral("AUDI"), QStringLiteral("LY7W"), QStringLiteral("TORNADOROT"), 1, 1996, 2016,
                                  QStringLiteral("2020-05-04 10:00")}});
        fill(m_related, colour, {{8, QString(), QStringLiteral("LY3D"), QStringLiteral("TORNADO"), 0, 2002, 2023, QString()}});
        fill(m_variants, {QStringLiteral("RECEPT"), QStringLiteral("VAR_IME"), QStringLiteral("KVALITETA_IME"),
                          QStringLiteral("SLOJ_PREVOD"), QStringLiteral("PIGMKODE")},
             {{41, QStringLiteral("1"), QStringLiteral("2K"), QStringLiteral("Osnova"), QStringLiteral("12A")}});
        fill(m_positions, {QStringLiteral("OPIS"), QStringLiteral("BOKSOPIS")},
             {{QStringLiteral("11B"), QStringLiteral("BOX B")}, {QStringLiteral("12A"), QStringLiteral("BOX A")}});
        // Filled by position, so the values must stay in the order of the struct's fields. The
        // number after a model is its focused row.
        m_sources = {stSelectionA, &m_results, 0, &m_related, 0, false, &m_variants, 0, &m_positions, nullptr, nullptr,
                     QStringLiteral("moj"), QString(), QStringLiteral("opomba"), {}};
    }

    // The sources hold plain pointers to these models, so the models must live as long as
    // `m_sources` is used.
    RowTableModel m_results, m_related, m_variants, m_positions;
    RecepturaSources m_sources;
    TReceptura m_receptura;
};

TEST_F(RecepturaFillerTest, DatabaseFormulaTakesTheFocusedRowsAndTheLastPosition)
{
    ASSERT_TRUE(FillReceptura(m_receptura, m_sources));
    EXPECT_EQ(m_receptura.Recept, 41);
    EXPECT_EQ(m_receptura.Baza_Od, QStringLiteral("1996"));
    EXPECT_EQ(m_receptura.Pigmkoda, QStringLiteral("12A"));
    // Two positions are given, 11B in BOX B and then 12A in BOX A; the box of the last row is
    // taken.
    EXPECT_EQ(m_receptura.Boks, QStringLiteral("BOX A"));
    EXPECT_EQ(m_receptura.Komentar_User, QStringLiteral("moj"));
    EXPECT_EQ(m_receptura.OpombeIzpis, QStringLiteral("opomba"));
    // Brand, code and name come from the focused colour, and after the comma follow the variant's
    // name, quality, layer and pigment codes.
    EXPECT_EQ(m_receptura.TehtanjeNaslov, QStringLiteral("AUDI/ LY7W/ TORNADOROT, 1/ 2K/ Osnova/ 12A"));
}

TEST_F(RecepturaFillerTest, FocusedRelatedColourOfAComposedColourNamesBoth)
{
    m_sources.relatedFocused = true;
    ASSERT_TRUE(FillReceptura(m_receptura, m_sources));
    // The related row has no brand of its own, so AUDI comes from the main colour.
    EXPECT_EQ(m_receptura.Zna_Ime, QStringLiteral("AUDI"));
    // Main code, related code, then the main colour's name in brackets.
    EXPECT_EQ(m_receptura.Bar_Koda, QStringLiteral("LY7W / LY3D (TORNADOROT)"));
    EXPECT_EQ(m_receptura.Bar_Ime, QStringLiteral("TORNADO"));
    // The same row with B_SESTAVLJENA at 0: the related code now stands alone.
    m_results.setRows({{7, QStringLiteral("AUDI"), QStringLiteral("LY7W"), QStringLiteral("TORNADOROT"), 0, 1996, 2016, QString()}});
    ASSERT_TRUE(FillReceptura(m_receptura, m_sources));
    EXPECT_EQ(m_receptura.Bar_Koda, QStringLiteral("LY3D"));
}

TEST_F(RecepturaFillerTest, ColourWithoutFormulaIsRefused)
{
    m_variants.clear();
    // With no variant rows left, -1 stands for no focused row.
    m_sources.variantRow = -1;
    EXPECT_FALSE(FillReceptura(m_receptura, m_sources));
    EXPECT_EQ(m_receptura.Recept, 0);
}

TEST_F(RecepturaFillerTest, OwnFormulaTakesItsKeyAndDate)
{
    m_sources.kind = stLastne;
    m_sources.ownComment = QStringLiteral("lastna");
    ASSERT_TRUE(FillReceptura(m_receptura, m_sources));
    // The key is the focused result's BARVA, 7, not the variant's RECEPT, 41.
    EXPECT_EQ(m_receptura.Recept, 7);
    EXPECT_EQ(m_receptura.Komentar_User, QStringLiteral("lastna"));
    // The date is read from the calcAktualnost text, "2020-05-04 10:00".
    EXPECT_EQ(m_receptura.Aktualnost.date(), QDate(2020, 5, 4));
}

} // namespace

/*
 * Checks how ColourCodes opens, creates, renames and deletes the colour codes of one brand in a
 * test database. Init has to come first, as it chooses the brand and the colour that rename and
 * removeCurrent then act on. The tests compare the editor's current code and key with the stored
 * rows, above all after a refused change, when both must still show the old state. The editors
 * work on a record set owned by the fixture.
 */
#include "data/PigmoraFixture.h"

#include "core/error/AppError.h"
#include "masterdata/ColourCodes.h"

namespace {

class ColourCodesTest : public PigmoraFixture
{
protected:
    // The base set-up comes first because the lookups need its database. LY7W is looked up within
    // AUDI, and a key of 0 would mean that the demo data lacks it.
    void SetUp() override
    {
        PigmoraFixture::SetUp();
        audi = scalar(QStringLiteral("SELECT ZNAMKA FROM ZNAMKE WHERE ZNA_IME = 'AUDI'")).toInt();
        ly7w = scalar(QStringLiteral("SELECT BARVA FROM BARVE WHERE BAR_KODA = 'LY7W' AND ZNAMKA = ?"), {audi}).toInt();
        ASSERT_GT(ly7w, 0);
    }

    QString codeOf(int barva)
    {
        return scalar(QStringLiteral("SELECT BAR_KODA FROM BARVE WHERE BARVA = ?"), {barva}).toString();
    }
    // Counts the codes of AUDI alone; tests compare it before and after a call to see whether a
    // row was added or removed.
    int codes() { return count(QStringLiteral("BARVE"), QStringLiteral("ZNAMKA = ?"), {audi}); }

    // A colour name with a variant on a new shade that has a formula.
    int shadeWithFormula(int barva)
    {
        // A formula hangs on a shade, and a colour reaches it through a name and a variant, so all
        // four rows are needed. Each new key is read back as the highest one, which holds as long
        // as keys rise and nobody else inserts meanwhile.
        exec(QStringLiteral("INSERT INTO BARVE_IMENA (BAR_IME, BARVA) VALUES ('IME', ?)"), {barva});
        const int name = scalar(QStringLiteral("SELECT MAX(BARVA_IME) FROM BARVE_IMENA")).toInt();
        exec(QStringLiteral("INSERT INTO NIANSE (CHIP) VALUES (NULL)"));
        const int shade = scalar(QStringLiteral("SELECT MAX(NIANSA) FROM NIANSE")).toInt();
        exec(QStringLiteral("INSERT INTO VARIANTE (BARVA_IME, NIANSA, VAR_IME) VALUES (?, ?, 'OSNOVNA')"),
             {name, shade});
        exec(QStringLiteral(
                 "INSERT INTO RECEPTI (NIANSA, KVALITETA) VALUES (?, (SELECT MIN(KVALITETA) FROM KVALITETE))"),
             {shade});
        return shade;
    }

    int audi = 0;
    int ly7w = 0;
    RecordSet colours;
};

TEST_F(ColourCodesTest, InitOpensByKeyOrCodeAndCreatesOnlyANamedCode)
{
    struct Case
    {
        const char *what;
        int key; // -1: LY7W's key
        const char *code;
        bool done;
        const char *opened; // the code open afterwards; nullptr when Init throws
        int newCodes;
    };
    // A key is tried before a code, and the code serves when the key is gone. " ly7w" also shows
    // that a leading blank is ignored. Only a code without a match adds a row.
    const Case cases[] = {
        {"neither key nor code does nothing", 0, "", false, "", 0},
        {"by key", -1, "", true, "LY7W", 0},
        {"by code, without regard to case", 0, " ly7w", true, "LY7W", 0},
        {"a code the brand lacks is created at once", 0, "nova1", true, "NOVA1", 1},
        {"a vanished key falls back to its code", 999999, "LY7W", true, "LY7W", 0},
        {"a vanished key without a code", 999999, "", true, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new editor, but the record set and the database carry over: NOVA1 stays
        // once created, which is why counts are compared with the value taken just before.
        ColourCodes editor(*pigmora, colours);
        const int before = codes();
        const int key = c.key == -1 ? ly7w : c.key;
        if (!c.opened) {
            // Caught by hand because the message matters too: it must name the key that was not
            // found.
            try {
                editor.Init(audi, key, QString::fromLatin1(c.code));
                ADD_FAILURE() << "no error";
            } catch (const AppError &error) {
                EXPECT_EQ(error.message(), QStringLiteral("Ne najdem barve 999999"));
            }
        } else {
            EXPECT_EQ(editor.Init(audi, key, QString::fromLatin1(c.code)), c.done);
            EXPECT_EQ(editor.Bar_koda(), QString::fromLatin1(c.opened));
            if (c.done) {
                // Looks the editor's key up in the database, so the open code and the stored row
                // are known to belong together.
                EXPECT_EQ(codeOf(editor.Barva()), QString::fromLatin1(c.opened));
            }
        }
        EXPECT_EQ(codes(), before + c.newCodes);
    }
}

TEST_F(ColourCodesTest, ARenameIsStoredInCapitalsAndRefusedOntoAnotherColoursCode)
{
    ColourCodes editor(*pigmora, colours);
    ASSERT_TRUE(editor.Init(audi, 0, QStringLiteral("PREIMENUJ")));
    const int renamed = editor.Barva();
    editor.rename(QStringLiteral("abc"));
    EXPECT_EQ(codeOf(renamed), QStringLiteral("ABC"));
    EXPECT_EQ(editor.Bar_koda(), QStringLiteral("ABC"));

    // The lower-case text is refused as well, so the clash is looked for after the code is put in
    // capitals.
    EXPECT_THROW(editor.rename(QStringLiteral("ly7w")), AppError);
    EXPECT_EQ(codeOf(renamed), QStringLiteral("ABC"));
    EXPECT_EQ(codeOf(ly7w), QStringLiteral("LY7W"));
    EXPECT_EQ(editor.Bar_koda(), QStringLiteral("ABC")) << "the record set holds no half-made change";
}

TEST_F(ColourCodesTest, DeletingRefusesToStrandFormulasAndOtherwiseMovesOn)
{
    ColourCodes editor(*pigmora, colours);
    ASSERT_TRUE(editor.Init(audi, 0, QStringLiteral("BRISI")));
    const int doomed = editor.Barva();
    const int shade = shadeWithFormula(doomed);
    const int before = codes();
    // The shade's one variant belongs to this colour, so deleting the colour would leave the
    // formula unreachable.
    EXPECT_THROW(editor.removeCurrent(), AppError);
    EXPECT_EQ(codes(), before) << "nothing deleted while its formula has no other way in";

    // Another colour's variant leads to the same shade: the formula stays reachable.
    const int other =
        scalar(QStringLiteral("SELECT FIRST 1 BARVA_IME FROM BARVE_IMENA WHERE BARVA = ?"), {ly7w}).toInt();
    exec(QStringLiteral("INSERT INTO VARIANTE (BARVA_IME, NIANSA, VAR_IME) VALUES (?, ?, 'DRUGA')"), {other, shade});
    // True means that another colour of the brand is open afterwards; the checks below confirm it,
    // and that the deleted colour's names went with it.
    EXPECT_TRUE(editor.removeCurrent());
    EXPECT_EQ(codes(), before - 1);
    EXPECT_EQ(count(QStringLiteral("BARVE_IMENA"), QStringLiteral("BARVA = ?"), {doomed}), 0);
    EXPECT_NE(editor.Barva(), doomed);
    EXPECT_FALSE(editor.Bar_koda().isEmpty());
}

TEST_F(ColourCodesTest, DeletingABrandsLastColourLeavesNothingOpen)
{
    // A new brand has no colours, so the one created by Init is both its first and its last.
    exec(QStringLiteral(
        "INSERT INTO ZNAMKE (ZNA_IME, TIP_ZNAMKE) VALUES ('PRAZNA', (SELECT MIN(TIP_ZNAMKE) FROM TIPI_ZNAMK))"));
    const int empty = scalar(QStringLiteral("SELECT ZNAMKA FROM ZNAMKE WHERE ZNA_IME = 'PRAZNA'")).toInt();
    ColourCodes editor(*pigmora, colours);
    ASSERT_TRUE(editor.Init(empty, 0, QStringLiteral("EDINA")));
    // False reports that no colour is left to open, and the key falls back to 0.
    EXPECT_FALSE(editor.removeCurrent());
    EXPECT_EQ(editor.Barva(), 0);
    EXPECT_EQ(count(QStringLiteral("BARVE"), QStringLiteral("ZNAMKA = ?"), {empty}), 0);
}

} // namespace

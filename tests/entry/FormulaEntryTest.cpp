/*
 * Calls the formula entry directly, without its window, and compares its state with what SQL reads
 * from the demo database. Choices run from brand through code, colour name and variant to shade
 * and formula, so a test either walks that order or jumps to a known place with
 * chooseTornadorot(). Answers go into boxes.answers before the step that asks, and a question
 * without one counts as declined. Refusals arrive as AppError, whose text refusal() hands back for
 * comparison. The fixture's function stands in for the colour editor, and no variant editor is
 * installed.
 */
#include "entry/EntryFixture.h"

#include "entry/EntryTexts.h"

namespace {

using FormulaEntryTest = EntryFixture;

// Follows a colour from a code that doesn't exist yet down to its formula lines, checking at each
// level which rows are written and which are only proposed.
TEST_F(FormulaEntryTest, NewCodeNameDefaultVariantChipAndFormulaWithTwoLines)
{
    entry->setZnamka(audi);
    boxes.answers = {UserMessages::Yes};
    entry->codeTyped(QStringLiteral("zz9z"));
    ASSERT_EQ(entry->BarKoda(), QStringLiteral("ZZ9Z"));
    // value(0) gives an empty text when no box was shown, so a missing question fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(boxes.shown.value(0), QStringLiteral("question: Dodam novo Kodo barve?"));

    boxes.answers = {UserMessages::Ok};
    entry->colourNameTyped(QStringLiteral("testrot"));
    ASSERT_GT(entry->Barva_Ime(), 0);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Dodam novo barvo?"));
    // The default variant is only proposed here: its name and the chip marker show, but it gets
    // its row only when the variant panel is left.
    EXPECT_TRUE(entry->pendingDefaultVariant());
    EXPECT_EQ(entry->variantText(), QStringLiteral("OSNOVNA"));
    EXPECT_TRUE(entry->chipMarkerVisible());
    const int chip = entry->proposedChip();
    // Compared before saving, because the stored chip then becomes the highest itself. With 1100
    // as the highest, the proposal is 1101.
    EXPECT_EQ(chip, scalar(QStringLiteral("select max(CHIP) + 1 from NIANSE")).toInt());

    boxes.answers = {UserMessages::Ok};
    // The chip goes in as text, the way its field holds it. One Ok stores both the shade and the
    // variant that points to it.
    entry->leaveVariantPanel(QString::number(chip));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Chip še ni shranjen. Želite shraniti?"));
    ASSERT_GT(entry->Varianta(), 0);
    ASSERT_GT(entry->Niansa(), 0);
    EXPECT_FALSE(entry->chipMarkerVisible());
    EXPECT_EQ(scalar(QStringLiteral("select CHIP from NIANSE where NIANSA = ?"), {entry->Niansa()}).toInt(), chip);
    // toInt() gives 0 for a null as well, so this holds whether the column is null or zero.
    EXPECT_EQ(scalar(QStringLiteral("select BARVA_OSNOVNA from NIANSE where NIANSA = ?"), {entry->Niansa()}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select VAR_IME from VARIANTE where VARIANTA = ?"), {entry->Varianta()}).toString(),
              QStringLiteral("OSNOVNA"));

    boxes.answers = {UserMessages::Yes};
    entry->addQuality(1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("MsgDodamRecept")); // no built-in text: the key shows
    ASSERT_GT(entry->Recept(), 0);
    const auto formula = rows(QStringLiteral("select NIANSA, KVALITETA, SLOJ, RAZLICICA, AKTIVNOST from RECEPTI where RECEPT = ?"),
                              {entry->Recept()});
    // Must stop the test on failure, since the checks below index the first row.
    ASSERT_EQ(formula.size(), 1u);
    EXPECT_EQ(formula[0].value(QStringLiteral("NIANSA")).toInt(), entry->Niansa());
    // A formula added by quality alone starts on layer 1 with RAZLICICA 1, and is active unless
    // setNewFormulasActive(false) was called.
    EXPECT_EQ(formula[0].value(QStringLiteral("SLOJ")).toInt(), 1);
    EXPECT_EQ(formula[0].value(QStringLiteral("RAZLICICA")).toInt(), 1);
    EXPECT_EQ(formula[0].value(QStringLiteral("AKTIVNOST")).toInt(), 1);
    EXPECT_EQ(entry->Kvaliteta(), 1);
    EXPECT_EQ(entry->Sloj(), 1);
    EXPECT_EQ(entry->Razlicica(), 1);

    entry->appendLine(1, 120.5);
    entry->appendLine(2, 30.25);
    // Counted in the record set and in the table, so a line that reached only one of them is
    // noticed. The quantities add up as 120.5 + 30.25 = 150.75.
    EXPECT_EQ(entry->dsMixRec.recordCount(), 2);
    EXPECT_EQ(count(QStringLiteral("MIX_REC"), QStringLiteral("RECEPT = ?"), {entry->Recept()}), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(KOLICINA) from MIX_REC where RECEPT = ?"), {entry->Recept()}).toDouble(), 150.75);
}

TEST_F(FormulaEntryTest, CodedDatabaseIsRefusedWithItsText)
{
    EXPECT_EQ(refusal([&] { FormulaEntry::requirePlainDatabase(*pigmora); }), QString());
    pigmora->setEncripted(true);
    // The flag is tested on a module created after it was set. The check is static, so it doesn't
    // need the entry that SetUp() built on the earlier module.
    createModule(); // as at the next start
    EXPECT_EQ(refusal([&] { FormulaEntry::requirePlainDatabase(*pigmora); }),
              QStringLiteral("V kodirani bazi ni mogoče urejati receptov"));
}

// Zero stands for nothing chosen. Clearing a level has to take the ids below it along and close
// their record sets, or later steps would write to rows of the former choice.
TEST_F(FormulaEntryTest, EachLevelClearsTheLevelsBelowIt)
{
    chooseTornadorot();
    // The test set neither the shade nor the formula: choosing the variant brought both.
    ASSERT_EQ(entry->Niansa(), scalar(QStringLiteral("select NIANSA from NIANSE where CHIP = 1001")).toInt());
    ASSERT_GT(entry->Recept(), 0);
    EXPECT_EQ(entry->dsVarKvalitete.recordCount(), 2);
    EXPECT_GT(entry->dsMixRec.recordCount(), 0);
    EXPECT_TRUE(entry->findFormulaEnabled());

    entry->setVarianta(0);
    EXPECT_EQ(entry->Niansa(), 0);
    EXPECT_EQ(entry->Recept(), 0);
    // isOpen() tells a closed set from an open one that merely has no rows, which a record count
    // of 0 would not.
    EXPECT_FALSE(entry->isOpen(entry->dsVarKvalitete));
    EXPECT_FALSE(entry->isOpen(entry->dsMixRec));

    chooseTornadorot();
    // Takes whichever other brand comes first. From the top level the change reaches down through
    // code, colour, name, variant, shade and formula.
    entry->setZnamka(scalar(QStringLiteral("select first 1 ZNAMKA from ZNAMKE where ZNAMKA <> ?"), {audi}).toInt());
    EXPECT_TRUE(entry->BarKoda().isEmpty());
    EXPECT_EQ(entry->Barva(), 0);
    EXPECT_EQ(entry->Barva_Ime(), 0);
    EXPECT_EQ(entry->Varianta(), 0);
    EXPECT_EQ(entry->Niansa(), 0);
    EXPECT_EQ(entry->Recept(), 0);
    EXPECT_FALSE(entry->isOpen(entry->dsBarve_Imena));
    EXPECT_FALSE(entry->isOpen(entry->dsVariante));
}

// The cases share one entry and run in this order, without a reset in between. The first relies on
// no brand being set yet; the others set up what they need themselves. The trailing spaces in two
// of the texts are part of the comparison.
TEST_F(FormulaEntryTest, RefusalsSayTheirTextsExactly)
{
    const struct
    {
        const char *what;
        std::function<void()> step;
        QString text;
    } cases[] = {
        {"colour editor without a brand", [&] { entry->addColour(); }, QStringLiteral("Znamka ni izbrana ")},
        {"edit colour without a code", [&] { entry->setZnamka(audi); entry->editColour(); }, QStringLiteral("Barva ni izbrana ")},
        {"unknown code", [&] { entry->setZnamka(audi); entry->setBarKoda(QStringLiteral("NIČ")); },
         QStringLiteral("Ne najdem barve za kodo NIČ")},
        {"chip not a number", [&] { chooseTornadorot(); entry->chipStep(QStringLiteral("12a"), true); },
         EntryTexts::chipNotNumber(QStringLiteral("12a"))},
        {"variant editor not installed", [&] { chooseTornadorot(); entry->addVariant(QStringLiteral("FINA")); },
         EntryTexts::editorMissing()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(refusal(c.step), c.text) << c.what;
    // The entry only throws; showing the refusal is left to its caller, so no box may have been
    // recorded.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// Names are accepted without regard to case, as "fina" shows, and "0" is valid too. The chip step
// checks the name of the row in editing before it writes anything.
TEST_F(FormulaEntryTest, VariantNamesAreCheckedAgainstTheirList)
{
    EXPECT_TRUE(entry->isVariantTextValid(QStringLiteral("0")));
    EXPECT_TRUE(entry->isVariantTextValid(QStringLiteral("fina")));
    EXPECT_FALSE(entry->isVariantTextValid(QStringLiteral("NAPAČNA")));
    EXPECT_EQ(EntryTexts::invalidVariant(), QStringLiteral("Nepravilna varianta"));

    chooseTornadorot();
    entry->dsVariante.edit();
    entry->dsVariante.setValue(QStringLiteral("VAR_IME"), QStringLiteral("NAPAČNA"));
    // Still the stored name, although the row was changed above: the edit lives in the record set
    // until it is posted.
    const QString before = scalar(QStringLiteral("select VAR_IME from VARIANTE where VARIANTA = ?"), {entry->Varianta()}).toString();
    boxes.answers = {UserMessages::Yes};
    // The question is answered Yes, so it is the name that stops the step. Its text differs from
    // invalidVariant() above.
    EXPECT_EQ(refusal([&] { entry->chipStep(QStringLiteral("1002"), true); }), QStringLiteral("Ime variante ni pravilno"));
    EXPECT_EQ(entry->dsVariante.state(), RecordSet::State::Edit); // the row stays in editing
    EXPECT_EQ(scalar(QStringLiteral("select VAR_IME from VARIANTE where VARIANTA = ?"), {entry->Varianta()}).toString(), before);
}

// The chip belongs to the shade, not to the variant, so changing it links the variant to another
// shade and leaves the former shade's row alone.
TEST_F(FormulaEntryTest, ChangingTheChipAsksAndLinksTheVariantToThatShade)
{
    chooseTornadorot();
    const int variant = entry->Varianta();
    const int shade1002 = scalar(QStringLiteral("select NIANSA from NIANSE where CHIP = 1002")).toInt();

    entry->chipStep(QStringLiteral("1002"), false); // not typed by the operator: the shade stays
    boxes.answers = {UserMessages::No};
    entry->chipStep(QStringLiteral("1002"), true);
    // Two steps but one question: the call with false asked nothing, and the declined one left the
    // link as it was.
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("question: Zamenjam chip?")});
    EXPECT_NE(scalar(QStringLiteral("select NIANSA from VARIANTE where VARIANTA = ?"), {variant}).toInt(), shade1002);

    boxes.answers = {UserMessages::Yes};
    entry->chipStep(QStringLiteral("1002"), true);
    EXPECT_EQ(scalar(QStringLiteral("select NIANSA from VARIANTE where VARIANTA = ?"), {variant}).toInt(), shade1002);
    EXPECT_EQ(entry->Niansa(), shade1002);

    boxes.answers = {UserMessages::Yes};
    entry->chipStep(QStringLiteral("99999"), true); // no shade has it: a new one, the old one kept
    EXPECT_EQ(count(QStringLiteral("NIANSE"), QStringLiteral("CHIP = 99999")), 1);
    EXPECT_EQ(count(QStringLiteral("NIANSE"), QStringLiteral("NIANSA = ?"), {shade1002}), 1);
    EXPECT_GT(entry->Niansa(), 0);

    boxes.answers = {UserMessages::Yes};
    EXPECT_FALSE(refusal([&] { entry->chipStep(QStringLiteral("0"), true); }).isEmpty()); // a chip of 0 is no shade
}

// A formula is told apart by shade, quality, layer and RAZLICICA together, so a move must not land
// on a combination that is already taken.
TEST_F(FormulaEntryTest, LayerMoveOntoAnExistingFormulaIsRefusedAndTheRowReturns)
{
    chooseTornadorot();
    const int recept = entry->Recept();
    const int layer = entry->layerShown();
    const int niansa = entry->Niansa();
    const int quality = entry->qualityShown();
    // Another formula of the same shade and quality on layer 3.
    exec(QStringLiteral("insert into RECEPTI (NIANSA, KVALITETA, SLOJ, RAZLICICA) values (?, ?, 3, ?)"),
         {niansa, quality, entry->Razlicica()});

    EXPECT_FALSE(refusal([&] { entry->changeLayer(3); }).isEmpty());
    // After the refusal the table and the entry must agree again: the old layer in both, and the
    // same formula still selected.
    EXPECT_EQ(scalar(QStringLiteral("select SLOJ from RECEPTI where RECEPT = ?"), {recept}).toInt(), layer);
    EXPECT_EQ(entry->layerShown(), layer);
    EXPECT_EQ(entry->Recept(), recept);

    entry->changeLayer(2); // a free layer: taken by its key
    EXPECT_EQ(scalar(QStringLiteral("select SLOJ from RECEPTI where RECEPT = ?"), {recept}).toInt(), 2);
    EXPECT_EQ(entry->layerShown(), 2);
    // The move changes the row in place, so the formula keeps its id.
    EXPECT_EQ(entry->Recept(), recept);
}

TEST_F(FormulaEntryTest, NewLayerRowCreatesItsFormulaAfterTheQuestion)
{
    chooseTornadorot();
    const int recept = entry->Recept();
    // Declining creates nothing, yet the formula chosen before is no longer selected: Recept() is
    // 0 afterwards.
    entry->addLayer(3); // declined
    EXPECT_EQ(boxes.lastText(), QStringLiteral("MsgDodamRecept"));
    EXPECT_EQ(entry->Recept(), 0);

    entry->setNewFormulasActive(false);
    boxes.answers = {UserMessages::Yes};
    entry->addLayer(3);
    ASSERT_GT(entry->Recept(), 0);
    // A different id shows that a row was added and the earlier formula wasn't moved to layer 3.
    EXPECT_NE(entry->Recept(), recept);
    EXPECT_EQ(scalar(QStringLiteral("select SLOJ from RECEPTI where RECEPT = ?"), {entry->Recept()}).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select AKTIVNOST from RECEPTI where RECEPT = ?"), {entry->Recept()}).toInt(), 0);
    EXPECT_EQ(entry->layerShown(), 3);
}

// Whether a variant can go depends on its shade. The last variant of a shade that still has
// formulas stays; one that shares its shade can go after a second question, and the shade remains.
TEST_F(FormulaEntryTest, DeletingVariantsAndFormulasAsksAsTheyShould)
{
    chooseTornadorot();
    const int variant = entry->Varianta();
    const int recept = entry->Recept();

    boxes.answers = {UserMessages::Ok};
    entry->deleteVariant();
    // The Ok answers the first question only; the second box just informs, and the variant is
    // still there.
    EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("question: Brišem varianto 1 ?"),
                                        QStringLiteral("information: Varianta je edina, ki uporablja to nianso.\r\nNajprej briši recepte...")}));
    EXPECT_EQ(count(QStringLiteral("VARIANTE"), QStringLiteral("VARIANTA = ?"), {variant}), 1);

    entry->deleteFormula(); // declined
    EXPECT_EQ(boxes.lastText(), QStringLiteral("MsgBrisiRecept"));
    EXPECT_EQ(count(QStringLiteral("RECEPTI"), QStringLiteral("RECEPT = ?"), {recept}), 1);
    boxes.answers = {UserMessages::Yes};
    entry->deleteFormula();
    EXPECT_EQ(count(QStringLiteral("RECEPTI"), QStringLiteral("RECEPT = ?"), {recept}), 0);

    // A second variant on the same shade: asked once more, only the variant goes.
    exec(QStringLiteral("insert into VARIANTE (BARVA_IME, NIANSA, VAR_IME) values (?, ?, 'FINA')"), {entry->Barva_Ime(), entry->Niansa()});
    // Emptied so that index 1 below means the second box of this deletion. The answers are used in
    // order: Ok for the question, Yes for the warning.
    boxes.shown.clear();
    boxes.answers = {UserMessages::Ok, UserMessages::Yes};
    entry->deleteVariant();
    EXPECT_EQ(boxes.shown.value(1), QStringLiteral("warning: Tudi druge variante uporabljajo to nianso.\r\nAli pobrišem samo to varianto?"));
    EXPECT_EQ(count(QStringLiteral("VARIANTE"), QStringLiteral("VARIANTA = ?"), {variant}), 0);
    EXPECT_EQ(count(QStringLiteral("NIANSE"), QStringLiteral("CHIP = 1001")), 1);
}

TEST_F(FormulaEntryTest, FormulaCreationErrorsCarryTheirPrefix)
{
    // The constraint makes the database itself reject the row, so the error arises in the insert
    // and not in an earlier check of the entry. The question has to be answered Yes to get that
    // far.
    chooseTornadorot();
    // Layer 3 refused by the table: the insert fails inside ReceptDodaj.
    exec(QStringLiteral("alter table RECEPTI add constraint CK_TEST_NO_LAYER_3 check (SLOJ <> 3)"));
    boxes.answers = {UserMessages::Yes};
    const QString text = refusal([&] { entry->addLayer(3); });
    // Only the beginning is compared, because the database's own message may follow it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error creating (ReceptDodaj)"))) << text.toStdString();
}

} // namespace

namespace {

// No call to post or save appears here: each change is read back from the tables right after it is
// made. Rows are addressed by their index in the record set, starting at 0.
TEST_F(FormulaEntryTest, LinesPositionsAndCommentsAreWrittenAtOnce)
{
    chooseTornadorot();
    const int recept = entry->Recept();
    const int lines = count(QStringLiteral("MIX_REC"), QStringLiteral("RECEPT = ?"), {recept});
    ASSERT_GE(lines, 2);
    entry->changeLine(0, 3, 7.5);
    // Row 0 is compared with the lowest MIX_REC_ID, so the lines are expected in the order of
    // their ids.
    EXPECT_EQ(scalar(QStringLiteral("select first 1 KOLICINA from MIX_REC where RECEPT = ? order by MIX_REC_ID"), {recept}).toDouble(), 7.5);
    entry->removeLine(0);
    EXPECT_EQ(count(QStringLiteral("MIX_REC"), QStringLiteral("RECEPT = ?"), {recept}), lines - 1);
    EXPECT_EQ(entry->dsMixRec.recordCount(), lines - 1);

    const int positions = count(QStringLiteral("POZICIJE"), QStringLiteral("NIANSA = ?"), {entry->Niansa()});
    EXPECT_EQ(refusal([&] { entry->appendPosition(QStringLiteral("12B"), QVariant(), QVariant()); }), QStringLiteral("Vnos za Boksje obvezen!"));
    entry->appendPosition(QStringLiteral(" 12B "), scalar(QStringLiteral("select first 1 BOKS from BOKSI")), QVariant());
    // Proves two things: the text is stored without its outer spaces, and the refused attempt
    // above left no row, since there would then be two.
    EXPECT_EQ(count(QStringLiteral("POZICIJE"), QStringLiteral("NIANSA = ? and OPIS = '12B'"), {entry->Niansa()}), 1);
    // The position just added is expected in the last row, at the record count minus one; removing
    // it brings the count back to where it began.
    entry->removePosition(entry->dsPozicije.recordCount() - 1);
    EXPECT_EQ(count(QStringLiteral("POZICIJE"), QStringLiteral("NIANSA = ?"), {entry->Niansa()}), positions);

    const int comment = scalar(QStringLiteral("select first 1 KOMENTAR from KOMENTARJI")).toInt();
    const int comments = count(QStringLiteral("REC_KOMENTARJI"), QStringLiteral("RECEPT = ?"), {recept});
    entry->appendComment(comment);
    EXPECT_EQ(count(QStringLiteral("REC_KOMENTARJI"), QStringLiteral("RECEPT = ?"), {recept}), comments + 1);
    EXPECT_EQ(entry->dsRecKomentarji.recordCount(), comments + 1);
    entry->removeComment(entry->dsRecKomentarji.recordCount() - 1);
    EXPECT_EQ(count(QStringLiteral("REC_KOMENTARJI"), QStringLiteral("RECEPT = ?"), {recept}), comments);

    // With no formula selected a line has nothing to belong to, so it is refused before it is
    // written.
    entry->setRecept(0);
    EXPECT_EQ(refusal([&] { entry->appendLine(1, 1.0); }), EntryTexts::formulaMissing());
}

} // namespace

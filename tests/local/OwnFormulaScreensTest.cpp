/*
 * Drives the entry screen and the list of own formulas without a user: fields are filled through
 * their object names, the message box is prepared in advance, and the outcome is checked in the
 * files. The screens work on the `OwnFormulaStore` passed to them, so the tests also read and edit
 * its tables directly. A second store loaded from the same folder shows what was really saved,
 * apart from what the first holds in memory.
 */
#include "OwnDataFixtures.h"

#include "local/OwnDataFolder.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaStore.h"
#include "ui/local/TfrmReceptiLastni.h"
#include "ui/local/TfrmReceptiLastniVnos.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace OwnDataFixtures;

namespace {

const OwnFormulaPickLists Lists{{"VW", "OPEL"}, {"2K", "HS"}, {"RDEČA"}, {"A1", "B2"}};

// `findChild` gives null for an unknown object name, so renaming a control on the screen breaks
// the test here. A combo box that isn't editable takes `setCurrentText` only for a text in its
// list, so "2K" and "OPEL" must stay in `Lists`.
void fill(TfrmReceptiLastniVnos &entry, const QString &code)
{
    entry.findChild<QComboBox *>("cbKvaliteta")->setCurrentText("2K");
    entry.findChild<QComboBox *>("cbZnamka")->setCurrentText("OPEL");
    entry.findChild<QLineEdit *>("edtVarianta")->setText("V1");
    entry.findChild<QLineEdit *>("edtBarva")->setText("CASABLANCA");
    entry.findChild<QLineEdit *>("edtKoda")->setText(code);
}

// A new formula typed in the entry screen gets the next number, its lines go with it, and a formula
// without its colour code is not saved.
TEST(OwnFormulaScreensTest, TheEntryScreenSavesOnlyACompleteFormulaWithItsLines)
{
    QTemporaryDir dir;
    writeFormulas(dir.path(), {{1, "A"}}, {{1, 1, "M", 1}, {2, 5, "ORPHAN", 1}});
    const auto before = folderBytes(dir.path());
    OwnFormulaStore store{OwnDataFolder(dir.path())};
    {
        TfrmReceptiLastniVnos entry(store, Lists, "####0.0");
        entry.OpenDataset();
        entry.InsertRecord();
        // The orphan line's 5 is above the only header's 1, and 5 + 1 = 6; counting headers alone
        // would give 2.
        EXPECT_EQ(entry.FRecept, 6);
        fill(entry, QString());
        entry.addLine();
        // "Shrani" with a field missing warns, and so does the closing after it: Cancel discards both times.
        MessageBox::setUnattended(true);
        entry.Shrani();
        EXPECT_TRUE(MessageBox::lastText().contains("Obvezna")) << MessageBox::lastText().toStdString();
    }
    EXPECT_EQ(folderBytes(dir.path()), before) << "nothing saved, no line without its formula";

    TfrmReceptiLastniVnos entry(store, Lists, "####0.0");
    entry.OpenDataset();
    entry.InsertRecord();
    fill(entry, "474");
    entry.addLine();
    // The line table holds just the new formula's lines, so row 0 is the one `addLine` made.
    store.lines().setRowValue(0, OwnDataSchema::lMix, "B2");
    store.lines().setRowValue(0, OwnDataSchema::lMixKolicina, 12.5);
    entry.Shrani();
    EXPECT_TRUE(entry.FRequestRefresh);
    const DatasetContent headers = OwnDataFolder(dir.path()).read(OwnDataSchema::HeaderFile);
    // The first formula and the new one: the discarded attempt above must leave no header behind
    // in the shared store.
    ASSERT_EQ(headers.rowCount(), 2);
    EXPECT_EQ(headers.value(1, OwnDataSchema::hRecept).toInt(), 6);
    EXPECT_EQ(headers.value(1, OwnDataSchema::hBarKoda).toString(), "474");
    OwnFormulaStore reread{OwnDataFolder(dir.path())};
    reread.load();
    ASSERT_EQ(reread.linesOf(6).size(), 1u);
    EXPECT_EQ(reread.linesOf(6)[0][OwnDataSchema::lMix].toString(), "B2");
}

TEST(OwnFormulaScreensTest, TheListDeletesAFormulaWithItsLinesAndAsksForARefresh)
{
    QTemporaryDir dir;
    writeFormulas(dir.path(), {{1, "A"}, {2, "B"}}, {{1, 1, "M1", 1}, {2, 2, "M2", 2}, {3, 1, "M3", 3}});
    OwnFormulaStore store{OwnDataFolder(dir.path())};
    TfrmReceptiLastni list(store, Lists, "####0.0", false);
    list.OpenDataset();
    EXPECT_EQ(list.focusedRecept(), 1);
    EXPECT_EQ(store.lines().recordCount(), 2) << "the lines of the focused formula";
    list.focusRecept(2);
    EXPECT_EQ(store.lines().recordCount(), 1);
    list.focusRecept(1);
    // Formula 1 has quantities 1 and 3, so the footer shows 4.000; it must be focused again first,
    // as the grid follows the focused formula.
    EXPECT_EQ(list.findChild<DataGrid *>("grdMixi")->footerText(OwnDataSchema::lMixKolicina), "4.000");

    // The answer must be set before the call, since `deleteFormula` asks for confirmation.
    MessageBox::setNextAnswer(MessageBox::Yes);
    list.deleteFormula();
    EXPECT_TRUE(list.FRequestRefresh);
    OwnFormulaStore reread{OwnDataFolder(dir.path())};
    reread.load();
    EXPECT_EQ(reread.headers().recordCount(), 1);
    EXPECT_EQ(reread.lineCount(), 1);
}

TEST(OwnFormulaScreensTest, OpeningTheListOnAnEmptyFolderCreatesBothFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("lastne");
    OwnFormulaStore store{OwnDataFolder(folder)};
    TfrmReceptiLastni list(store, Lists, "####0.0", true);
    list.OpenDataset();
    EXPECT_TRUE(OwnDataFolder(folder).exists(OwnDataSchema::HeaderFile));
    EXPECT_TRUE(OwnDataFolder(folder).exists(OwnDataSchema::LineFile));
    // With no row to focus the number is 0.
    EXPECT_EQ(list.focusedRecept(), 0);
}

} // namespace

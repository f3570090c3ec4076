/*
 * Tests the record form and the history list directly, without the main window, on a store in a
 * temporary folder. A test calls InsertRecept or setRecept on a form, types into its fields, and
 * then saves, cancels or closes it; the outcome is read back by a fresh store. Message boxes are
 * recorded instead of shown, and an answer must be queued before the step that asks the question.
 * The number and date formats are shared through AppContext, so the fixture sets them for each
 * test and puts the old ones back.
 */
#include "HistoryFixtures.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "core/settings/UserSettings.h"
#include "dataset/RecordSet.h"
#include "formula/TReceptura.h"
#include "local/HistorySchema.h"
#include "local/HistoryStore.h"
#include "local/OwnDataFolder.h"
#include "support/RecordingMessages.h"
#include "ui/history/TfrmHistoryEdit.h"
#include "ui/history/TfrmHistoryList.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace HistoryFixtures;
using namespace HistorySchema;

namespace {

class HistoryScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // InsertRecept refuses a formula without a key, so the shared one gets a number.
        receptura.Recept = 77;
        saved = AppContext::instance().formats;
        // The comma is needed to read "B2;50,5" as 50.5 and to show 0.25 as "0,250".
        AppContext::instance().formats = FormatSettings(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("hh:mm"));
    }
    void TearDown() override { AppContext::instance().formats = saved; }

    // Made at first use, so a test can write its files into the folder before the store exists.
    // All forms and lists of one test then share this store.
    HistoryStore &store()
    {
        if (!m_store)
            m_store = std::make_unique<HistoryStore>(OwnDataFolder(dir.path()));
        return *m_store;
    }

    // What the files hold now, read by a store of its own.
    std::unique_ptr<HistoryStore> onDisk() const
    {
        auto fresh = std::make_unique<HistoryStore>(OwnDataFolder(dir.path()));
        fresh->load();
        return fresh;
    }

    static void type(TfrmHistoryEdit &form, const char *edit, const QString &text)
    {
        // The name must be that of a line edit in the form: the pointer is used unchecked.
        QLineEdit *line = form.findChild<QLineEdit *>(QLatin1String(edit));
        // With the old text selected, the first key replaces it: "ANICA" takes the place of "ANA"
        // instead of being added to it.
        line->selectAll();
        QTest::keyClicks(line, text);
    }

    // Declared before the store, so it is destroyed after it and the folder outlives the store
    // using it.
    QTemporaryDir dir;
    std::unique_ptr<HistoryStore> m_store;
    // Collects the texts in shown and takes the replies from answers.
    RecordingMessages boxes;
    TReceptura receptura;
    FormatSettings saved;
};

// The weighing hands over kilograms (its unit choice 1) and the main window litres (0); the record
// stores EM 0 and 1 for them, the reverse coding.
TEST_F(HistoryScreensTest, ANewRecordStoresItsUnitAndMixesWhenSavedWithAVehicleOnly)
{
    const struct { int enota; int em; const char *shown; } cases[] = {{1, EmKilograms, "kg"}, {0, EmLitres, "l"}};
    for (const auto &c : cases) {
        TfrmHistoryEdit form(store());
        form.setKolicina(0.25);
        form.setEnota(c.enota);
        // Each mix is given as its name and grams with a semicolon between. The key returned is
        // the one the record is looked up by after saving.
        const int recept = form.InsertRecept(receptura, {QStringLiteral("A1;200"), QStringLiteral("B2;50,5")});
        EXPECT_EQ(form.findChild<QComboBox *>("rgEnota")->currentText(), QLatin1String(c.shown));
        EXPECT_EQ(form.findChild<QLineEdit *>("edtKolicina")->text(), QStringLiteral("0,250"));
        type(form, "edtVozilo", QStringLiteral("GOLF"));
        EXPECT_EQ(form.action(QStringLiteral("bitPost"))->shortcut(), QKeySequence(Qt::Key_F10));
        form.action(QStringLiteral("bitPost"))->trigger();
        EXPECT_TRUE(form.takeRequestRefresh());
        // Closing after a save must ask nothing; the check for no messages at the end of the test
        // covers it.
        form.reject();

        const auto saved = onDisk();
        // recordRow gives -1 for an unknown key, so record is asked only for a key that is there.
        ASSERT_GE(saved->recordRow(recept), 0) << c.enota;
        EXPECT_EQ(saved->record(recept)[zEm].toInt(), c.em);
        EXPECT_EQ(saved->record(recept)[zVozilo].toString(), QStringLiteral("GOLF"));
        EXPECT_DOUBLE_EQ(saved->record(recept)[zKolicina].toDouble(), 0.25);
        const auto mixes = saved->mixesOf(recept);
        ASSERT_EQ(mixes.size(), 2u);
        EXPECT_EQ(mixes[1][OwnDataSchema::lMix].toString(), QStringLiteral("B2"));
        EXPECT_DOUBLE_EQ(mixes[1][OwnDataSchema::lMixKolicina].toDouble(), 50.5);
        // Ids count from 0 within a record: the second mix has 1 in the second round too, when the
        // file already holds two mixes of the first record.
        EXPECT_EQ(mixes[1][OwnDataSchema::lMixRecId].toInt(), 1);
    }
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(QLatin1Char('\n')).toStdString();
}

// A street alone is not enough to save. The refused record is then dropped on closing, though the
// form was changed, and neither it nor its mixes stay on disk.
TEST_F(HistoryScreensTest, ARecordWithoutNameAndVehicleIsRefusedThenDroppedWithoutAQuestion)
{
    TfrmHistoryEdit form(store());
    const int recept = form.InsertRecept(receptura, {QStringLiteral("A1;200")});
    type(form, "edtUlica", QStringLiteral("Cesta 1"));
    form.action(QStringLiteral("bitPost"))->trigger();
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("information: Vnesite vsaj eno od označenih polj")});
    form.reject();
    // Still one message, the refusal: closing added no question.
    EXPECT_EQ(boxes.shown.size(), 1) << "closing asked: " << boxes.lastText().toStdString();
    const auto saved = onDisk();
    EXPECT_TRUE(saved->hasRecords()) << "the files are made for the form";
    EXPECT_EQ(saved->recordCount(), 0);
    EXPECT_TRUE(saved->mixesOf(recept).empty());
}

TEST_F(HistoryScreensTest, CancellingOrAnsweringNoLeavesNoMixesAndYesSaves)
{
    writeHistory(dir.path(), {{1, "ANA", ""}}, {{1, "A1", 10}});
    // Comparing bytes shows that the mix file was not changed at all, which a count of its rows
    // would not.
    const QByteArray mixesBefore = fileBytes(QDir(dir.path()).filePath(MixFile));
    {
        TfrmHistoryEdit form(store());
        form.InsertRecept(receptura, {QStringLiteral("B2;5")});
        type(form, "edtNaziv1", QStringLiteral("BOR"));
        form.action(QStringLiteral("bitCancel"))->trigger();
        form.reject();
    }
    {
        TfrmHistoryEdit form(store());
        form.InsertRecept(receptura, {QStringLiteral("B2;5")});
        type(form, "edtNaziv1", QStringLiteral("BOR"));
        // Queued first, because reject() asks the question and needs the answer before it returns.
        boxes.answers << MessageBox::No;
        form.reject();
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Shranim spremembe?"));
    }
    EXPECT_EQ(fileBytes(QDir(dir.path()).filePath(MixFile)), mixesBefore);
    EXPECT_EQ(onDisk()->recordCount(), 1);

    TfrmHistoryEdit form(store());
    const int recept = form.InsertRecept(receptura, {QStringLiteral("B2;5")});
    // The two abandoned records used up no key: the highest one saved is 1, so the next is 2.
    EXPECT_EQ(recept, 2);
    type(form, "edtNaziv1", QStringLiteral("BOR"));
    boxes.answers << MessageBox::Yes;
    form.reject();
    EXPECT_EQ(onDisk()->record(2)[zNaziv1].toString(), QStringLiteral("BOR"));
    EXPECT_EQ(onDisk()->mixesOf(2).size(), 1u);
}

// The check comes before anything is written: the form is open and InsertRecept has been called,
// yet there is no record file.
TEST_F(HistoryScreensTest, AFormulaWithoutKeyMakesNoRecord)
{
    TfrmHistoryEdit form(store());
    try {
        form.InsertRecept(TReceptura(), {QStringLiteral("A1;1")});
        ADD_FAILURE() << "a record without a formula";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Recept je prazen"));
    }
    EXPECT_FALSE(QDir(dir.path()).exists(RecordFile));
}

TEST_F(HistoryScreensTest, AnEditInTheFormAndADeleteInTheListPersist)
{
    writeHistory(dir.path(), {{1, "ANA", "GOLF", EmLitres}, {2, "BOR", "", EmKilograms}},
                 {{1, "A1", 10}, {2, "B1", 5}, {2, "B2", 6}});
    UserSettings settings;
    TfrmHistoryList list(store(), settings, QStringLiteral("####0.0"));
    list.OpenDataset();
    RecordSet &rows = list.dsTabela();
    ASSERT_EQ(rows.recordCount(), 2);
    // The list shows the unit as text, while the store keeps it as a number.
    EXPECT_EQ(rows.value(0, rows.fieldIndex(QStringLiteral("EM"))).toString(), QStringLiteral("l"));
    EXPECT_EQ(rows.value(1, rows.fieldIndex(QStringLiteral("EM"))).toString(), QStringLiteral("kg"));
    const QModelIndex cell = list.grid()->sourceModel()->index(0, rows.fieldIndex(QStringLiteral("VOZILO")));
    EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable) << "the list is read only";

    TfrmHistoryEdit form(store());
    form.setRecept(1);
    EXPECT_EQ(form.findChild<QLineEdit *>("edtNaziv1")->text(), QStringLiteral("ANA"));
    type(form, "edtNaziv1", QStringLiteral("ANICA"));
    form.findChild<QPlainTextEdit *>("memKomentar")->setPlainText(QStringLiteral("dve plasti"));
    form.action(QStringLiteral("bitPost"))->trigger();
    EXPECT_EQ(onDisk()->record(1)[zNaziv1].toString(), QStringLiteral("ANICA"));
    EXPECT_EQ(onDisk()->record(1)[zKomentarUser].toString(), QStringLiteral("dve plasti"));
    EXPECT_EQ(onDisk()->mixesOf(1).size(), 1u) << "an edit keeps the mixes";

    // The list read its rows before the form changed record 1, so it is loaded again before a
    // record is chosen for deletion.
    list.reload();
    list.setRecept(2);
    EXPECT_EQ(list.Recept(), 2);
    // Deleting asks first; without a queued Yes the test would not decide the answer.
    boxes.answers << MessageBox::Yes;
    list.action(QStringLiteral("bitDelete"))->trigger();
    EXPECT_TRUE(list.takeRequestRefresh());
    const auto saved = onDisk();
    EXPECT_EQ(saved->recordRow(2), -1);
    // The mixes go with their record: of the three at the start, two belonged to record 2 and the
    // one of record 1 stays.
    EXPECT_TRUE(saved->mixesOf(2).empty());
    EXPECT_EQ(saved->recordCount(), 1);
    EXPECT_EQ(saved->mixCount(), 1);
}

} // namespace

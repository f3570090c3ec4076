/*
 * Drives the formula entry, chip search and colour seek windows through their child widgets, found
 * by object name, and checks the outcome in the widgets and in the database. The entry gets its
 * editors from the EntryCommands object of a real main window, so a new code or name opens an
 * actual modal colour editor; a timer armed beforehand works it. Answers to message boxes are set
 * in m_boxes before the step that asks. The first test closes the circle by searching for the
 * entered colour in the main window.
 */
#include "ui/MainWindowFixture.h"

#include "data/TdmPigmora.h"
#include "dataset/RowTableModel.h"
#include "ui/entry/EntryCommands.h"
#include "ui/entry/TfrmChipSearch.h"
#include "ui/entry/TfrmColorSeek.h"
#include "ui/entry/TfrmReceptiVnos.h"
#include "ui/masterdata/RuledTable.h"
#include "ui/masterdata/TfrmBarvaEdit.h"
#include "ui/widgets/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class EntryWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Kept apart from the base set-up so that a test can drop m_window and build it again, as
        // the coded database test does.
        createWindow();
    }

    // The editors the main window installed for the entry.
    const EntryEditors &installedEditors()
    {
        // The commands object is a descendant of m_window, so the reference returned below must
        // not be kept past a reset of the window.
        auto *commands = m_window->findChild<EntryCommands *>(QStringLiteral("entryCommands"));
        EXPECT_NE(commands, nullptr);
        return commands->editors();
    }

    // Works the colour editor the entry opens next, then leaves it with "Shrani in zapri F12".
    static void inNextColourEditor(std::function<void(TfrmBarvaEdit &)> work)
    {
        // A modal editor blocks the step that opens it, so the work has to be queued before that
        // step. The zero timer then fires inside the editor's own event loop. Variables captured
        // by the work must live until that step has returned.
        QTimer::singleShot(0, [work = std::move(work)] {
            auto *editor = qobject_cast<TfrmBarvaEdit *>(QApplication::activeModalWidget());
            if (!editor) {
                ADD_FAILURE() << "the colour editor did not open";
                return;
            }
            work(*editor);
            // This ends the modal loop and lets the blocked step return, so the work itself must
            // leave the editor open.
            editor->action(QStringLiteral("bitPostClose"))->trigger();
        });
    }

    // The type is part of the search, so a widget of the right name but another class also counts
    // as not found. EXPECT is used because ASSERT can't return from a function with a result.
    template <typename T> static T *child(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // setCurrentIndex() doesn't emit activated(), which Qt keeps for choices made by the user, so
    // it is emitted by hand. That also makes picking the entry already current count as a choice.
    static void pick(QComboBox *list, const QString &text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // setText() doesn't emit editingFinished(), which normally comes with Enter or loss of focus.
    // The list must be editable, as otherwise it has no line edit.
    static void type(QComboBox *list, const QString &text)
    {
        list->lineEdit()->setText(text);
        emit list->lineEdit()->editingFinished();
    }
};

// The steps follow the levels of the entry: brand, code, name, chip, quality, lines. Each builds
// on the id the one before it set, hence ASSERT where nothing further could work.
TEST_F(EntryWindowTest, NewColourWithItsFormulaIsFoundByTheMainWindowWithItsLines)
{
    TfrmReceptiVnos window(m_window->dmPigmora(), installedEditors());
    ASSERT_TRUE(window.OpenDataset());
    window.show();
    for (const char *editorButton : {"btnDodajZnamko", "btnDodajBarvo", "btnDodajVarianto"})
        EXPECT_TRUE(child<QPushButton>(&window, editorButton)->property("editorInstalled").toBool()) << editorButton;
    pick(child<QComboBox>(&window, "loZnamke"), QStringLiteral("AUDI"));
    EXPECT_TRUE(child<QPushButton>(&window, "btnDodajBarvo")->isEnabled());

    // A new code: the colour editor creates it on opening and is left without a name.
    QString openedOn;
    // Both the editor's work and the answer must be in place before type(), which returns only
    // after the question and the editor are done. The code typed as "zz9z" reaches the editor in
    // capitals.
    inNextColourEditor([&openedOn](TfrmBarvaEdit &editor) { openedOn = editor.Bar_koda(); });
    m_boxes.answers = {UserMessages::Yes};
    type(child<QComboBox>(&window, "loBarKoda"), QStringLiteral("zz9z"));
    EXPECT_EQ(openedOn, QStringLiteral("ZZ9Z"));
    ASSERT_EQ(window.entry().BarKoda(), QStringLiteral("ZZ9Z"));
    EXPECT_GE(child<QComboBox>(&window, "loBarKoda")->findText(QStringLiteral("ZZ9Z")), 0);

    // A new name: the colour editor opens with it typed, saves it, and the entry focuses it.
    QString typedName;
    inNextColourEditor([&typedName](TfrmBarvaEdit &editor) {
        typedName = editor.names()->dsTabela().value(QStringLiteral("BAR_IME")).toString();
    });
    m_boxes.answers = {UserMessages::Ok};
    type(child<QComboBox>(&window, "loBarve_Imena"), QStringLiteral("TESTROT"));
    EXPECT_EQ(typedName, QStringLiteral("TESTROT"));
    const int newName = window.entry().Barva_Ime();
    ASSERT_GT(newName, 0);
    EXPECT_EQ(scalar(QStringLiteral("select BAR_IME from BARVE_IMENA where BARVA_IME = ?"), {newName}).toString(),
              QStringLiteral("TESTROT"));
    EXPECT_EQ(child<QComboBox>(&window, "loBarve_Imena")->currentText(), QStringLiteral("TESTROT"));
    EXPECT_EQ(child<QComboBox>(&window, "loVariante")->currentText(), QStringLiteral("OSNOVNA"));

    QLineEdit *chip = child<QLineEdit>(&window, "eChip");
    EXPECT_TRUE(chip->isEnabled());
    EXPECT_EQ(chip->text(), QStringLiteral("1101")); // the next free chip of the demo
    // The proposed number is left as it is; finishing the field is enough to store the shade and
    // the default variant, so both ids are set afterwards.
    emit chip->editingFinished();
    ASSERT_GT(window.entry().Varianta(), 0);
    ASSERT_GT(window.entry().Niansa(), 0);

    pick(child<QComboBox>(&window, "cbKvaliteta"), QStringLiteral("2K"));
    m_boxes.answers = {UserMessages::Yes};
    child<QPushButton>(&window, "btnDodajKvaliteto")->click();
    ASSERT_GT(window.entry().Recept(), 0);
    for (const auto &[mix, grams] : {std::pair{"2K 101", 120.0}, std::pair{"2K 102", 30.5}}) {
        pick(child<QComboBox>(&window, "cbMix"), QLatin1String(mix));
        child<QDoubleSpinBox>(&window, "eKolicina")->setValue(grams);
        child<QPushButton>(&window, "btnDodajMix")->click();
    }
    EXPECT_EQ(child<DataGrid>(&window, "grdMixi")->sourceModel()->rowCount(), 2);
    window.close();
    // The filter looks for "error" anywhere in a recorded box, and a failure prints all the boxes
    // shown.
    EXPECT_TRUE(m_boxes.shown.filter(QStringLiteral("error")).isEmpty()) << m_boxes.shown.join(QLatin1Char('\n')).toStdString();

    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("ZZ9Z"));
    search();
    auto &results = *static_cast<RowTableModel *>(find<DataGrid>("tbwTabela")->sourceModel());
    ASSERT_EQ(results.rowCount(), 1);
    EXPECT_EQ(results.value(0, QStringLiteral("BAR_IME")).toString(), QStringLiteral("TESTROT"));
    // The test selects no result row: the lines grid already holds the two mixes once the search
    // is done.
    auto &lines = *static_cast<RowTableModel *>(find<DataGrid>("tbwMixi")->sourceModel());
    EXPECT_EQ(lines.rowCount(), 2);
}

TEST_F(EntryWindowTest, ChipSearchWindowReturnsTheShadeOfTheChosenVariant)
{
    TfrmChipSearch search(m_window->dmPigmora());
    search.OpenDataset();
    search.show();
    pick(child<QComboBox>(&search, "loZnamke"), QStringLiteral("AUDI"));
    pick(child<QComboBox>(&search, "loBarKode"), QStringLiteral("LY7W"));
    pick(child<QComboBox>(&search, "loBarve_Imena"), QStringLiteral("TORNADOROT"));
    pick(child<QComboBox>(&search, "loVariante"), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(&search, "eChip")->text(), QStringLiteral("1001"));
    child<QPushButton>(&search, "btnIzberi")->click();
    EXPECT_EQ(search.result(), QDialog::Accepted);
    EXPECT_EQ(search.FNiansa(), scalar(QStringLiteral("select NIANSA from NIANSE where CHIP = 1001")).toInt());

    // The brand is the same as before, so only activated() tells the window of it. Choosing a
    // brand empties the names, the variants and the chip below it.
    pick(child<QComboBox>(&search, "loZnamke"), QStringLiteral("AUDI"));
    EXPECT_EQ(child<QComboBox>(&search, "loBarve_Imena")->count(), 0);
    EXPECT_EQ(child<QComboBox>(&search, "loVariante")->count(), 0);
    EXPECT_TRUE(child<QLineEdit>(&search, "eChip")->text().isEmpty());
}

TEST_F(EntryWindowTest, ColourSeekWindowReturnsTheFocusedColourNameOrAsksToRepeat)
{
    const int audi = scalar(QStringLiteral("select ZNAMKA from ZNAMKE where ZNA_IME = 'AUDI'")).toInt();
    // The two buttons differ only in the result code they close with, so one round runs for each
    // on a fresh window. The cast gives both list elements the same type, which the loop needs.
    for (const int result : {int(QDialog::Accepted), TfrmColorSeek::Retry}) {
        TfrmColorSeek seek(m_connection);
        seek.setZnamka(audi);
        seek.show();
        QPushButton *select = child<QPushButton>(&seek, result == QDialog::Accepted ? "btnIzberi" : "btnIzberiPonovi");
        EXPECT_FALSE(select->isEnabled());
        // Part of a code in small letters is enough: "ly" finds LY7W. The select button becomes
        // enabled by the search alone, without a click on a row.
        child<QLineEdit>(&seek, "eBarKoda")->setText(QStringLiteral("ly"));
        child<QLineEdit>(&seek, "eBarva")->setText(QStringLiteral("tornadorot"));
        child<QPushButton>(&seek, "btnNajdi")->click();
        ASSERT_TRUE(select->isEnabled());
        select->click();
        EXPECT_EQ(seek.result(), result);
        EXPECT_EQ(seek.FBarveData.Bar_Ime, QStringLiteral("TORNADOROT"));
        EXPECT_EQ(seek.FBarveData.BarKoda, QStringLiteral("LY7W"));
    }

    TfrmColorSeek seek(m_connection);
    seek.setZnamka(audi);
    child<QLineEdit>(&seek, "eBarKoda")->setText(QStringLiteral("LY"));
    child<QPushButton>(&seek, "btnNajdi")->click();
    child<QPushButton>(&seek, "btnPocisti")->click();
    EXPECT_TRUE(child<QLineEdit>(&seek, "eBarKoda")->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(&seek, "btnIzberi")->isEnabled());
}

TEST_F(EntryWindowTest, FormulaEntryCommandIsRefusedOnACodedDatabase)
{
    auto *commands = m_window->findChild<EntryCommands *>(QStringLiteral("entryCommands"));
    ASSERT_NE(commands, nullptr);
    m_window->dmPigmora().setEncripted(true);
    m_window.reset();
    createWindow(); // as at the next start
    // The earlier pointer died with the old window, so the commands are looked up again in the new
    // one.
    commands = m_window->findChild<EntryCommands *>(QStringLiteral("entryCommands"));
    EXPECT_FALSE(commands->openFormulaEntry());
    // Comparing the whole list also proves that no other box was shown.
    EXPECT_EQ(m_boxes.shown, QStringList{QStringLiteral("error: V kodirani bazi ni mogoče urejati receptov")});
}

} // namespace

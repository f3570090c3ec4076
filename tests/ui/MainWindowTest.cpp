/*
 * Drives the main window as an operator would, with typed criteria, Tab, Return, F2 and mouse
 * clicks, and checks the grids, labels, buttons and messages that result. A typical test fills
 * criteria boxes, searches, and then reads the result grid tbwTabela and the detail grids that
 * follow its current row. Tests that need special data write it straight to the database, and
 * search again because the grids keep what they loaded before. Where a message is expected, its
 * answer is often queued before the step that raises it.
 */
#include "ui/MainWindowFixture.h"

#include "core/db/DbQuery.h"
#include "core/context/AppContext.h"
#include "core/dm/TdmMain.h"
#include "data/TdmPigmora.h"
#include "core/settings/UserSettings.h"
#include "dataset/RowTableModel.h"
#include "formula/UserCommentStore.h"
#include "search/ResultPager.h"
#include "search/SuperFilterMirror.h"
#include "ui/main/SearchPanels.h"
#include "ui/main/TfrmNastavitve.h"
#include "ui/widgets/CriteriaComboBox.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// Adds a shown and active window to the fixture, plus shorthands for reading grids and for the
// AUDI / LY7W colour that many of the tests use as their example.
class MainWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        createWindow();
        m_window->activateWindow();
        // Focus and key events need an active window. When this assertion fails in SetUp,
        // GoogleTest skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Returns the rows as loaded, beneath any column filter of the grid. The grid has to exist and
    // its source has to be a RowTableModel, because the cast is static.
    RowTableModel &model(const char *gridName) const
    {
        return *static_cast<RowTableModel *>(find<DataGrid>(gridName)->sourceModel());
    }

    // Reads the display text, formatted as the operator sees it; model().value() is the way to the
    // raw value of a column.
    QString shown(const char *gridName, int row, const char *column) const
    {
        RowTableModel &m = model(gridName);
        return m.index(row, m.columnIndex(QLatin1String(column))).data().toString();
    }

    // A table name cannot be bound as a parameter, so it is joined into the statement; callers
    // pass literals.
    int count(const char *table) { return scalar(QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt(); }

    // AUDI / LY7W searched as the operator does; returns the formula shown first.
    int searchAudiLy7w()
    {
        choose("cbZnamka", QStringLiteral("AUDI"));
        choose("cbKoda", QStringLiteral("LY7W"));
        search();
        // Raw value of the first variant row. The tests use this number to change the lines of the
        // very formula that is on screen.
        return model("tbwVariante").value(0, QStringLiteral("RECEPT")).toInt();
    }

    // The brand is part of the condition because a colour code alone need not be unique across
    // brands.
    int audiLy7wColour()
    {
        return scalar(QStringLiteral("select B.BARVA from BARVE B join ZNAMKE Z on Z.ZNAMKA = B.ZNAMKA "
                                     "where Z.ZNA_IME = 'AUDI' and B.BAR_KODA = 'LY7W'")).toInt();
    }

    // The formula's lines replaced by these (mix, grams).
    void replaceLines(int recept, const QList<QPair<int, double>> &lines)
    {
        // Each statement is committed by itself through execute(), and the window shows the new
        // lines only after another search.
        execute(QStringLiteral("delete from MIX_REC where RECEPT = ?"), {recept});
        for (const auto &[mix, grams] : lines)
            execute(QStringLiteral("insert into MIX_REC (RECEPT, MIX, KOLICINA) values (?, ?, ?)"), {recept, mix, grams});
    }
};

TEST_F(MainWindowTest, BrandAndCodeSearchFillsResultsRelatedColoursVariantsAndLines)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    search();

    ASSERT_GE(model("tbwTabela").rowCount(), 1);
    EXPECT_EQ(shown("tbwTabela", 0, "ZNA_IME"), QStringLiteral("AUDI"));
    EXPECT_EQ(shown("tbwTabela", 0, "BAR_KODA"), QStringLiteral("LY7W"));
    // The filter box belongs to the grid, so it is looked up among the grid's children and not in
    // the whole window.
    EXPECT_TRUE(find<DataGrid>("tbwTabela")->findChild<QLineEdit *>(QStringLiteral("filter1"))->isVisible());
    EXPECT_TRUE(find<QWidget>("pnlDopolnilne")->isVisible());
    EXPECT_GE(model("tbwDopolnilne").rowCount(), 1);
    EXPECT_GE(model("tbwVariante").rowCount(), 1);
    EXPECT_GE(model("tbwMixi").rowCount(), 1);
    EXPECT_TRUE(find<QPushButton>("btnTehtanje")->isEnabled());
    EXPECT_TRUE(find<QLabel>("sbHitsPropVoc")->text().startsWith(QStringLiteral("VOC: ")));
    EXPECT_TRUE(find<QLabel>("sbHitsPropCena")->text().endsWith(QStringLiteral(" /L")));

    // The title for weighing is read after FillReceptura() has succeeded, since that call gathers
    // the formula on screen into receptura().
    ASSERT_TRUE(m_window->FillReceptura());
    EXPECT_EQ(m_window->receptura().TehtanjeNaslov, QStringLiteral("AUDI/ LY7W/ TORNADOROT, 1/ 2K/ Osnova/ 12A"));
}

TEST_F(MainWindowTest, FormulaLinesScaleToOneLitreWithTheLocaleSeparator)
{
    const int recept = searchAudiLy7w();
    // The smallest and the largest key give two different mixes without relying on particular
    // numbers in the demo data.
    const int lightMix = scalar(QStringLiteral("select min(MIX) from MIXI")).toInt();
    const int heavyMix = scalar(QStringLiteral("select max(MIX) from MIXI")).toInt();
    execute(QStringLiteral("update MIXI set GOSTOTA = 1.0, CENA = 10 where MIX = ?"), {lightMix});
    execute(QStringLiteral("update MIXI set GOSTOTA = 1.4, CENA = 10 where MIX = ?"), {heavyMix});
    // 300 g at density 1.0 is 300 ml and 700 g at 1.4 is 500 ml, 800 ml together. Scaling to 1000
    // ml multiplies by 1.25, which gives 375 g and 875 g. Both mixes cost 10, so the litre costs
    // 10 whatever their shares.
    replaceLines(recept, {{lightMix, 300}, {heavyMix, 700}});

    const struct { QChar separator; const char *large; const char *small; const char *price; } cases[] = {
        {QLatin1Char(','), "875,0", "375,0", "10,00 /L"},
        {QLatin1Char('.'), "875.0", "375.0", "10.00 /L"},
    };
    for (const auto &c : cases) {
        // The separator is changed before the search, so that the quantities and the price are
        // built anew with it.
        setDecimalSeparator(c.separator);
        search();
        ASSERT_EQ(model("tbwMixi").rowCount(), 2);
        EXPECT_EQ(shown("tbwMixi", 0, "KolicinaKg"), QLatin1String(c.large)); // largest first
        EXPECT_EQ(shown("tbwMixi", 1, "KolicinaKg"), QLatin1String(c.small));
        EXPECT_TRUE(find<QLabel>("sbHitsPropCena")->text().endsWith(QLatin1String(c.price)))
            << find<QLabel>("sbHitsPropCena")->text().toStdString();
    }
}

TEST_F(MainWindowTest, CodedDatabaseShowsItsFormulasPlain)
{
    // Joins name and quantity of each line, so one comparison covers both columns that
    // codeFormulaLines() codes.
    const auto formulaShown = [this] {
        choose("cbZnamka", QStringLiteral("AUDI"));
        choose("cbKoda", QStringLiteral("LY7W"));
        search();
        QStringList lines;
        for (int row = 0; row < model("tbwMixi").rowCount(); ++row)
            lines << shown("tbwMixi", row, "IME") + QLatin1Char(' ') + shown("tbwMixi", row, "KolicinaKg");
        return lines;
    };
    // Taken before the coding, as the reference; an empty list would make the later comparison
    // meaningless.
    const QStringList plain = formulaShown();
    ASSERT_FALSE(plain.isEmpty());

    codeFormulaLines();
    // Replaces the window, so the new one starts with the coded tables and the Crypt parameter
    // already in the database. It has to be activated again, as SetUp did for the first.
    createWindow();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    EXPECT_EQ(formulaShown(), plain);
}

TEST_F(MainWindowTest, PagesOfAHundredRowsComeFromTheOpenCursor)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    search();
    // The rows the search gives without additions; the page sizes below are reached by topping
    // this number up.
    const int present = model("tbwTabela").rowCount();
    const int colour = model("tbwTabela").value(0, QStringLiteral("BARVA")).toInt();
    // Each added name of the same colour gives one more result row. Numbers are padded to three
    // digits, so 7 becomes PAGE007 and the names sort in numeric order.
    auto addNames = [this, colour](int from, int count) {
        for (int i = from; i < from + count; ++i)
            execute(QStringLiteral("insert into BARVE_IMENA (BAR_IME, BARVA, VELJA_OD, VELJA_DO) values (?, ?, 1990, 2020)"),
                    {QStringLiteral("PAGE%1").arg(i, 3, 10, QLatin1Char('0')), colour});
    };
    auto *next = find<QPushButton>("btnNext100");
    auto *previous = find<QPushButton>("btnPrev100");

    // Tops up to one row short of a page: with 4 rows present, 95 names are added and the search
    // gives 99.
    addNames(0, 99 - present);
    search();
    EXPECT_EQ(model("tbwTabela").rowCount(), 99);
    EXPECT_FALSE(next->isEnabled());

    addNames(99, 1);
    search();
    EXPECT_EQ(model("tbwTabela").rowCount(), 100);
    EXPECT_FALSE(next->isEnabled()); // exactly one page: there is no other
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(next->property("tag").toInt(), 1);

    // Now 250 rows match. The search loads 100 and the two clicks on Next load the remaining 100
    // and 50.
    addNames(100, 150);
    search();
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    // Remembered after the last fetch, to show that going back moves among rows already loaded and
    // asks the database for nothing.
    const int asked = m_window->pager().packetsRequested();
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(m_window->pager().packetsRequested(), asked);
    EXPECT_EQ(find<DataGrid>("tbwTabela")->currentRow(), 50);
    EXPECT_EQ(model("tbwTabela").rowCount(), 250);
    // Next is enabled again although all 250 rows are loaded, because rows still lie ahead of the
    // current one.
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(MainWindowTest, CodeListIsNarrowedByTheChosenBrand)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    auto *code = find<CriteriaComboBox>("cbKoda");
    // Entering the box is what fills its list, so the brand has to be chosen before this.
    code->setFocus(Qt::MouseFocusReason);
    QStringList codes;
    for (int i = 0; i < code->count(); ++i)
        codes << code->itemText(i);
    EXPECT_TRUE(codes.contains(QStringLiteral("LY7W")));
    EXPECT_FALSE(codes.contains(QStringLiteral("LY3D"))); // a VOLKSWAGEN code
    EXPECT_EQ(codes.value(0), QString()); // the empty entry comes first
}

TEST_F(MainWindowTest, ChosenCriteriaEmptyTheBoxesTheyNarrow)
{
    // Looks the box up by name at each call, so the text is the current one after each choice.
    auto text = [this](const char *name) { return find<CriteriaComboBox>(name)->currentText(); };
    choose("cbZnamka", QStringLiteral("AUDI"));
    EXPECT_TRUE(find<QWidget>("cbModel")->isEnabled());
    choose("cbLeto", QStringLiteral("2010"));
    choose("cbKoda", QStringLiteral("LY7W"));
    EXPECT_EQ(text("cbLeto"), QString()); // a code empties the year
    choose("cbBarvaIme", QStringLiteral("TORNADOROT"));
    // The text is taken from the database in the language the fixture sets, 'slv', so the test
    // does not depend on which colours the demo holds.
    choose("cbOsnBarva", scalar(QStringLiteral("select first 1 PREVOD from BARVE_PREVODI where JEZIK_ISO = 'slv'")).toString());
    EXPECT_EQ(text("cbKoda"), QString()); // a basic colour empties code and name
    EXPECT_EQ(text("cbBarvaIme"), QString());
    choose("cbKoda", QStringLiteral("LY7W"));
    choose("cbTipZnamke", scalar(QStringLiteral("select first 1 PREVOD from TIPI_PREVODI where JEZIK_ISO = 'slv'")).toString());
    EXPECT_EQ(text("cbKoda"), QString()); // a vehicle type empties code, name, model and year
    // Emptying the brand disables the model box again, while the search type stays at selection A.
    find<CriteriaComboBox>("cbZnamka")->clearText();
    EXPECT_FALSE(find<QWidget>("cbModel")->isEnabled());
    EXPECT_EQ(m_window->SearchType(), stSelectionA);
}

TEST_F(MainWindowTest, AYearThatIsNoNumberIsRefusedAndKeepsTheYear)
{
    choose("cbLeto", QStringLiteral("2010"));
    choose("cbLeto", QStringLiteral("20x0"));
    EXPECT_TRUE(m_boxes.lastText().contains(QStringLiteral("20x0")));
    // The year keeps its last valid number. The formula and chip boxes behave differently: they
    // fall back to 0 when a text is refused.
    EXPECT_EQ(find<SearchPanels>("tsIskanje")->selectionA().Leto, 2010);
}

TEST_F(MainWindowTest, EnteringSelectionBClearsSelectionAButNotTheFreeText)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    // setText fills the free text without moving the focus there, so the switch to selection B
    // comes from entering cbBox.
    find<QLineEdit>("edtFullSearch")->setText(QStringLiteral("ROT"));
    find<QWidget>("cbBox")->setFocus(Qt::MouseFocusReason);

    EXPECT_EQ(find<CriteriaComboBox>("cbZnamka")->currentText(), QString());
    EXPECT_EQ(m_window->SearchType(), stSelectionB);
    EXPECT_EQ(find<QLineEdit>("edtFullSearch")->text(), QStringLiteral("ROT"));
}

TEST_F(MainWindowTest, ReturningToTheSearchTabRestoresItsSearchType)
{
    find<QWidget>("cbBox")->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(m_window->SearchType(), stSelectionB);
    auto *tabs = find<QTabWidget>("pageMain");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(m_window->SearchType(), stLastne);
    tabs->setCurrentIndex(2);
    // The reference is used again after the next tab change: the tabs share this grid and its
    // model, and a change of tab only alters headers and hidden columns.
    RowTableModel &results = model("tbwTabela");
    EXPECT_EQ(results.headerData(results.columnIndex(QStringLiteral("BAR_IME")), Qt::Horizontal).toString(), QStringLiteral("Naziv"));
    EXPECT_TRUE(find<DataGrid>("tbwTabela")->isColumnHidden(results.columnIndex(QStringLiteral("DRZAVA"))));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(m_window->SearchType(), stSelectionB);
    // The column hidden for the third tab has to come back, or the search results would lack their
    // country.
    EXPECT_FALSE(find<DataGrid>("tbwTabela")->isColumnHidden(results.columnIndex(QStringLiteral("DRZAVA"))));
    // No search has been made in this test, so there is no formula to weigh.
    EXPECT_FALSE(find<QPushButton>("btnTehtanje")->isEnabled());
}

TEST_F(MainWindowTest, OperatorsCommentIsKeptInItsFileAndRemovedWhenEmptied)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    search();
    const int recept = model("tbwVariante").value(0, QStringLiteral("RECEPT")).toInt();
    auto *memo = find<QPlainTextEdit>("memKomentar_User");
    // Brings the memo's tab to the front, so that the memo can take the focus.
    find<QTabWidget>("PCLastnosti")->setCurrentIndex(1);
    const QString folder = m_window->ownDataFolder();

    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(memo, QStringLiteral("Dodaj 5 % trdilca"));
    // Leaving the memo is the step that saves the comment; typing alone is not checked to do so.
    find<QWidget>("cbZnamka")->setFocus(Qt::MouseFocusReason);
    // A new store is made for the check, so the comment is read from the folder and not from the
    // window's state.
    EXPECT_EQ(UserCommentStore(folder).comment(recept), QStringLiteral("Dodaj 5 % trdilca"));

    memo->setFocus(Qt::MouseFocusReason);
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    find<QWidget>("cbZnamka")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(UserCommentStore(folder).comment(recept), QString());
    QFile file(QDir(folder).filePath(UserCommentStore::fileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An empty comment could also come from an entry that is merely skipped when read, so the file
    // itself is searched for the old text.
    EXPECT_FALSE(file.readAll().contains("trdilca"));
}

TEST_F(MainWindowTest, SettingsDialogWritesItsValuesOnlyWhenConfirmed)
{
    {
        // The first dialog is changed and rejected inside its own block; the second one has to
        // show the untouched values again.
        TfrmNastavitve dialog(m_window->dmMain(), m_window->userSettings(), m_window.get());
        EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("chkPrkPigmkoda"))->isChecked());
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("edtMinNiansa"))->text(), QStringLiteral("0,2"));
        dialog.findChild<QCheckBox *>(QStringLiteral("chkPrkPigmkoda"))->setChecked(false);
        dialog.findChild<QLineEdit *>(QStringLiteral("edtMinNiansa"))->setText(QStringLiteral("1,5"));
        dialog.reject();
    }
    TfrmNastavitve dialog(m_window->dmMain(), m_window->userSettings(), m_window.get());
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("chkPrkPigmkoda"))->isChecked());
    dialog.findChild<QCheckBox *>(QStringLiteral("chkPrkPigmkoda"))->setChecked(false);
    dialog.findChild<QLineEdit *>(QStringLiteral("edtMinNiansa"))->setText(QStringLiteral("1,5"));
    // Picks the second radio button in the order of the dialog's children, which stands for the
    // format '####0.00' checked below. Reordering the buttons changes what this line selects.
    dialog.findChildren<QRadioButton *>().at(1)->setChecked(true);
    dialog.save();
    // The default passed here is true, so a false can only come from the value that was written.
    EXPECT_FALSE(m_window->dmMain().dsIniReadBool(QStringLiteral("Nastavitve"), QStringLiteral("Pigmkoda"), true));
    // The shade limit is stored as a whole number of tenths: 1,5 in the box becomes 15. The
    // default of 2 matches the 0,2 shown at first.
    EXPECT_EQ(m_window->dmMain().dsIniReadInteger(QStringLiteral("Nastavitve"), QStringLiteral("MinNiansa"), 2), 15);
    EXPECT_EQ(m_window->userSettings().readString(QStringLiteral("Nastavitve"), QStringLiteral("fmtDec"), {}),
              QStringLiteral("####0.00"));
}

TEST_F(MainWindowTest, StockModeShowsTheStockCommandsOnlyWhenOn)
{
    auto *button = find<QPushButton>("btnStockEdit");
    EXPECT_TRUE(button->isVisible()); // shown until a stock mode is written
    // Mode 0 has to hide both the button and the menu action, and mode 2 has to bring both back.
    m_window->StockMode(0);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(find<QAction>("prZaloge")->isVisible());
    m_window->StockMode(2);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(find<QAction>("prZaloge")->isVisible());
}

TEST_F(MainWindowTest, SearchWithoutCriteriaIsRefused)
{
    // search() sends F2 to the focus widget, so some box needs the focus even though it stays
    // empty.
    find<QWidget>("cbZnamka")->setFocus(Qt::MouseFocusReason);
    search();
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Pogoj ni določen"));
    EXPECT_EQ(model("tbwTabela").rowCount(), 0);
}

TEST_F(MainWindowTest, EverythingSuperfilteredShowsTheMessageAndNoRow)
{
    TdmMain &dm = m_window->dmMain();
    DbQuery countries(m_connection, QStringLiteral("select DRZAVA from DRZAVE"));
    countries.open();
    // Marks each country as excluded with the value '0'. The keys are trimmed, because padding
    // from the column would make them differ from the plain code.
    while (countries.next())
        dm.dsIniWriteString(QStringLiteral("SfDrzave"), countries.row().value(0).toString().trimmed(), QStringLiteral("0"));
    // Applies the values written above before the search that depends on them.
    dm.dsIniApplyUpdates();

    choose("cbZnamka", QStringLiteral("AUDI"));
    search();
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("All data was filtered out by superfilter."));
    EXPECT_EQ(model("tbwTabela").rowCount(), 0);
    // A search that ends without rows this way leaves no search type behind.
    EXPECT_EQ(m_window->SearchType(), stNone);
}

// Texts that would change a statement if pasted into it find nothing or what they say, and change nothing.
TEST_F(MainWindowTest, HostileCriteriaTextsFindOrRefuseHonestlyAndChangeNothing)
{
    // Counted before the typing and compared at the end, so a statement that deleted or added rows
    // would show.
    const int colours = count("BARVE");
    const int lines = count("MIX_REC");
    // A stray quote, a bare wildcard, a condition that is true for all rows, a second statement,
    // and double quotes around a code that exists.
    const QStringList texts = {QStringLiteral("LY7W'"), QStringLiteral("%"), QStringLiteral("' OR '1'='1"),
                               QStringLiteral("x'; DELETE FROM BARVE; --"), QStringLiteral("\"LY7W\"")};
    const char *boxes[] = {"cbZnamka", "cbKoda", "cbBarvaIme", "cbOsnBarva", "cbTipZnamke", "cbDrzava",
                           "cbBox", "cbPigmkoda", "cbReceptura", "cbChip", "edtFullSearch"};
    for (const char *box : boxes) {
        for (const QString &text : texts) {
            // Clears what the previous text left, so that each search has just one criterion.
            m_window->btnResetClick();
            QWidget *typedInto = find<QWidget>(box);
            typedInto->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(QApplication::focusWidget(), text);
            // A box is either a line edit itself or a combo box that contains one; in both cases
            // the check below needs the line edit.
            auto *edit = qobject_cast<QLineEdit *>(typedInto) ? static_cast<QLineEdit *>(typedInto)
                                                              : static_cast<QComboBox *>(typedInto)->lineEdit();
            // Compared in upper case, since a box may change the case. cbBox holds 15 characters,
            // so the text with DELETE arrives there as "x'; DELETE FROM".
            EXPECT_EQ(edit->text().toUpper(), text.left(edit->maxLength()).toUpper()) << box; // cut at the column's length
            // Return searches; a number box refuses a text that is no number.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            const QString message = m_boxes.lastText();
            // Three outcomes count as a refusal: no data, no criterion, or not a whole number.
            const bool refused = message == QStringLiteral("Ni podatkov") || message == QStringLiteral("Pogoj ni določen")
                || message.endsWith(QStringLiteral("ni celo število."));
            EXPECT_TRUE(refused || model("tbwTabela").rowCount() == 0) << box << " " << text.toStdString() << ": " << message.toStdString();
            // Rows may appear when the text really matches something, but LY7W among them would
            // mean that the quotes or the wildcard had taken effect.
            for (int row = 0; row < model("tbwTabela").rowCount(); ++row)
                EXPECT_NE(shown("tbwTabela", row, "BAR_KODA"), QStringLiteral("LY7W")) << box << " " << text.toStdString();
        }
    }
    EXPECT_EQ(count("BARVE"), colours);
    EXPECT_EQ(count("MIX_REC"), lines);
}

TEST_F(MainWindowTest, AdministratorUnlockNeedsTheStoredPassword)
{
    // The database keeps only its hash; the build keeps the demo's password beside the demo.
    QFile passwordFile(QDir(qEnvironmentVariable("PIGMORA_DEMO_DIR")).filePath(QStringLiteral("admin-password.txt")));
    ASSERT_TRUE(passwordFile.open(QIODevice::ReadOnly));
    const QString password = QString::fromUtf8(passwordFile.readAll()).trimmed();
    // Answers are queued before the command runs, because it asks for the password at once. An
    // empty answer must not unlock anything.
    m_boxes.textAnswers << QString();
    m_window->prAdminLoginExecute();
    EXPECT_FALSE(m_window->adminLogged());

    m_boxes.textAnswers << password + QStringLiteral("x");
    m_window->prAdminLoginExecute();
    EXPECT_FALSE(m_window->adminLogged());
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Napačno geslo.")) << "says what was wrong, in the interface's language";

    // The window and the data module each report the unlock, so both are checked after the refusal
    // and after the success.
    EXPECT_FALSE(m_window->dmPigmora().AdminLogged());

    m_boxes.textAnswers << password;
    m_window->prAdminLoginExecute();
    EXPECT_TRUE(m_window->adminLogged());
    EXPECT_TRUE(m_window->dmPigmora().AdminLogged()); // the data module's rights follow the unlock
    EXPECT_TRUE(m_window->statusBar()->isVisible());
}

// A colour name is offered and found for the same years: both ends included, an open end still valid.
TEST_F(MainWindowTest, YearLimitsAreTheSameInTheListsAndInTheSearch)
{
    const int colour = audiLy7wColour();
    // The name is valid from 2018. A null end and an end of 0 both mean open, so 2020 fits. 2018
    // itself is included and 2017 is too early. With an end of 2020 the year 2020 still fits; with
    // 2019 it does not.
    const struct { QVariant until; const char *year; bool valid; } cases[] = {
        {QVariant(), "2020", true}, {0, "2020", true}, {QVariant(), "2018", true}, {QVariant(), "2017", false},
        {2020, "2020", true}, {2019, "2020", false},
    };
    for (const auto &c : cases) {
        // Removes the row of the previous case, so that one validity period at a time is in the
        // table.
        execute(QStringLiteral("delete from BARVE_IMENA where BAR_IME = 'ODPRTA MODRA'"));
        execute(QStringLiteral("insert into BARVE_IMENA (BAR_IME, BARVA, VELJA_OD, VELJA_DO) values ('ODPRTA MODRA', ?, 2018, ?)"),
                {colour, c.until});
        m_window->btnResetClick();
        choose("cbZnamka", QStringLiteral("AUDI"));
        // The year goes in before the name, because the list of names is narrowed by the criteria
        // already chosen.
        choose("cbLeto", QLatin1String(c.year));
        choose("cbBarvaIme", QStringLiteral("ODPRTA"));
        auto *names = find<CriteriaComboBox>("cbBarvaIme");
        // Only the beginning of the name was typed, so the full name has to come from the filled
        // list.
        const bool offered = names->findText(QStringLiteral("ODPRTA MODRA")) >= 0;
        EXPECT_EQ(offered, c.valid) << c.year << " until " << c.until.toString().toStdString();
        // The message is expected only when nothing can be found; a queued answer that no message
        // used would be left for a later one.
        if (!c.valid)
            MessageBox::setNextAnswer(MessageBox::Ok); // "Ni podatkov"
        search();
        bool found = false;
        for (int row = 0; row < model("tbwTabela").rowCount(); ++row)
            found = found || shown("tbwTabela", row, "BAR_IME") == QLatin1String("ODPRTA MODRA");
        EXPECT_EQ(found, c.valid) << c.year << " until " << c.until.toString().toStdString();
    }
}

// Every kind of search lists its rows by brand, country, code and name.
TEST_F(MainWindowTest, ResultsComeByBrandCountryCodeAndName)
{
    // Takes the kind of search as a label for failures. At least two rows are required, since a
    // single row is always in order.
    const auto inOrder = [this](const char *kind) {
        RowTableModel &rows = model("tbwTabela");
        ASSERT_GE(rows.rowCount(), 2) << kind;
        // Lists of texts compare part by part, so a later column counts only when the earlier ones
        // are equal: a name decides between two rows of the same brand, country and code.
        const auto key = [&rows](int row) {
            QStringList parts;
            for (const char *column : {"ZNA_IME", "DRZAVA", "BAR_KODA", "BAR_IME"})
                parts << rows.value(row, QLatin1String(column)).toString();
            return parts;
        };
        for (int row = 1; row < rows.rowCount(); ++row)
            EXPECT_LE(key(row - 1), key(row)) << kind << " row " << row;
    };
    choose("cbZnamka", QStringLiteral("AUDI"));
    search();
    inOrder("selection A");

    m_window->btnResetClick();
    // Takes the box with the most positions, which makes it likely that the search gives several
    // rows to compare.
    const QString box = scalar(QStringLiteral("select first 1 B.OPIS from BOKSI B join POZICIJE P on P.BOKS = B.BOKS "
                                              "group by B.OPIS order by count(*) desc")).toString();
    choose("cbBox", box);
    search();
    inOrder("selection B");

    m_window->btnResetClick();
    auto *text = find<QLineEdit>("edtFullSearch");
    text->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(text, QStringLiteral("*RO"));
    QTest::keyClick(text, Qt::Key_Return);
    inOrder("free text");
}

// A formula or chip number that is not a number is refused and is no hidden criterion afterwards.
TEST_F(MainWindowTest, ANumberBoxRefusesTextAndForgetsTheNumberBefore)
{
    // Numbers that exist in the database, so the first entry of each case is a valid one.
    const int recept = scalar(QStringLiteral("select min(RECEPT) from RECEPTI")).toInt();
    const int chip = scalar(QStringLiteral("select min(CHIP) from NIANSE where CHIP > 0")).toInt();
    // The member pointer names the field of selection B that the box fills, so one loop serves
    // both boxes.
    const struct { const char *box; int number; int TSelectionB::*field; } cases[] = {
        {"cbReceptura", recept, &TSelectionB::Recept}, {"cbChip", chip, &TSelectionB::Chip},
    };
    for (const auto &c : cases) {
        m_window->btnResetClick();
        choose(c.box, QString::number(c.number));
        // Confirms that the number was stored; without this the later 0 could simply be the
        // initial value.
        EXPECT_EQ(find<SearchPanels>("tsIskanje")->selectionB().*c.field, c.number) << c.box;
        MessageBox::setNextAnswer(MessageBox::Ok);
        choose(c.box, QStringLiteral("12a"));
        EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("12a"))) << c.box;
        EXPECT_EQ(find<SearchPanels>("tsIskanje")->selectionB().*c.field, 0) << c.box;
        MessageBox::setNextAnswer(MessageBox::Ok);
        search();
        // With the number forgotten no criterion is left, so the search is refused and does not
        // run with the old number.
        EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Pogoj ni določen")) << c.box;
    }
}

TEST_F(MainWindowTest, F2SearchesAgainRightAfterAnEmptyCondition)
{
    find<QWidget>("cbZnamka")->setFocus(Qt::MouseFocusReason);
    MessageBox::setNextAnswer(MessageBox::Ok);
    search();
    ASSERT_EQ(MessageBox::lastText(), QStringLiteral("Pogoj ni določen"));
    // The refused search must not leave the command blocked: the next F2 has to work without a
    // reset in between.
    choose("cbZnamka", QStringLiteral("AUDI"));
    search();
    EXPECT_GE(model("tbwTabela").rowCount(), 1);
}

// Return in a criteria box searches as F2 does, once.
TEST_F(MainWindowTest, EnterInACriteriaBoxSearches)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    auto *code = find<CriteriaComboBox>("cbKoda");
    code->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(code, QStringLiteral("LY7W"));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_GE(model("tbwTabela").rowCount(), 1);
    EXPECT_EQ(shown("tbwTabela", 0, "BAR_KODA"), QStringLiteral("LY7W"));

    m_window->btnResetClick();
    const int recept = scalar(QStringLiteral("select min(RECEPT) from RECEPTI")).toInt();
    auto *formula = find<CriteriaComboBox>("cbReceptura");
    formula->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(formula, QString::number(recept));
    // Read after the number is typed and just before Return, so the difference counts the requests
    // caused by that key alone.
    const int asked = m_window->pager().packetsRequested();
    QTest::keyClick(formula, Qt::Key_Return);
    EXPECT_EQ(m_window->pager().packetsRequested(), asked + 1); // the number searched; Return did not again
    EXPECT_GE(model("tbwTabela").rowCount(), 1);
}

// A list whose fill failed fills again on the next entry.
TEST_F(MainWindowTest, AFailedPickListFillDoesNotBlockTheNext)
{
    execute(QStringLiteral("create exception TEST_FAILS 'the year list fails'"));
    // Replaces the procedure behind the year list with one that raises the exception, which makes
    // filling fail with a text the test can recognise.
    execute(QStringLiteral("create or alter procedure SELECTLETO (ZNAMKA_IN integer, BAR_KODA_IN varchar(200), "
                           "MODEL_IN integer) returns (LETO integer) as begin exception TEST_FAILS; suspend; end"));
    // The connection is opened anew after the procedure has been replaced, before the list is
    // filled for the first time.
    m_connection.close();
    m_connection.open(m_db->params());
    auto *year = find<CriteriaComboBox>("cbLeto");
    MessageBox::setNextAnswer(MessageBox::Ok);
    year->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("the year list fails")));
    EXPECT_EQ(year->count(), 0);

    // The procedure now returns one row, 2021, so a list that is filled again can be told from one
    // left empty.
    execute(QStringLiteral("create or alter procedure SELECTLETO (ZNAMKA_IN integer, BAR_KODA_IN varchar(200), "
                           "MODEL_IN integer) returns (LETO integer) as begin LETO = 2021; suspend; end"));
    // The focus has to leave the year box first: setting it on a widget that already has it causes
    // no new entry, and so no filling.
    find<QWidget>("cbZnamka")->setFocus(Qt::MouseFocusReason);
    year->setFocus(Qt::MouseFocusReason);
    EXPECT_GE(year->findText(QStringLiteral("2021")), 0);
}

// Nothing of the last colour stays when a search finds nothing, nor beside a colour without a formula.
TEST_F(MainWindowTest, NoFormulaDetailsOutliveTheirColour)
{
    // Brings a formula with lines and a typed comment on screen, so that there is something that
    // could wrongly remain. Moving on to cbKoda leaves the memo.
    const auto showFormulaWithComment = [this] {
        m_window->btnResetClick();
        choose("cbZnamka", QStringLiteral("AUDI"));
        choose("cbKoda", QStringLiteral("LY7W"));
        search();
        ASSERT_GE(model("tbwMixi").rowCount(), 1);
        auto *memo = find<QPlainTextEdit>("memKomentar_User");
        memo->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(memo, QStringLiteral("samo za LY7W"));
        find<QWidget>("cbKoda")->setFocus(Qt::MouseFocusReason);
    };
    // Checks each place that shows details of a formula; the step tells the two cases apart in a
    // failure.
    const auto nothingShown = [this](const char *step) {
        for (const char *grid : {"tbwVariante", "tbwMixi", "tbwPozicije", "tbwKomentarji"})
            EXPECT_EQ(model(grid).rowCount(), 0) << step << " " << grid;
        EXPECT_EQ(find<QPlainTextEdit>("memKomentar_User")->toPlainText(), QString()) << step;
        EXPECT_EQ(find<QLabel>("sbHitsPropVoc")->text().trimmed(), QStringLiteral("VOC:")) << step;
        // A price is shown with the ending ' /L', so a slash in the label would mean that a price
        // is still there.
        EXPECT_FALSE(find<QLabel>("sbHitsPropCena")->text().contains(QLatin1Char('/'))) << step;
        EXPECT_FALSE(find<QPushButton>("btnTehtanje")->isEnabled()) << step;
    };

    showFormulaWithComment();
    choose("cbKoda", QStringLiteral("ZZ9Z"));
    MessageBox::setNextAnswer(MessageBox::Ok);
    search();
    ASSERT_EQ(MessageBox::lastText(), QStringLiteral("Ni podatkov"));
    nothingShown("nothing found");

    // The second case needs a result row without variants, so a name of the same colour is added
    // that has no formula.
    const int colour = audiLy7wColour();
    // After the names that have formulas: the same country, a later name.
    execute(QStringLiteral("insert into BARVE_IMENA (BAR_IME, BARVA, DRZAVA, VELJA_OD, VELJA_DO) select 'ZZ BREZ RECEPTA', "
                           "BARVA, max(DRZAVA), 1990, 2030 from BARVE_IMENA where BARVA = ? group by BARVA"),
            {colour});
    showFormulaWithComment();
    RowTableModel &results = model("tbwTabela");
    // The position of the added name is not known in advance, so its row is looked up by name; -1
    // means that the search did not return it.
    int without = -1;
    for (int row = 0; row < results.rowCount(); ++row)
        if (results.value(row, QStringLiteral("BAR_IME")).toString() == QLatin1String("ZZ BREZ RECEPTA"))
            without = row;
    ASSERT_GE(without, 0);
    // Changing the current row is what makes the details follow, with no new search.
    find<DataGrid>("tbwTabela")->setCurrentRow(without);
    nothingShown("colour without a formula");
}

TEST_F(MainWindowTest, CancellingTheLanguageDialogChangesNothing)
{
    const QString before = CurrentLanguage();
    const QString caption = find<QPushButton>("btnReset")->text();
    // Scheduled before the action is triggered, because the modal dialog keeps trigger() from
    // returning until it is closed; the timer fires inside the dialog's event loop.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    const QString lastBox = MessageBox::lastText();
    find<QAction>("prJezik")->trigger();
    EXPECT_EQ(CurrentLanguage(), before);
    EXPECT_EQ(find<QPushButton>("btnReset")->text(), caption);
    // The default '-' comes back only when no language has been written to the settings.
    EXPECT_EQ(m_window->userSettings().readString(QStringLiteral("Verzija"), QStringLiteral("Jezik"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(MessageBox::lastText(), lastBox); // the start-up prompt is for start-up only
}

// Commands whose work has not landed stay disabled and say so, even with a formula on screen.
TEST_F(MainWindowTest, CommandsNotLandedAreDisabledWithAHint)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    search();
    ASSERT_TRUE(find<QPushButton>("btnTehtanje")->isEnabled());
    // Turns the stock on, since mode 0 would hide the stock button that is checked below.
    m_window->StockMode(1);
    for (const char *name : {"btnPrint"}) {
        auto *button = find<QPushButton>(name);
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_EQ(button->toolTip(), QStringLiteral("Ta ukaz še ni na voljo.")) << name;
    }
    EXPECT_TRUE(find<QPushButton>("btnCopyToLastne")->isEnabled()) << "own formulas have landed";
    EXPECT_TRUE(find<QPushButton>("btnCopyToHistory")->isEnabled()) << "history has landed";
    EXPECT_TRUE(find<QPushButton>("btnStockEdit")->isEnabled()) << "the stock has landed";

    int printed = 0;
    // Installing a handler is what enables the print button and clears its hint. The handler only
    // counts, so one click has to give exactly one call.
    m_window->setPrintHandler([&printed](const TReceptura &, const RowTableModel &) { ++printed; });
    auto *print = find<QPushButton>("btnPrint");
    ASSERT_TRUE(print->isEnabled());
    EXPECT_EQ(print->toolTip(), QString());
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(printed, 1);
}

// A mix without a density: its line is marked, a message names it, the other lines still show scaled.
TEST_F(MainWindowTest, AMixWithoutADensityIsNamedAndTheOtherLinesStillShow)
{
    const int recept = searchAudiLy7w();
    const int lightMix = scalar(QStringLiteral("select min(MIX) from MIXI")).toInt();
    const int heavyMix = scalar(QStringLiteral("select max(MIX) from MIXI")).toInt();
    const QString heavyName = scalar(QStringLiteral("select IME from MIXI where MIX = ?"), {heavyMix}).toString().trimmed();
    // Density 1.0 makes the arithmetic plain: 300 g is 300 ml. With the other line left out of the
    // volume, scaling to 1000 ml gives 1000 g, shown as 1000,0.
    execute(QStringLiteral("update MIXI set GOSTOTA = 1.0 where MIX = ?"), {lightMix});
    replaceLines(recept, {{lightMix, 300}, {heavyMix, 700}});

    // Zero and a negative number both count as no density.
    for (const QVariant &density : {QVariant(0.0), QVariant(-1.0)}) {
        execute(QStringLiteral("update MIXI set GOSTOTA = ? where MIX = ?"), {density, heavyMix});
        MessageBox::setNextAnswer(MessageBox::Ok);
        search();
        EXPECT_TRUE(MessageBox::lastText().contains(heavyName)) << MessageBox::lastText().toStdString();
        ASSERT_EQ(model("tbwMixi").rowCount(), 2);
        // Name and quantity are joined, so the checks do not depend on the order in which the two
        // lines appear.
        QStringList quantities;
        for (int row = 0; row < 2; ++row)
            quantities << shown("tbwMixi", row, "IME").trimmed() + QLatin1Char('=') + shown("tbwMixi", row, "KolicinaKg");
        EXPECT_TRUE(quantities.contains(heavyName + QStringLiteral("=ni gostote"))) << quantities.join(' ').toStdString();
        EXPECT_TRUE(quantities.filter(QStringLiteral("=1000,0")).size() == 1) << quantities.join(' ').toStdString();
    }
}

// The super filter holds any number of excluded keys; the start-up copy writes only what differs.
TEST_F(MainWindowTest, SuperFilterScalesAndItsStartUpCopyWritesOnlyChanges)
{
    TdmMain &dm = m_window->dmMain();
    m_connection.startTransaction();
    DbQuery write(m_connection, QStringLiteral("execute procedure SYSPARAMWRITE('SfBoksi', ?, '0')"));
    // Writes 1500 excluded keys, 100000 to 101499, with one prepared statement in one transaction.
    // The search afterwards has to work as usual with all of them present.
    for (int key = 100000; key < 101500; ++key) {
        write.bindValues({QString::number(key)});
        write.exec();
    }
    m_connection.commit();
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    search();
    ASSERT_GE(model("tbwTabela").rowCount(), 1);
    EXPECT_GE(model("tbwMixi").rowCount(), 1);

    // The workstation leaves out the country of the LY7W names: the copy writes that key alone.
    const QString country = scalar(QStringLiteral("select first 1 trim(BI.DRZAVA) from BARVE_IMENA BI join BARVE B on "
                                                  "B.BARVA = BI.BARVA where B.BAR_KODA = 'LY7W'")).toString();
    m_window->userSettings().writeBool(QStringLiteral("SfDrzave"), country, false);
    // The return value is the number of keys written: 1 for the country just excluded, then 0
    // because both sides agree.
    EXPECT_EQ(SuperFilterMirror::mirrorToParams(m_window->userSettings(), dm), 1);
    EXPECT_EQ(SuperFilterMirror::mirrorToParams(m_window->userSettings(), dm), 0);
    EXPECT_FALSE(dm.dsIniReadBool(QStringLiteral("SfDrzave"), country, true));
    // True when all LY7W names share one country. count(distinct) ignores nulls, so coalesce turns
    // a missing country into an empty text that is counted too.
    const bool everyNameThere = scalar(QStringLiteral("select count(distinct coalesce(trim(BI.DRZAVA), '')) from BARVE_IMENA BI "
                                                      "join BARVE B on B.BARVA = BI.BARVA where B.BAR_KODA = 'LY7W'")).toInt() == 1;
    MessageBox::setNextAnswer(MessageBox::Ok);
    search();
    if (everyNameThere)
        EXPECT_EQ(MessageBox::lastText(), QStringLiteral("All data was filtered out by superfilter."));
    // When names of other countries exist, the search may still give rows; then it is enough that
    // none of them belongs to the excluded country.
    for (int row = 0; row < model("tbwTabela").rowCount(); ++row)
        EXPECT_NE(model("tbwTabela").value(row, QStringLiteral("DRZAVA_ID")).toString(), country);
}

// At its default size, with a formula of 12 lines, the window shows every line, the properties and the
// comments without scrolling.
TEST_F(MainWindowTest, ATwelveLineFormulaFitsTheDefaultWindow)
{
    const int recept = searchAudiLy7w();
    // Candidates have a density, so no line is marked as lacking one, and are not yet in the
    // formula, so no mix appears twice.
    DbQuery mixes(m_connection, QStringLiteral(
        "select M.MIX from MIXI M where M.GOSTOTA > 0 and not exists(select 1 from MIX_REC L where L.RECEPT = ? "
        "and L.MIX = M.MIX) order by M.MIX"));
    mixes.bindValues({recept});
    mixes.open();
    QVariantList extra;
    while (mixes.next())
        extra << mixes.row().constFirst();
    mixes.close();
    const int lines = scalar(QStringLiteral("select count(*) from MIX_REC where RECEPT = ?"), {recept}).toInt();
    // Fills up to 12 lines: with 5 present, 7 mixes are added with 2 to 8 grams. A formula that
    // already has more gets none and fails the count below.
    for (int i = 0; i < 12 - lines; ++i)
        execute(QStringLiteral("insert into MIX_REC (RECEPT, MIX, KOLICINA) values (?, ?, ?)"), {recept, extra.at(i), 2.0 + i});
    search();
    ASSERT_EQ(model("tbwMixi").rowCount(), 12);
    EXPECT_EQ(m_window->size(), QSize(1008, 730));

    const QRect window = m_window->rect();
    for (const char *name : {"tbwMixi", "tbwPozicije", "tbwKomentarji", "tbwLastnostBarve"}) {
        auto *grid = find<DataGrid>(name);
        QTableView *view = grid->view();
        // The grid's area is mapped into window coordinates, because its own geometry is relative
        // to its parent widget.
        const QRect shown(grid->mapTo(m_window.get(), QPoint(0, 0)), grid->size());
        EXPECT_TRUE(grid->isVisible()) << name;
        EXPECT_TRUE(window.contains(shown)) << name;
        // A grid without rows would pass the loop below unchecked, so there has to be room for at
        // least one row in any case.
        EXPECT_GE(view->viewport()->height(), view->verticalHeader()->defaultSectionSize()) << name << " shows no row";
        // A row fits when its top is not above the viewport and its bottom not below it, which
        // means that nothing has to be scrolled.
        for (int row = 0; row < view->model()->rowCount(); ++row)
            EXPECT_TRUE(view->rowViewportPosition(row) >= 0
                        && view->rowViewportPosition(row) + view->rowHeight(row) <= view->viewport()->height())
                << name << " row " << row << " of " << view->model()->rowCount();
    }
    find<QTabWidget>("PCLastnosti")->setCurrentIndex(1);
    auto *comment = find<QPlainTextEdit>("memKomentar_User");
    // Three lines of text is the least height accepted for the operator's comment.
    EXPECT_GE(comment->height(), 3 * comment->fontMetrics().lineSpacing()) << comment->height();
}

// Every column the operator sees is headed by a caption, never by the column's name in the database.
TEST_F(MainWindowTest, GridHeadersAreCaptionsNotColumnNames)
{
    searchAudiLy7w();
    ASSERT_GE(model("tbwMixi").rowCount(), 1);
    // Captions are set once more here, so the check also covers headers after a translation run.
    m_window->TranslateCaptions();
    for (DataGrid *grid : m_window->findChildren<DataGrid *>()) {
        const auto *rows = qobject_cast<const RowTableModel *>(grid->sourceModel());
        // The loop takes in all grids of the window, so the type of each model is checked before
        // it is used.
        ASSERT_NE(rows, nullptr) << grid->objectName().toStdString();
        for (int column = 0; column < rows->columnCount(); ++column)
            if (!grid->isColumnHidden(column))
                EXPECT_NE(rows->headerData(column, Qt::Horizontal).toString(), rows->columnNames().at(column))
                    << grid->objectName().toStdString() << " column " << rows->columnNames().at(column).toStdString();
    }
}

// A box takes no more than its column holds, so a long text finds nothing instead of failing.
TEST_F(MainWindowTest, CriteriaBoxesHoldNoMoreThanTheirColumns)
{
    const struct { const char *box; int length; } cases[] = {
        {"cbZnamka", 100}, {"cbKoda", 50}, {"cbBarvaIme", 100}, {"cbDrzava", 50}, {"cbBox", 15},
        {"cbPigmkoda", 15}, {"cbReceptura", 10}, {"cbChip", 10}, {"cbLeto", 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(find<QComboBox>(c.box)->lineEdit()->maxLength(), c.length) << c.box;
    EXPECT_EQ(find<QLineEdit>("edtFullSearch")->maxLength(), 200);

    choose("cbZnamka", QStringLiteral("AUDI"));
    MessageBox::setNextAnswer(MessageBox::Ok);
    // The brand box takes 100 characters but the code box 50, so 50 of these 80 remain; the
    // shortened text matches no code and the search reports no data.
    choose("cbKoda", QString(80, QLatin1Char('L')));
    MessageBox::setNextAnswer(MessageBox::Ok);
    search();
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Ni podatkov"));
}

// A column filter left from the last search does not hide rows of the next one.
TEST_F(MainWindowTest, ANewSearchClearsTheColumnFilters)
{
    searchAudiLy7w();
    ASSERT_GE(model("tbwTabela").rowCount(), 1);
    auto *filter = find<DataGrid>("tbwTabela")->findChild<QLineEdit *>(QStringLiteral("filter1"));
    filter->setText(QStringLiteral("nothing like this"));
    // The filter hides rows in the view only; the model still holds them, which is why the two
    // counts are compared after the next search.
    EXPECT_EQ(find<DataGrid>("tbwTabela")->visibleRowCount(), 0);
    search();
    EXPECT_EQ(filter->text(), QString());
    EXPECT_EQ(find<DataGrid>("tbwTabela")->visibleRowCount(), model("tbwTabela").rowCount());
}

} // namespace

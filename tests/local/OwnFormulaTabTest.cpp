/*
 * Drives the main window's own-formula tab and its menu entries as an operator would, and checks
 * the own files, the database and the grids afterwards. The fixture's helpers fill criteria boxes,
 * run the search and read results back from grid models or straight from disk. Dialogs are handled
 * by arming whenShown before the action that opens them, and answers to message boxes are likewise
 * queued in m_boxes beforehand. The longest test runs from a database formula through an own copy
 * to a simulated weighing and back into the own files. One test outside the fixture prints the
 * formula list without a main window.
 */
#include "OwnDataFixtures.h"
#include "ScaleSimulatorProcess.h"

#include "ui/MainWindowFixture.h"

#include "app/OwnFormulaListPrint.h"
#include "app/WeighingCommand.h"
#include "app/WeighingServiceSet.h"
#include "core/db/DbQuery.h"
#include "core/settings/UserSettings.h"
#include "dataset/RowTableModel.h"
#include "local/OwnDataFolder.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaStore.h"
#include "reports/ReportError.h"
#include "ui/local/OwnDataCommands.h"
#include "ui/local/TfrmReceptiLastni.h"
#include "ui/local/TfrmReceptiLastniVnos.h"
#include "ui/widgets/CriteriaComboBox.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridFilterProxy.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"
#include "weighing/TfrmTehtanjePanel.h"
#include "weighing/WeighingSession.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QImage>
#include <QTemporaryDir>
#include <QMap>

#include <functional>

using namespace OwnDataFixtures;

namespace {

// The own-formula tab of the main window over real own files and a copy of the demo database.
class OwnFormulaTabTest : public MainWindowFixture
{
protected:
    QString ownFolder() const { return m_installDir.filePath(OwnDataSchema::FolderName); }

    // The cast is unchecked, so the named grid must have a RowTableModel as its source. Rows
    // counted here are source rows, before any filtering or sorting in the grid.
    RowTableModel &model(const char *gridName) const
    {
        return *static_cast<RowTableModel *>(find<DataGrid>(gridName)->sourceModel());
    }

    // Returns the display text, formatted as the operator reads it ("875,0"), whereas value() on
    // the model is used where a raw number or key is needed.
    QString shown(const char *gridName, int row, const char *column) const
    {
        RowTableModel &m = model(gridName);
        return m.index(row, m.columnIndex(QLatin1String(column))).data().toString();
    }

    // Waits for the window to be active because the tests type and click into it, and keyboard
    // focus needs an active window. A failed ASSERT here leaves this helper alone; the calling
    // test goes on.
    void showWindow()
    {
        createWindowAs(QStringLiteral("CRW")); // own formulas are the operator's
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    void searchAudiLy7w()
    {
        choose("cbZnamka", QStringLiteral("AUDI"));
        choose("cbKoda", QStringLiteral("LY7W"));
        search();
    }

    // Types into a box and searches from it, without entering another box.
    void typeAndSearch(const char *boxName, const QString &text)
    {
        auto *box = find<CriteriaComboBox>(boxName);
        box->setFocus(Qt::MouseFocusReason);
        // With the old text selected, the typed keys replace it instead of being added to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        search();
    }

    void openOwnTab()
    {
        find<QTabWidget>("pageMain")->setCurrentIndex(1);
    }

    // Sets density, price and VOC on the mixes with this name, so a test can work out its totals
    // from known numbers. A name that matches no row changes nothing and raises no error.
    void setMix(const char *name, double density, double price, double voc)
    {
        execute(QStringLiteral("update MIXI set GOSTOTA = ?, CENA = ?, VOC = ? where IME = ?"),
                {density, price, voc, QString::fromUtf8(name)});
    }

    // Arms a handler for the next entry screen, so it has to be called before the action that
    // opens one. Closing the screen keeps the formula: the tests find it in the own files
    // afterwards.
    static void closeEntryScreen()
    {
        whenShown<TfrmReceptiLastniVnos>([](TfrmReceptiLastniVnos &entry) { entry.close(); });
    }

    // The lines of an own formula as "name quantity".
    QStringList ownLines(int recept) const
    {
        // A fresh store is loaded from disk on each call, so the result shows what was really
        // saved and not what a window still holds. Amounts use a decimal point and no trailing
        // zeros: 12.5 gives "2K 101 12.5". Lines come in stored order, so callers sort before
        // comparing.
        OwnFormulaStore store{OwnDataFolder(ownFolder())};
        store.load();
        QStringList lines;
        for (const QVector<QVariant> &line : store.linesOf(recept))
            lines << line[OwnDataSchema::lMix].toString() + QLatin1Char(' ')
                    + QString::number(line[OwnDataSchema::lMixKolicina].toDouble());
        return lines;
    }
};

TEST_F(OwnFormulaTabTest, FoundFormulasShowTheirLinesScaledWithPriceVocAndComment)
{
    // The second number of a line is the formula it belongs to: formula 1 gets 300 g of 2K 101 and
    // 700 g of 2K 102. Formula 3 is there to be left out by the name search.
    writeFormulas(ownFolder(), {{1, "RED PEARL"}, {2, "DARK RED"}, {3, "BLUE"}},
                  {{0, 1, "2K 101", 300}, {1, 1, "2K 102", 700}, {2, 2, "2K 101", 5}, {3, 3, "2K 102", 1}});
    // These densities make the formula 300 / 1.0 + 700 / 1.4 = 800 ml, so scaling it to one litre
    // multiplies the amounts by 1.25: 300 g becomes 375 g and 700 g becomes 875 g. Equal prices of
    // 10 give 10,00 per litre whatever the split.
    setMix("2K 101", 1.0, 10, 100);
    setMix("2K 102", 1.4, 10, 200);
    showWindow();
    openOwnTab();
    EXPECT_EQ(m_window->SearchType(), stLastne);

    choose("cbLastneZnamka", QStringLiteral("VW"));
    auto *brands = find<CriteriaComboBox>("cbLastneZnamka");
    ASSERT_EQ(brands->count(), 1) << "the brands of the own formulas, each once";
    EXPECT_EQ(brands->itemText(0), QStringLiteral("VW"));
    // Entering the basic colour box would empty the colour name, as entering the code box does.
    typeAndSearch("cbLastneBarvaIme", QStringLiteral("*RED"));

    // "*RED" finds both RED PEARL and DARK RED, so the word may stand at the start or the end of
    // the name.
    ASSERT_EQ(model("tbwTabela").rowCount(), 2);
    EXPECT_EQ(m_boxes.shown, QStringList()) << "no box for a search that found formulas";
    // The order of the two found formulas is not relied on; the row is picked by its key, because
    // the expected amounts below belong to formula 1.
    const int pearl = model("tbwTabela").value(0, QStringLiteral("BARVA")).toInt() == 1 ? 0 : 1;
    find<DataGrid>("tbwTabela")->setCurrentRow(pearl);
    ASSERT_EQ(model("tbwMixi").rowCount(), 2);
    EXPECT_EQ(shown("tbwMixi", 0, "IME"), QStringLiteral("2K 102")) << "largest first";
    EXPECT_EQ(shown("tbwMixi", 0, "KolicinaKg"), QStringLiteral("875,0"));
    EXPECT_EQ(shown("tbwMixi", 1, "KolicinaKg"), QStringLiteral("375,0"));
    EXPECT_TRUE(find<QLabel>("sbHitsPropCena")->text().endsWith(QStringLiteral("10,00 /L")))
        << find<QLabel>("sbHitsPropCena")->text().toStdString();
    // Grams per litre by volume, as the database gives for a formula of the same lines:
    // (375 ml × 100 + 625 ml × 200) / 1000 ml.
    EXPECT_EQ(find<QLabel>("sbHitsPropVoc")->text(), QStringLiteral("VOC: 162,5 g/L"));
    // Rebuilds the same formula in the database by replacing the lines of an existing one, so that
    // the database's own calculation can be held against the label. Both must give 162.5.
    const int recept = scalar(QStringLiteral("select min(RECEPT) from RECEPTI")).toInt();
    execute(QStringLiteral("delete from MIX_REC where RECEPT = ?"), {recept});
    // The mix key is looked up by name inside the insert. A name without a mix would insert no
    // line, and the VOC check below would then fail.
    for (const auto &[mix, grams] : {std::pair{"2K 101", 300}, std::pair{"2K 102", 700}})
        execute(QStringLiteral("insert into MIX_REC (RECEPT, MIX, KOLICINA) select ?, MIX, ? from MIXI where IME = ?"),
                {recept, grams, QString::fromUtf8(mix)});
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VOC from RECEPT_DATA(?)"), {recept}).toDouble(), 162.5);
    EXPECT_TRUE(find<QPushButton>("btnTehtanje")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("btnCopyToLastne")->isEnabled()) << "an own formula is one already";

    typeAndSearch("cbLastneLeto", QStringLiteral("2001"));
    EXPECT_EQ(model("tbwTabela").rowCount(), 0) << "the first year itself is not inside";
    // A search without a hit has to do more than empty the list: it tells the operator so, and
    // weighing goes off because no formula is left to weigh.
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Ni podatkov"));
    EXPECT_FALSE(find<QPushButton>("btnTehtanje")->isEnabled());
}

TEST_F(OwnFormulaTabTest, WithoutOwnFormulasTheSearchSaysSoAndEnteringABoxSaysNothing)
{
    // No formulas are written beforehand, so the tab opens on an empty own folder.
    showWindow();
    openOwnTab();
    choose("cbLastneZnamka", QStringLiteral("VW"));
    EXPECT_EQ(m_boxes.shown, QStringList());
    search();
    // Recorded boxes carry their kind before the text, as in "information: ...", while lastText()
    // gives the text alone.
    EXPECT_TRUE(m_boxes.shown.contains(QStringLiteral("information: Ni lastnih receptur"))) << m_boxes.shown.join(" | ").toStdString();
    EXPECT_EQ(model("tbwTabela").rowCount(), 0);
}

// A weighed history record has the customer, date, vehicle and amount where a formula has its colour:
// the own formula made from it keeps none of them.
TEST_F(OwnFormulaTabTest, AWeighedHistoryRecordLeavesTheColourFieldsEmpty)
{
    createWindow();
    TReceptura history;
    history.Recept = 4;
    history.Zna_Ime = QStringLiteral("GLAVNA 1 1000 LJUBLJANA");
    history.Bar_Koda = QStringLiteral("01.02.2025");
    history.Bar_Ime = QStringLiteral("NOVAK JANEZ");
    history.Barva_Osnova_Opis = QStringLiteral("GOLF");
    history.Tip_Ime = QStringLiteral("0,500 lit");
    history.Kvaliteta_Ime = QStringLiteral("2K");
    // Armed first, because the copy below opens the entry screen.
    closeEntryScreen();
    // A weighed line arrives as "mix;amount" with a decimal comma; "2K 101;12,5" has to come back
    // from the own files as 12.5.
    m_window->ownData().copyWeighedToOwn(m_window.get(), history, {QStringLiteral("2K 101;12,5")}, true);

    // Reads the header file directly, so the check covers what was written and not how a grid
    // shows it.
    const DatasetContent headers = OwnDataFolder(ownFolder()).read(OwnDataSchema::HeaderFile);
    ASSERT_EQ(headers.rowCount(), 1);
    for (const int column : {OwnDataSchema::hZnaIme, OwnDataSchema::hBarKoda, OwnDataSchema::hBarIme,
                             OwnDataSchema::hBarvaOsnovnaOpis, OwnDataSchema::hTipIme})
        EXPECT_TRUE(headers.value(0, column).toString().isEmpty()) << column;
    // The quality means the same in a weighing record as in a formula, so it is carried over.
    EXPECT_EQ(headers.value(0, OwnDataSchema::hKvalitetaIme).toString(), QStringLiteral("2K"));
    // The first own formula in an empty folder gets number 1; the history record's number 4 is not
    // taken over.
    EXPECT_EQ(ownLines(1), QStringList({QStringLiteral("2K 101 12.5")}));
}

// On a coded database: "V lastne" writes the formula's plain names and real quantities, the own tab
// finds it, its lines meet their mixes, and it weighs with the simulator pouring; "V lastne" in the
// weighing then keeps what was really weighed.
TEST_F(OwnFormulaTabTest, AnOwnFormulaFromACodedDatabaseIsFoundAndWeighed)
{
    showWindow();
    searchAudiLy7w();
    QStringList plain; // the formula shown first, before the database is coded
    {
        DbQuery lines(m_connection, QStringLiteral("select M.IME, MR.KOLICINA from MIX_REC MR join MIXI M on M.MIX = MR.MIX "
                                                   "where MR.RECEPT = ?"));
        // Row 0 of the variants is the formula that "V lastne" copies later, after the same
        // search. Its names and amounts must be read before codeFormulaLines() changes the lines,
        // or there would be nothing plain to compare with.
        lines.bindValue(0, model("tbwVariante").value(0, QStringLiteral("RECEPT")));
        lines.open();
        while (lines.next())
            plain << lines.value(0).toString().trimmed() + QLatin1Char(' ') + QString::number(lines.value(1).toDouble());
    }
    // An empty list would equal an empty copy, and the comparison further down would then prove
    // nothing.
    ASSERT_FALSE(plain.isEmpty());
    codeFormulaLines();

    ScaleSimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({QStringLiteral("--format"), QStringLiteral("1"), QStringLiteral("--interval"),
                                 QStringLiteral("50")}));
    // The scale settings are written before the window is created again and the weighing services
    // are built, with the simulator's path as the port.
    UserSettings settings;
    settings.writeString(QStringLiteral("Tehtnica"), QStringLiteral("Port"), simulator.path());
    settings.writeString(QStringLiteral("Tehtnica"), QStringLiteral("Tip"), QStringLiteral("0000001"));
    showWindow();
    // Puts the weighing command into this window; F3 below depends on it.
    WeighingCommand::install(*m_window, weighingServicesFor(*m_window, m_installDir.path()));
    searchAudiLy7w();
    closeEntryScreen();
    find<QAction>("actLastne")->trigger();
    m_window->activateWindow(); // back from the entry screen
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QStringList copied = ownLines(1);
    // Neither the query nor the own store promises an order, so both lists are sorted before they
    // are compared.
    std::sort(copied.begin(), copied.end());
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(copied, plain) << "plain names and the formula's real quantities";

    openOwnTab();
    choose("cbLastneZnamka", QStringLiteral("AUDI"));
    search();
    ASSERT_EQ(model("tbwTabela").rowCount(), 1);
    EXPECT_EQ(shown("tbwTabela", 0, "BAR_KODA"), QStringLiteral("LY7W"));
    ASSERT_EQ(model("tbwMixi").rowCount(), plain.size());
    // An own line holds its mix by name, and the key shown here comes from matching that name.
    // Zero would mean that a name was left coded or has no mix.
    for (int row = 0; row < model("tbwMixi").rowCount(); ++row)
        EXPECT_NE(model("tbwMixi").value(row, QStringLiteral("MIX")).toInt(), 0) << "mix found by its plain name";

    // The map keeps its names sorted, which lets its keys be compared with the sorted plain list.
    // It holds one entry per name, so the formula must not use a mix twice.
    QMap<QString, double> poured; // by mix
    // The handler captures locals by reference and fills poured, which is read right after the F3
    // key click. It therefore has to finish, closing the weighing as its last step, before that
    // call returns.
    whenShown<TfrmTehtanjePanel>([&](TfrmTehtanjePanel &window) {
        const WeighingSession &session = window.session();
        window.findChild<QPushButton *>(QStringLiteral("bitTariraj"))->click();
        for (int line = 0; line < session.lines().size(); ++line) {
            // Whole grams keep the numbers easy to compare: a target of 37.6 rounds to 38 and is
            // poured as 40. The two extra grams also make the weighed amount differ from the
            // target, so a copy of the targets could not pass as a copy of the weighing.
            const double grams = std::round(session.lines().at(line).KOLICINA) + 2; // a little over the target
            simulator.command(QStringLiteral("pour 4000 %1").arg(grams));
            // Waits up to ten seconds for the session to show this line's own amount within 0.05
            // g. Moving on earlier would store a reading taken while the simulator was still
            // pouring.
            const bool settled = QTest::qWaitFor([&] { return qAbs(session.lines().at(line).NATEHTANO - grams) < 0.05; }, 10000);
            // An EXPECT lets the handler carry on to the button that ends the weighing; an ASSERT
            // would return from it with the window still open.
            EXPECT_TRUE(settled) << "line " << line;
            poured.insert(session.lines().at(line).IME, grams);
            window.findChild<QPushButton *>(QStringLiteral("bitNaslednjiMix"))->click();
            QTest::qWait(300);
        }
        // The copy button opens an entry screen on top of the weighing, so a second handler is
        // armed from inside this one.
        closeEntryScreen();
        window.findChild<QPushButton *>(QStringLiteral("btnCopyToLastne"))->click();
        // The answer must be queued before the click, since the question is asked while the click
        // is being handled.
        m_boxes.answers << MessageBox::Yes; // "Are you finished?"
        window.findChild<QPushButton *>(QStringLiteral("BitKonecTehtanja"))->click();
    });
    QTest::keyClick(m_window.get(), Qt::Key_F3);

    QStringList weighed;
    for (auto it = poured.cbegin(); it != poured.cend(); ++it)
        weighed << it.key() + QLatin1Char(' ') + QString::number(it.value());
    QStringList namesOnly;
    // Drops the last space-separated part, the amount, and keeps the spaces inside a name: "2K 101
    // 300" becomes "2K 101".
    for (const QString &line : std::as_const(plain))
        namesOnly << line.section(QLatin1Char(' '), 0, -2);
    EXPECT_EQ(poured.keys(), namesOnly) << "weighed under their plain names";
    // Number 2, because the copy made from the database formula already took number 1.
    QStringList copiedWeighing = ownLines(2);
    std::sort(copiedWeighing.begin(), copiedWeighing.end());
    EXPECT_EQ(copiedWeighing, weighed) << "own formula 2 holds what was weighed";
}

// "Izpis" of the list stays off until a printer is set; then it prints the list's rows through the
// installation's template.
TEST(OwnFormulaListPrintTest, TheListPrintsItsRowsThroughTheReportEngine)
{
    QTemporaryDir dir;
    writeFormulas(dir.path(), {{1, "RED PEARL"}, {2, "BLUE"}}, {{0, 1, "2K 101", 300}});
    OwnFormulaStore store{OwnDataFolder(dir.path())};
    TfrmReceptiLastni list(store, {}, "####0.0", false);
    list.OpenDataset();
    auto *print = list.findChild<QAction *>(QStringLiteral("actIzpis"));
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(print->toolTip().isEmpty()) << "says why";

    DatasetContent printed;
    // Setting a printer is what enables the action. This one merely keeps the rows it is handed,
    // so the test sees exactly what would be printed.
    list.setListPrinter([&printed](QWidget *, const DatasetContent &rows) { printed = rows; });
    EXPECT_TRUE(print->isEnabled());
    print->trigger();
    ASSERT_EQ(printed.rowCount(), 2);

    // The template comes from the demo installation, so PIGMORA_DEMO_DIR has to be set for this
    // test.
    const QString reportDir = QDir(qEnvironmentVariable("PIGMORA_DEMO_DIR")).filePath(QStringLiteral("Izpisi"));
    const Report report = OwnFormulaListPrint::report(reportDir, printed);
    QStringList texts;
    // Texts from all pages go into one list, which keeps the check independent of where the
    // template places them.
    for (const LaidOutPage &page : report.pages(QImage(10, 10, QImage::Format_RGB32)))
        for (const LaidOutItem &item : page.items)
            texts << item.text;
    // Only the names were given above; the brand, code and date come from what writeFormulas fills
    // in by itself.
    for (const char *expected : {"RED PEARL", "BLUE", "VW", "C1", "04.05.2020"})
        EXPECT_TRUE(texts.contains(QLatin1String(expected))) << expected << " in " << texts.join(" | ").toStdString();
    EXPECT_THROW(OwnFormulaListPrint::report(dir.path(), printed), ReportError) << "no template there";
}

// The own-data entries of the menu, answered as the operator answers their dialogs: the list, an
// export, a restore of that export over other files, and the same archive added to the formulas.
TEST_F(OwnFormulaTabTest, OwnDataMenuEntriesOpenExportRestoreAndAdd)
{
    writeFullSet(ownFolder(), 1);
    showWindow();
    QTest::mouseClick(find<QPushButton>("btnMenu"), Qt::LeftButton);
    for (const char *name : {"prLastneBaze", "prIzvozLastnih", "prUvozLastnih", "prUvozLastnePrekrij", "prUvozLastnePripni"})
        EXPECT_TRUE(find<QAction>(name)->isEnabled() && find<QAction>(name)->isVisible()) << name;
    // Arms the answer for the next file dialog. The path is captured by value because the handler
    // runs after this lambda has returned. The field name belongs to Qt's own file dialog; a
    // native one has no such child.
    const auto answerFileDialog = [](const QString &path) {
        whenShown<QFileDialog>([path](QFileDialog &dialog) {
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setText(path); // pasted: typing would open the name completion
            QTest::keyClick(name, Qt::Key_Return);
        });
    };
    // Counts from disk with a new store, so each call sees the files as the last import left them.
    const auto formulaCount = [this] {
        OwnFormulaStore store{OwnDataFolder(ownFolder())};
        store.load();
        return store.headers().recordCount();
    };
    const int formulas = formulaCount();
    ASSERT_GT(formulas, 0);

    // Stays -1 if the list does not open or has no such grid, which cannot be mistaken for a
    // count.
    int listed = -1;
    whenShown<TfrmReceptiLastni>([&listed](TfrmReceptiLastni &list) {
        if (auto *rows = list.findChild<DataGrid *>(QStringLiteral("grdRecepti")))
            listed = rows->visibleRowCount();
        // Closes the list so that the menu action that opened it can return.
        list.reject();
    });
    find<QAction>("prLastneBaze")->trigger();
    EXPECT_EQ(listed, formulas);

    // Keeps the bytes of the own files at the time of export, so the restore can be checked for
    // exact equality.
    const std::map<QString, QByteArray> exported = folderBytes(ownFolder());
    QTemporaryDir archives;
    const QString archive = archives.filePath(QStringLiteral("lastne.zip"));
    answerFileDialog(archive);
    find<QAction>("prIzvozLastnih")->trigger();
    ASSERT_TRUE(QFile::exists(archive));
    // The message may show the path with the platform's separators or with forward slashes; either
    // is accepted.
    EXPECT_TRUE(m_boxes.lastText().endsWith(QDir::toNativeSeparators(archive)) || m_boxes.lastText().endsWith(archive))
        << m_boxes.lastText().toStdString();

    // Other content goes over the files first. Without this the comparison after the restore would
    // hold even if nothing had been restored.
    writeFullSet(ownFolder(), 2);
    answerFileDialog(archive);
    m_boxes.answers << UserMessages::Ok;
    find<QAction>("prUvozLastnePrekrij")->trigger();
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("OK..."));
    EXPECT_EQ(folderBytes(ownFolder()), exported) << "every own file is back as it was exported";

    answerFileDialog(archive);
    m_boxes.answers << UserMessages::Ok;
    find<QAction>("prUvozLastnePripni")->trigger();
    // Adding the archive to the very formulas it was made from doubles them: equal formulas are
    // kept side by side and not merged.
    EXPECT_EQ(formulaCount(), 2 * formulas);
    EXPECT_TRUE(m_boxes.shown.last().startsWith(QStringLiteral("warning: "))) << m_boxes.shown.last().toStdString();
}

// A found formula copied with "V lastne" gets a line's amount corrected by typing into the entry
// screen's line grid (click, F2, the amount, Enter, down to the next line); "Shrani" keeps it.
TEST_F(OwnFormulaTabTest, TheOperatorCorrectsACopiedLineByTypingIntoTheLineGrid)
{
    showWindow();
    searchAudiLy7w();
    QString correctedMix;
    int recept = 0;
    whenShown<TfrmReceptiLastniVnos>([&](TfrmReceptiLastniVnos &entry) {
        entry.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
        // The number is copied out because it is needed after the entry screen has gone. It also
        // shows that the handler ran: the check for a value above 0 fails otherwise.
        recept = entry.FRecept;
        auto *lines = entry.findChild<DataGrid *>(QStringLiteral("grdMixi"));
        // Two lines are needed because the Down key later has to have a next line to move to.
        ASSERT_GE(lines->visibleRowCount(), 2);
        GridTableView *view = lines->view();
        // The index comes from the proxy because that is the model the view shows; visualRect and
        // the click need the position on screen.
        const QModelIndex amount = lines->proxy()->index(0, OwnDataSchema::lMixKolicina);
        correctedMix = amount.siblingAtColumn(OwnDataSchema::lMix).data().toString();
        // A table view receives its mouse events through the viewport, and visualRect is in
        // viewport coordinates.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(amount).center());
        QTest::keyClick(view, Qt::Key_F2);
        QWidget *editor = view->indexWidget(view->currentIndex());
        ASSERT_NE(editor, nullptr) << "F2 opened the cell";
        // Typed with a decimal comma as the operator does; the own files must then hold 123.4.
        QTest::keyClicks(editor, QStringLiteral("123,4"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor hands its value over after the key
        QTest::keyClick(view, Qt::Key_Down);
        auto *tools = entry.findChild<QToolBar *>();
        // Clicks the tool bar's real button instead of triggering the action, so saving goes the
        // way the operator's mouse does.
        QTest::mouseClick(tools->widgetForAction(entry.findChild<QAction *>(QStringLiteral("actShrani"))), Qt::LeftButton);
    });
    find<QAction>("actLastne")->trigger();

    EXPECT_EQ(m_boxes.shown, QStringList());
    ASSERT_GT(recept, 0);
    EXPECT_TRUE(ownLines(recept).contains(correctedMix + QStringLiteral(" 123.4"))) << ownLines(recept).join(", ").toStdString();
}

} // namespace

#include "ui/MainWindowFixture.h"

#include "core/db/DbQuery.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "data/coding/ColumnCoder.h"
#include "data/coding/FieldCoder.h"
#include "dataset/RowTableModel.h"
#include "formula/UserCommentStore.h"
#include "search/ResultPager.h"
#include "ui/main/SearchPanels.h"
#include "ui/main/TfrmNastavitve.h"
#include "ui/widgets/CriteriaComboBox.h"
#include "ui/widgets/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

class MainWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        createWindow();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    RowTableModel &model(const char *gridName) const
    {
        return *static_cast<RowTableModel *>(find<DataGrid>(gridName)->sourceModel());
    }

    QString shown(const char *gridName, int row, const char *column) const
    {
        RowTableModel &m = model(gridName);
        return m.index(row, m.columnIndex(QLatin1String(column))).data().toString();
    }

    int count(const char *table) { return scalar(QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt(); }
};

TEST_F(MainWindowTest, BrandAndCodeSearchFillsResultsRelatedColoursVariantsAndLines)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    search();

    ASSERT_GE(model("tbwTabela").rowCount(), 1);
    EXPECT_EQ(shown("tbwTabela", 0, "ZNA_IME"), QStringLiteral("AUDI"));
    EXPECT_EQ(shown("tbwTabela", 0, "BAR_KODA"), QStringLiteral("LY7W"));
    EXPECT_TRUE(find<DataGrid>("tbwTabela")->findChild<QLineEdit *>(QStringLiteral("filter1"))->isVisible());
    EXPECT_TRUE(find<QWidget>("pnlDopolnilne")->isVisible());
    EXPECT_GE(model("tbwDopolnilne").rowCount(), 1);
    EXPECT_GE(model("tbwVariante").rowCount(), 1);
    EXPECT_GE(model("tbwMixi").rowCount(), 1);
    EXPECT_TRUE(find<QPushButton>("btnTehtanje")->isEnabled());
    EXPECT_TRUE(find<QLabel>("sbHitsPropVoc")->text().startsWith(QStringLiteral("VOC: ")));
    EXPECT_TRUE(find<QLabel>("sbHitsPropCena")->text().endsWith(QStringLiteral(" /L")));

    ASSERT_TRUE(m_window->FillReceptura());
    EXPECT_EQ(m_window->receptura().TehtanjeNaslov, QStringLiteral("AUDI/ LY7W/ TORNADOROT, 1/ 2K/ Osnova/ 12A"));
}

TEST_F(MainWindowTest, FormulaLinesScaleToOneLitreWithTheLocaleSeparator)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    search();
    const int recept = model("tbwVariante").value(0, QStringLiteral("RECEPT")).toInt();
    const int lightMix = scalar(QStringLiteral("select min(MIX) from MIXI")).toInt();
    const int heavyMix = scalar(QStringLiteral("select max(MIX) from MIXI")).toInt();
    execute(QStringLiteral("delete from MIX_REC where RECEPT = ?"), {recept});
    execute(QStringLiteral("update MIXI set GOSTOTA = 1.0, CENA = 10 where MIX = ?"), {lightMix});
    execute(QStringLiteral("update MIXI set GOSTOTA = 1.4, CENA = 10 where MIX = ?"), {heavyMix});
    execute(QStringLiteral("insert into MIX_REC (RECEPT, MIX, KOLICINA) values (?, ?, 300)"), {recept, lightMix});
    execute(QStringLiteral("insert into MIX_REC (RECEPT, MIX, KOLICINA) values (?, ?, 700)"), {recept, heavyMix});

    const struct { QChar separator; const char *large; const char *small; const char *price; } cases[] = {
        {QLatin1Char(','), "875,0", "375,0", "10,00 /L"},
        {QLatin1Char('.'), "875.0", "375.0", "10.00 /L"},
    };
    for (const auto &c : cases) {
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
    const auto formulaShown = [this] {
        choose("cbZnamka", QStringLiteral("AUDI"));
        choose("cbKoda", QStringLiteral("LY7W"));
        search();
        QStringList lines;
        for (int row = 0; row < model("tbwMixi").rowCount(); ++row)
            lines << shown("tbwMixi", row, "IME") + QLatin1Char(' ') + shown("tbwMixi", row, "KolicinaKg");
        return lines;
    };
    const QStringList plain = formulaShown();
    ASSERT_FALSE(plain.isEmpty());

    // What the administrator's coding run leaves in the database: quantities and mix names coded.
    const FieldCoder coder(CodePage::named(CodePage::defaultName()));
    const ColumnCoder columns(coder);
    const struct { const char *table, *key; ColumnCoding coding; } coded[] = {
        {"MIX_REC", "MIX_REC_ID", {"KOLICINA", CodingMethod::Shift, CodedFieldType::Float}},
        {"MIXI", "MIX", {"IME", CodingMethod::RunningKey, CodedFieldType::Text}}};
    for (const auto &c : coded) {
        DbQuery read(m_connection, QStringLiteral("select %1, %2 from %3").arg(QLatin1String(c.key), c.coding.columns,
                                                                                QLatin1String(c.table)));
        read.open();
        QVector<QVector<QVariant>> rows;
        while (read.next())
            rows << read.row();
        read.close();
        for (const QVector<QVariant> &row : std::as_const(rows))
            execute(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(QLatin1String(c.table), c.coding.columns,
                                                                           QLatin1String(c.key)),
                    {columns.code(row[1], c.coding, ColumnCoder::Direction::Encode), row[0]});
    }
    execute(QStringLiteral("execute procedure SYSPARAMWRITE('Nastavitve', 'Crypt', '1')"));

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
    const int present = model("tbwTabela").rowCount();
    const int colour = model("tbwTabela").value(0, QStringLiteral("BARVA")).toInt();
    auto addNames = [this, colour](int from, int count) {
        for (int i = from; i < from + count; ++i)
            execute(QStringLiteral("insert into BARVE_IMENA (BAR_IME, BARVA, VELJA_OD, VELJA_DO) values (?, ?, 1990, 2020)"),
                    {QStringLiteral("PAGE%1").arg(i, 3, 10, QLatin1Char('0')), colour});
    };
    auto *next = find<QPushButton>("btnNext100");
    auto *previous = find<QPushButton>("btnPrev100");

    addNames(0, 99 - present);
    search();
    EXPECT_EQ(model("tbwTabela").rowCount(), 99);
    EXPECT_FALSE(next->isEnabled());

    addNames(99, 1);
    search();
    EXPECT_EQ(model("tbwTabela").rowCount(), 100);
    ASSERT_TRUE(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(next->property("tag").toInt(), 1);
    EXPECT_EQ(model("tbwTabela").rowCount(), 100);
    EXPECT_EQ(find<DataGrid>("tbwTabela")->currentRow(), 0);

    addNames(100, 150);
    search();
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    const int asked = m_window->pager().packetsRequested();
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(m_window->pager().packetsRequested(), asked);
    EXPECT_EQ(find<DataGrid>("tbwTabela")->currentRow(), 50);
    EXPECT_EQ(model("tbwTabela").rowCount(), 250);
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(MainWindowTest, CodeListIsNarrowedByTheChosenBrand)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    auto *code = find<CriteriaComboBox>("cbKoda");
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
    auto text = [this](const char *name) { return find<CriteriaComboBox>(name)->currentText(); };
    choose("cbZnamka", QStringLiteral("AUDI"));
    EXPECT_TRUE(find<QWidget>("cbModel")->isEnabled());
    choose("cbLeto", QStringLiteral("2010"));
    choose("cbKoda", QStringLiteral("LY7W"));
    EXPECT_EQ(text("cbLeto"), QString()); // a code empties the year
    choose("cbBarvaIme", QStringLiteral("TORNADOROT"));
    choose("cbOsnBarva", scalar(QStringLiteral("select first 1 PREVOD from BARVE_PREVODI where JEZIK_ISO = 'slv'")).toString());
    EXPECT_EQ(text("cbKoda"), QString()); // a basic colour empties code and name
    EXPECT_EQ(text("cbBarvaIme"), QString());
    choose("cbKoda", QStringLiteral("LY7W"));
    choose("cbTipZnamke", scalar(QStringLiteral("select first 1 PREVOD from TIPI_PREVODI where JEZIK_ISO = 'slv'")).toString());
    EXPECT_EQ(text("cbKoda"), QString()); // a vehicle type empties code, name, model and year
    find<CriteriaComboBox>("cbZnamka")->clearText();
    EXPECT_FALSE(find<QWidget>("cbModel")->isEnabled());
    EXPECT_EQ(m_window->SearchType(), stSelectionA);
}

TEST_F(MainWindowTest, AYearThatIsNoNumberIsRefusedAndKeepsTheYear)
{
    choose("cbLeto", QStringLiteral("2010"));
    choose("cbLeto", QStringLiteral("20x0"));
    EXPECT_TRUE(m_boxes.lastText().contains(QStringLiteral("20x0")));
    EXPECT_EQ(find<SearchPanels>("tsIskanje")->selectionA().Leto, 2010);
}

TEST_F(MainWindowTest, EnteringSelectionBClearsSelectionAButNotTheFreeText)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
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
    RowTableModel &results = model("tbwTabela");
    EXPECT_EQ(results.headerData(results.columnIndex(QStringLiteral("BAR_IME")), Qt::Horizontal).toString(), QStringLiteral("Naziv"));
    EXPECT_TRUE(find<DataGrid>("tbwTabela")->isColumnHidden(results.columnIndex(QStringLiteral("DRZAVA"))));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(m_window->SearchType(), stSelectionB);
    EXPECT_FALSE(find<DataGrid>("tbwTabela")->isColumnHidden(results.columnIndex(QStringLiteral("DRZAVA"))));
    EXPECT_FALSE(find<QPushButton>("btnTehtanje")->isEnabled());
}

TEST_F(MainWindowTest, OperatorsCommentIsKeptInItsFileAndRemovedWhenEmptied)
{
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    search();
    const int recept = model("tbwVariante").value(0, QStringLiteral("RECEPT")).toInt();
    auto *memo = find<QPlainTextEdit>("memKomentar_User");
    find<QTabWidget>("PCLastnosti")->setCurrentIndex(1);
    const QString folder = m_window->ownDataFolder();

    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(memo, QStringLiteral("Dodaj 5 % trdilca"));
    find<QWidget>("cbZnamka")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(UserCommentStore(folder).comment(recept), QStringLiteral("Dodaj 5 % trdilca"));

    memo->setFocus(Qt::MouseFocusReason);
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    find<QWidget>("cbZnamka")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(UserCommentStore(folder).comment(recept), QString());
    QFile file(QDir(folder).filePath(UserCommentStore::fileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("trdilca"));
}

TEST_F(MainWindowTest, SettingsDialogWritesItsValuesOnlyWhenConfirmed)
{
    {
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
    dialog.findChildren<QRadioButton *>().at(1)->setChecked(true);
    dialog.save();
    EXPECT_FALSE(m_window->dmMain().dsIniReadBool(QStringLiteral("Nastavitve"), QStringLiteral("Pigmkoda"), true));
    EXPECT_EQ(m_window->dmMain().dsIniReadInteger(QStringLiteral("Nastavitve"), QStringLiteral("MinNiansa"), 2), 15);
    EXPECT_EQ(m_window->userSettings().readString(QStringLiteral("Nastavitve"), QStringLiteral("fmtDec"), {}),
              QStringLiteral("####0.00"));
}

TEST_F(MainWindowTest, StockModeShowsTheStockCommandsOnlyWhenOn)
{
    auto *button = find<QPushButton>("btnStockEdit");
    EXPECT_TRUE(button->isVisible()); // shown until a stock mode is written
    m_window->StockMode(0);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(find<QAction>("prZaloge")->isVisible());
    m_window->StockMode(2);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(find<QAction>("prZaloge")->isVisible());
}

TEST_F(MainWindowTest, SearchWithoutCriteriaIsRefused)
{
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
    while (countries.next())
        dm.dsIniWriteString(QStringLiteral("SfDrzave"), countries.row().value(0).toString().trimmed(), QStringLiteral("0"));
    dm.dsIniApplyUpdates();

    choose("cbZnamka", QStringLiteral("AUDI"));
    search();
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("All data was filtered out by superfilter."));
    EXPECT_EQ(model("tbwTabela").rowCount(), 0);
    EXPECT_EQ(m_window->SearchType(), stNone);
}

// Texts that would change a statement if pasted into it find nothing or what they say, and change nothing.
TEST_F(MainWindowTest, HostileCriteriaTextsFindOrRefuseHonestlyAndChangeNothing)
{
    const int colours = count("BARVE");
    const int lines = count("MIX_REC");
    const QStringList texts = {QStringLiteral("LY7W'"), QStringLiteral("%"), QStringLiteral("' OR '1'='1"),
                               QStringLiteral("x'; DELETE FROM BARVE; --"), QStringLiteral("\"LY7W\"")};
    const char *boxes[] = {"cbZnamka", "cbKoda", "cbBarvaIme", "cbOsnBarva", "cbTipZnamke", "cbDrzava",
                           "cbBox", "cbPigmkoda", "cbReceptura", "cbChip", "edtFullSearch"};
    for (const char *box : boxes) {
        for (const QString &text : texts) {
            m_window->btnResetClick();
            QWidget *typedInto = find<QWidget>(box);
            typedInto->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(QApplication::focusWidget(), text);
            const QString typed = qobject_cast<QLineEdit *>(typedInto) ? static_cast<QLineEdit *>(typedInto)->text()
                                                                      : static_cast<QComboBox *>(typedInto)->currentText();
            EXPECT_EQ(typed.toUpper(), text.toUpper()) << box;
            // Return leaves the value in its box; the free text and a position code search at once.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (qstrcmp(box, "cbPigmkoda") != 0 && qstrcmp(box, "edtFullSearch") != 0)
                search();
            const QString message = m_boxes.lastText();
            const bool refused = message == QStringLiteral("Ni podatkov") || message == QStringLiteral("Pogoj ni določen");
            EXPECT_TRUE(refused || model("tbwTabela").rowCount() == 0) << box << " " << text.toStdString() << ": " << message.toStdString();
            for (int row = 0; row < model("tbwTabela").rowCount(); ++row)
                EXPECT_NE(shown("tbwTabela", row, "BAR_KODA"), QStringLiteral("LY7W")) << box << " " << text.toStdString();
        }
    }
    EXPECT_EQ(count("BARVE"), colours);
    EXPECT_EQ(count("MIX_REC"), lines);
}

TEST_F(MainWindowTest, AdministratorUnlockNeedsTheStoredPassword)
{
    const QString password = scalar(QStringLiteral("select GESLO from UPORABNIKI where UPORABNIK = 'SYSDBA'")).toString();
    m_boxes.textAnswers << QString();
    m_window->prAdminLoginExecute();
    EXPECT_FALSE(m_window->adminLogged());

    m_boxes.textAnswers << password + QStringLiteral("x");
    m_window->prAdminLoginExecute();
    EXPECT_FALSE(m_window->adminLogged());
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Error!"));

    m_boxes.textAnswers << password;
    m_window->prAdminLoginExecute();
    EXPECT_TRUE(m_window->adminLogged());
    EXPECT_TRUE(m_window->statusBar()->isVisible());
}

} // namespace

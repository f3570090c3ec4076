/*
 * Drives the real main window through the way of a formula into the history and back: search a
 * colour, weigh it or copy it, fill the record form, find the record on the history tab and weigh
 * it again. The fixture opens the window and attaches the weighing command to it; the helpers then
 * act as the operator would, with focus, keys and clicks. What was saved is checked through a
 * second store that reads the files, and what is weighed again through the gram targets of the new
 * session. Modal forms block their opener, so a timer must be queued before each one opens.
 */
#include "ui/MainWindowFixture.h"

#include "app/WeighingCommand.h"
#include "app/WeighingServiceSet.h"
#include "dataset/RowTableModel.h"
#include "local/HistorySchema.h"
#include "local/HistoryStore.h"
#include "local/OwnDataFolder.h"
#include "ui/history/TfrmHistoryEdit.h"
#include "ui/history/TfrmHistoryList.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"
#include "weighing/TfrmTehtanjePanel.h"
#include "weighing/WeighingSession.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace HistorySchema;

namespace {

// The demo formula of AUDI LY7W: 700 parts of "2K 102" (density 1.4) and 300 of "2K 101" (1.0); one
// litre is 875 g and 375 g, one kilogram 700 g and 300 g.
class HistoryEndToEndTest : public MainWindowFixture
{
protected:
    // The base fixture goes first, and the window must exist before the weighing command can be
    // installed on it. The comma is what expected texts such as "1,250 kg" rely on.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        setDecimalSeparator(QLatin1Char(','));
        createWindowAs(QStringLiteral("CRW")); // the operator's weighings go to the history
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        command = WeighingCommand::install(*m_window, weighingServicesFor(*m_window, m_installDir.path()));
    }

    // The cast is unchecked: name only a grid whose source model is a RowTableModel.
    RowTableModel &model(const char *gridName) const
    {
        return *static_cast<RowTableModel *>(find<DataGrid>(gridName)->sourceModel());
    }

    // Works on the formula tab, so a test that has been on the history tab must switch back to
    // page 0 first. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void searchAudiLy7w()
    {
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        choose("cbZnamka", QStringLiteral("AUDI"));
        choose("cbKoda", QStringLiteral("LY7W"));
        search();
        ASSERT_EQ(model("tbwMixi").rowCount(), 2);
    }

    // Fills the record form that `open` shows modally and saves it.
    static void saveRecordForm(const std::function<void()> &open, const char *edit, const QString &text)
    {
        bool shown = false;
        // Queued before open() is called, because open() does not return while the form is up; the
        // timer fires inside the form's own event loop.
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<TfrmHistoryEdit *>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda; shown then stays false and the check after
            // open() fails too.
            ASSERT_NE(form, nullptr);
            shown = true;
            QTest::keyClicks(form->findChild<QLineEdit *>(QLatin1String(edit)), text);
            form->action(QStringLiteral("bitPost"))->trigger();
            // Ends the modal loop, so that open() can return to the test.
            form->reject();
        });
        open();
        EXPECT_TRUE(shown);
    }

    void searchHistory(const char *box, const QString &text)
    {
        m_window->activateWindow(); // back from the record form
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        find<QTabWidget>("pageMain")->setCurrentIndex(2);
        // Entering one of the two boxes empties the other: the operator types and presses F2 at once.
        find<QWidget>(box)->setFocus(Qt::MouseFocusReason);
        // Keys go to the widget that really has the focus, which need not be the box itself if it
        // hands the focus to an inner editor.
        QTest::keyClicks(QApplication::focusWidget(), text);
        search();
    }

    // The targets a new weighing of the focused result gives, by mix.
    std::map<QString, double> weighedAgain()
    {
        // FillReceptura comes first, since prepare takes the formula it has filled in. These are
        // EXPECTs because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(m_window->FillReceptura());
        EXPECT_TRUE(command->prepare(m_window->receptura()));
        std::map<QString, double> targets;
        for (const WeighingLine &line : command->window()->session().lines())
            targets[line.IME] = line.KOLICINA;
        return targets;
    }

    // A new store sees only what has reached the files, so a record that lives just in the
    // window's memory does not pass for saved.
    std::unique_ptr<HistoryStore> onDisk() const
    {
        auto store = std::make_unique<HistoryStore>(OwnDataFolder(QDir(m_installDir.path()).filePath(QStringLiteral("lastne"))));
        store->load();
        return store;
    }

    // Set by SetUp and never deleted by this fixture.
    WeighingCommand *command = nullptr;
};

TEST_F(HistoryEndToEndTest, AWeighingCopiedToHistoryIsInKilogramsAndWeighsAgainWithTheSameGrams)
{
    searchAudiLy7w();
    ASSERT_TRUE(m_window->FillReceptura());
    ASSERT_TRUE(command->prepare(m_window->receptura()));
    auto *copy = command->window()->findChild<QPushButton *>(QStringLiteral("btnCopyToHistory"));
    ASSERT_TRUE(copy->isEnabled());
    saveRecordForm([copy] { copy->click(); }, "edtVozilo", QStringLiteral("Golf 7"));
    EXPECT_TRUE(command->window()->RefreshZgodovina());

    const auto store = onDisk();
    // The history starts empty, so the first record gets key 1.
    ASSERT_EQ(store->recordCount(), 1);
    EXPECT_EQ(store->record(1)[zEm].toInt(), EmKilograms);
    EXPECT_DOUBLE_EQ(store->record(1)[zKolicina].toDouble(), 1.25);
    EXPECT_EQ(store->mixesOf(1).size(), 2u);

    // The criterion is in small letters and the record holds "Golf 7": the search ignores case,
    // and the star at the end allows the rest.
    searchHistory("cbHistoryVozilo", QStringLiteral("golf*"));
    ASSERT_EQ(model("tbwTabela").rowCount(), 1);
    EXPECT_EQ(model("tbwTabela").value(0, QStringLiteral("TIP_IME")).toString(), QStringLiteral("1,250 kg"));
    EXPECT_EQ(model("tbwMixi").rowCount(), 2) << "the formula view shows the record";
    EXPECT_TRUE(find<QAction>("actTehtanje")->isEnabled());
    EXPECT_EQ(weighedAgain(), (std::map<QString, double>{{"2K 101", 375}, {"2K 102", 875}}));
    EXPECT_DOUBLE_EQ(command->window()->Kolicina(), 1.25);
}

// Unlike a weighing, a copied formula keeps its unit: one litre comes back as 375 g and 300-to-700
// parts of one kilogram as 300 g and 700 g. The quantity is 1 in both cases, so only the stored
// unit can tell them apart.
TEST_F(HistoryEndToEndTest, AFormulaCopiedFromTheMainWindowKeepsTheUnitItWasScaledIn)
{
    const struct { AmountUnit unit; int em; const char *quantity; std::map<QString, double> grams; } cases[] = {
        {AmountUnit::Litres, EmLitres, "1,000 lit", {{"2K 101", 375}, {"2K 102", 875}}},
        {AmountUnit::Kilograms, EmKilograms, "1,000 kg", {{"2K 101", 300}, {"2K 102", 700}}},
    };
    int recept = 0;
    for (const auto &c : cases) {
        // Counts along with the keys the store gives, 1 and then 2, and also makes the names
        // differ.
        ++recept;
        // The round before ended on the history tab.
        find<QTabWidget>("pageMain")->setCurrentIndex(0);
        m_window->setScalingUnit(c.unit);
        searchAudiLy7w();
        QAction *toHistory = find<QAction>("actHistory");
        ASSERT_TRUE(toHistory->isEnabled());
        saveRecordForm([toHistory] { toHistory->trigger(); }, "edtNaziv1", QStringLiteral("Mary %1").arg(recept));
        const auto store = onDisk();
        ASSERT_GE(store->recordRow(recept), 0);
        EXPECT_EQ(store->record(recept)[zEm].toInt(), c.em);

        // The number keeps the rounds apart: "*ARY 2" finds "Mary 2" but not "Mary 1", so exactly
        // one row is expected.
        searchHistory("cbHistoryNaziv1", QStringLiteral("*ARY %1").arg(recept));
        ASSERT_EQ(model("tbwTabela").rowCount(), 1) << c.quantity;
        EXPECT_EQ(model("tbwTabela").value(0, QStringLiteral("TIP_IME")).toString(), QLatin1String(c.quantity));
        EXPECT_EQ(weighedAgain(), c.grams);
    }
}

// With no record saved the command shows a message and no modal list, so no timer is needed to
// close anything.
TEST_F(HistoryEndToEndTest, TheListCommandWithoutHistoryTellsTheOperator)
{
    find<QAction>("prHistoryList")->trigger();
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Najprej shranitevsaj eno recepturo (msgPrivateEmptyHelp)"));
}

// "Izberi" in the history list chooses the focused record: the history tab shows it, ready to weigh.
TEST_F(HistoryEndToEndTest, IzberiInTheListChoosesTheRecordForTheHistoryTab)
{
    // Both records come from the same formula and differ only in name, so the name shown at the
    // end proves which one was chosen.
    for (const char *name : {"Ana", "Bor"}) {
        find<QTabWidget>("pageMain")->setCurrentIndex(0);
        searchAudiLy7w();
        QAction *toHistory = find<QAction>("actHistory");
        saveRecordForm([toHistory] { toHistory->trigger(); }, "edtNaziv1", QLatin1String(name));
    }
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    find<QTabWidget>("pageMain")->setCurrentIndex(0);
    bool listed = false;
    // Runs inside the list's event loop, as the trigger below returns only when the list closes.
    // It picks the second row, so a list that simply kept its first row would fail.
    QTimer::singleShot(0, [&listed] {
        auto *list = qobject_cast<TfrmHistoryList *>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        listed = true;
        QAbstractItemView *rows = list->findChild<DataGrid *>(QStringLiteral("tbw"))->view();
        const QRect bor = rows->visualRect(rows->model()->index(1, 1)); // by name: Ana, then Bor
        // An item view takes mouse events on its viewport, and visualRect is in viewport
        // coordinates.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, bor.center());
        auto *toolbar = list->findChild<QToolBar *>();
        // Clicks the button on the toolbar instead of triggering the action, so the way the
        // operator takes is covered.
        QTest::mouseClick(toolbar->widgetForAction(list->action(QStringLiteral("prRacunOdpri"))), Qt::LeftButton);
    });
    find<QAction>("prHistoryList")->trigger();
    ASSERT_TRUE(listed);
    // The list is still found after it closes: it is hidden, not destroyed.
    EXPECT_FALSE(find<TfrmHistoryList>("TfrmHistoryList")->isVisible());
    EXPECT_EQ(find<QTabWidget>("pageMain")->currentIndex(), 2);
    EXPECT_EQ(m_window->SearchType(), stHistory);
    ASSERT_EQ(model("tbwTabela").rowCount(), 1);
    EXPECT_EQ(model("tbwTabela").value(0, QStringLiteral("BAR_IME")).toString().trimmed(), QStringLiteral("Bor"));
    EXPECT_TRUE(find<QPushButton>("btnTehtanje")->isEnabled());
    EXPECT_EQ(weighedAgain(), (std::map<QString, double>{{QStringLiteral("2K 101"), 375}, {QStringLiteral("2K 102"), 875}}));
}

// The date boxes of the history tab: the calendar of an empty one opens at today without choosing
// it, and a date typed into one stays.
TEST_F(HistoryEndToEndTest, HistoryDatesOpenAtTodayAndKeepATypedDate)
{
    find<QTabWidget>("pageMain")->setCurrentIndex(2);
    auto *from = find<QDateEdit>("edtHistoryDatumOd");
    // A QDateEdit cannot hold a null date, so the date it has while empty is kept for comparison.
    const QDate empty = from->date();
    // Five pixels from the right edge is the drop-down arrow, which opens the calendar.
    QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(from->width() - 5, from->height() / 2));
    QCalendarWidget *calendar = from->calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }, 2000));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar->yearShown(), today.year());
    EXPECT_EQ(calendar->monthShown(), today.month());
    EXPECT_EQ(from->date(), empty) << "opening the calendar chooses nothing";
    // The calendar pops up in a window of its own, so Escape goes to that window and not to the
    // date box.
    QTest::keyClick(calendar->window(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([calendar] { return !calendar->isVisible(); }, 2000));
    EXPECT_EQ(from->date(), empty);

    auto *to = find<QDateEdit>("edtHistoryDatumDo");
    // Covers full dates, day and month without leading zeros, and eight digits without dots:
    // "07112023" is 7 November 2023.
    const struct { const char *typed; QDate date; } cases[] = {
        {"17.12.2025", QDate(2025, 12, 17)}, {"3.1.2024", QDate(2024, 1, 3)}, {"07112023", QDate(2023, 11, 7)}};
    for (const auto &c : cases) {
        to->setFocus(Qt::MouseFocusReason);
        // Clears the date left by the round before, so that typing starts from an empty box.
        QTest::keyClick(to, Qt::Key_Delete);
        QTest::keyClicks(to, QLatin1String(c.typed));
        // Leaving the box ends the edit; the date is checked only after that.
        QTest::keyClick(to, Qt::Key_Tab);
        EXPECT_EQ(to->date(), c.date) << c.typed << " shows " << to->text().toStdString();
    }
}

} // namespace

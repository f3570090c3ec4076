#include "ui/MainWindowFixture.h"

#include "dataset/RecordSet.h"
#include "ui/main/TMainForm.h"
#include "ui/masterdata/MasterDataForm.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridFilterProxy.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// A master-data list opened from the main window of an administrator's login, edited in its grid.
class MasterDataTypingTest : public MainWindowFixture
{
protected:
    template <typename Window> static void whenShown(std::function<void(Window &)> act)
    {
        QTimer::singleShot(0, [act] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            act(*window);
        });
    }

    // Click on the cell, F2, the text in place of what the cell held, Enter.
    static void retype(DataGrid &grid, const QModelIndex &cell, const QString &text)
    {
        GridTableView *view = grid.view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QTest::keyClick(view, Qt::Key_F2);
        if (text.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor hands its value over after the key
    }

    QString boxName(const QVariant &box) { return scalar(QStringLiteral("SELECT OPIS FROM BOKSI WHERE BOKS = ?"), {box}).toString(); }
};

// A box renamed by typing is written when the row is left; emptied, its required name is refused with
// the list's message, the row stays in edit with the user on it, and a name typed then is saved.
TEST_F(MasterDataTypingTest, TheAdministratorRenamesABoxInTheGridAndAnEmptyNameIsRefused)
{
    createWindowAs(QStringLiteral("BOSS"));
    const QVariant box = scalar(QStringLiteral("SELECT FIRST 1 BOKS FROM BOKSI ORDER BY BOKS"));
    bool keptInEdit = false;
    int focusedRow = -1;
    int editedRow = -2;
    whenShown<MasterDataForm>([&](MasterDataForm &list) {
        DataGrid &grid = *list.grid();
        const RecordSet &records = list.dsTabela();
        ASSERT_GE(records.recordCount(), 2);
        int row = 0;
        while (row < records.recordCount() && records.value(row, records.fieldIndex(QStringLiteral("BOKS"))) != box)
            ++row;
        const int opis = records.fieldIndex(QStringLiteral("OPIS"));
        const auto cell = [&] { return grid.proxy()->mapFromSource(grid.sourceModel()->index(row, opis)); };
        const Qt::Key away = row == 0 ? Qt::Key_Down : Qt::Key_Up;

        retype(grid, cell(), QStringLiteral("BOX PRVI"));
        QTest::keyClick(grid.view(), away);
        EXPECT_EQ(boxName(box), QStringLiteral("BOX PRVI"));

        retype(grid, cell(), QString());
        m_boxes.answers << MessageBox::Ok;
        QTest::keyClick(grid.view(), away);
        QCoreApplication::processEvents(); // back on the refused row
        keptInEdit = list.editor().isEditing();
        focusedRow = grid.currentRow();
        editedRow = row;
        EXPECT_EQ(boxName(box), QStringLiteral("BOX PRVI")) << "nothing written";

        retype(grid, cell(), QStringLiteral("BOX DRUGI"));
        QAction *post = list.action(QStringLiteral("bitPost"));
        QTest::mouseClick(list.findChild<QToolBar *>()->widgetForAction(post), Qt::LeftButton);
        list.reject();
    });
    find<QAction>("btnBoksi")->trigger();

    EXPECT_EQ(m_boxes.shown, QStringList{QStringLiteral("warning: Vnos za Opis boksaje obvezen!")});
    EXPECT_TRUE(keptInEdit);
    EXPECT_EQ(focusedRow, editedRow);
    EXPECT_EQ(boxName(box), QStringLiteral("BOX DRUGI"));
}

} // namespace

#include "ui/MainWindowFixture.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "dataset/RowTableModel.h"
#include "ui/editor/TTableFormDX.h"
#include "ui/main/TfrmNastavitve.h"
#include "ui/superfilter/TfrmSuperFilter.h"
#include "ui/widgets/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <functional>

namespace {

// The counter's day with the operator's own login (role CRW): everything the counter needs works
// within that role's grants, and what the database keeps from it is offered disabled, saying why.
class OperatorRightsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        UserSettings().write(UserKeys::Jezik, QStringLiteral("S"));
        createWindowAs(QStringLiteral("CRW"));
        ASSERT_TRUE(m_window);
        m_window->PreActivate(); // copies the workstation's super filter into the database
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    void TearDown() override
    {
        EXPECT_EQ(m_boxes.shown, QStringList()) << "boxes the operator met";
        MainWindowFixture::TearDown();
    }

    int rows(const char *grid) const { return find<DataGrid>(grid)->sourceModel()->rowCount(); }
    QAction *menuAction(const char *name) const { return find<QAction>(name); }
};

TEST_F(OperatorRightsTest, TheOperatorFindsColoursByEveryKindOfSearch)
{
    const QString box = scalar(QStringLiteral("select first 1 B.OPIS from BOKSI B join POZICIJE P on P.BOKS = B.BOKS "
                                              "group by B.OPIS order by count(*) desc")).toString();
    const QString chip = scalar(QStringLiteral("select min(CHIP) from NIANSE where CHIP > 0")).toString();
    const struct
    {
        const char *kind;
        QList<std::pair<const char *, QString>> boxes;
    } searches[] = {
        {"brand and code", {{"cbZnamka", QStringLiteral("AUDI")}, {"cbKoda", QStringLiteral("LY7W")}}},
        {"code alone", {{"cbKoda", QStringLiteral("LY7W")}}},
        {"box", {{"cbBox", box}}},
        {"chip", {{"cbChip", chip}}},
    };
    for (const auto &s : searches) {
        m_window->btnResetClick();
        for (const auto &[name, text] : s.boxes)
            choose(name, text);
        search();
        EXPECT_GE(rows("tbwTabela"), 1) << s.kind;
        EXPECT_GE(rows("tbwVariante"), 1) << s.kind;
        EXPECT_GE(rows("tbwMixi"), 1) << s.kind;
    }
    m_window->btnResetClick();
    auto *text = find<QLineEdit>("edtFullSearch");
    text->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(text, QStringLiteral("*RO"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_GE(rows("tbwTabela"), 1) << "free text";
}

// The super filter is the operator's own setting: it is saved with the operator's login and the next
// search keeps to it.
TEST_F(OperatorRightsTest, TheOperatorSavesItsSuperFilter)
{
    whenShown<TfrmSuperFilter>([](TfrmSuperFilter &filter) {
        auto *qualities = filter.findChild<QListWidget *>(QStringLiteral("lbKvalitete"));
        ASSERT_TRUE(qualities);
        QTest::mouseClick(filter.findChild<QWidget *>(QStringLiteral("lbKvaliteteUnCheckAll")), Qt::LeftButton);
        QTest::mouseClick(filter.findChild<QPushButton *>(QStringLiteral("btnShrani")), Qt::LeftButton);
    });
    menuAction("prSuperfilter")->trigger();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    EXPECT_GT(scalar(QStringLiteral("select count(*) from PARAMS where upper(SECTION) = 'SFKVALITETE' and KEYVALUE = '0'")).toInt(), 0);

    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    m_boxes.answers << UserMessages::Ok;
    search();
    EXPECT_EQ(rows("tbwTabela"), 0) << "every quality is filtered out";
    ASSERT_EQ(m_boxes.shown.size(), 1);
    m_boxes.shown.clear(); // the search said why it found nothing
}

// What the database keeps from the operator is not offered: the update, the formula entry, the coding
// run, the shop's display settings, and changes to the lists of the formula database.
TEST_F(OperatorRightsTest, WhatTheRoleMayNotDoIsDisabledAndSaysWhy)
{
    for (const char *name : {"prUvozSprememb", "prReceptiVnos", "Zakodirajbazo1"}) {
        QAction *action = menuAction(name);
        EXPECT_FALSE(action->isEnabled()) << name;
        EXPECT_FALSE(action->toolTip().isEmpty()) << name;
    }

    bool scaleListChecked = false;
    whenShown<TTableFormDX>([&scaleListChecked](TTableFormDX &list) {
        scaleListChecked = true;
        EXPECT_EQ(list.objectName(), QStringLiteral("frmTehtnice"));
        for (const char *command : {"prNovZapis", "bitDelete"}) {
            QAction *action = list.action(QLatin1String(command));
            ASSERT_TRUE(action) << command;
            EXPECT_FALSE(action->isEnabled()) << command;
        }
        list.reject();
    });
    menuAction("prTehtnica")->trigger();
    EXPECT_TRUE(scaleListChecked);

    const int before = scalar(QStringLiteral("select count(*) from PARAMS where upper(SECTION) = 'NASTAVITVE'")).toInt();
    whenShown<TfrmNastavitve>([](TfrmNastavitve &settings) {
        EXPECT_FALSE(settings.findChild<QWidget *>(QStringLiteral("chkPrkPigmkoda"))->isEnabled());
        QTest::mouseClick(settings.findChild<QWidget *>(QStringLiteral("chkPrkPigmkoda")), Qt::LeftButton);
        settings.save(); // the quantity format is the operator's own and is kept
        settings.reject();
    });
    menuAction("prNastavitve")->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PARAMS where upper(SECTION) = 'NASTAVITVE'")).toInt(), before);
}

} // namespace

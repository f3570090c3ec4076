#include "ScaleSimulatorProcess.h"

#include "ui/MainWindowFixture.h"

#include "app/WeighingCommand.h"
#include "core/settings/UserSettings.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MessageBox.h"
#include "weighing/TfrmTehtanjePanel.h"
#include "weighing/WeighingLineModel.h"
#include "weighing/WeighingSession.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The operator's whole weighing: the demo formula opened with F3 from the main window, the scale
// simulator pouring each line on a real pseudo-terminal, the window following to the last line.
class WeighingEndToEndTest : public MainWindowFixture
{
protected:
    // The current line settles at `grams` once the pour has stopped.
    bool settlesAt(const WeighingSession &session, double grams)
    {
        return QTest::qWaitFor([&] {
            const WeighingLine &line = session.lines().at(session.currentLine());
            return qAbs(line.NATEHTANO - grams) < 0.05;
        }, 10000);
    }

    bool tared(int count)
    {
        return QTest::qWaitFor([&] { return simulator.reports().count(QStringLiteral("tare")) >= count; }, 5000);
    }

    static void click(TfrmTehtanjePanel &window, const char *name)
    {
        window.findChild<QPushButton *>(QLatin1String(name))->click();
    }

    // Tare, pour the first line, next, pour the second, next on the last line.
    void weigh(TfrmTehtanjePanel &window)
    {
        const WeighingSession &session = window.session();
        const auto currentName = [&] { return session.lines().at(session.currentLine()).IME; };
        click(window, "bitTariraj");
        ASSERT_TRUE(tared(1));
        simulator.command(QStringLiteral("pour 4000 875"));
        ASSERT_TRUE(settlesAt(session, 875));
        names << currentName();
        click(window, "bitNaslednjiMix");
        ASSERT_TRUE(tared(2));
        simulator.command(QStringLiteral("pour 4000 375")); // counted from the tare
        ASSERT_TRUE(settlesAt(session, 375));
        names << currentName();
        remaining = window.findChild<QLabel *>(QStringLiteral("lblKolicina"))->text();
        overflow = window.findChild<QLabel *>(QStringLiteral("lblMixOverflow"))->isVisible();
        click(window, "bitNaslednjiMix"); // the last line stays, its weight committed, the scale tared
        ASSERT_TRUE(tared(3));
        QTest::qWait(300);
        for (const WeighingLine &line : session.lines())
            weighed << line.NATEHTANO;
        weighedFooter = window.findChild<DataGrid *>(QStringLiteral("tbwMixi"))->footerText(WeighingLineModel::NATEHTANO);
    }

    ScaleSimulatorProcess simulator;
    QStringList names;
    QList<double> weighed;
    QString remaining;
    QString weighedFooter;
    bool overflow = true;
    bool closed = false;
};

TEST_F(WeighingEndToEndTest, DemoFormulaIsWeighedLineByLineToTheEnd)
{
    ASSERT_TRUE(simulator.start({QStringLiteral("--format"), QStringLiteral("1"), QStringLiteral("--interval"),
                                 QStringLiteral("50")}));
    UserSettings settings;
    settings.writeString(QStringLiteral("Tehtnica"), QStringLiteral("Port"), simulator.path());
    settings.writeString(QStringLiteral("Tehtnica"), QStringLiteral("Tip"), QStringLiteral("0000001"));
    createWindowAs(QStringLiteral("CRW")); // the operator weighs with the operator's own login
    WeighingCommand::install(*m_window);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    choose("cbZnamka", QStringLiteral("AUDI"));
    choose("cbKoda", QStringLiteral("LY7W"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);

    QTimer::singleShot(0, [this] {
        auto *window = qobject_cast<TfrmTehtanjePanel *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        weigh(*window);
        m_boxes.answers << MessageBox::Yes; // "Are you finished?"
        click(*window, "BitKonecTehtanja");
        closed = !window->isVisible();
    });
    QTest::keyClick(m_window.get(), Qt::Key_F3);

    EXPECT_EQ(names, (QStringList{QStringLiteral("2K 102"), QStringLiteral("2K 101")}));
    EXPECT_EQ(remaining, QStringLiteral("0,0"));
    EXPECT_FALSE(overflow);
    ASSERT_EQ(weighed.size(), 2);
    EXPECT_NEAR(weighed[0], 875, 0.05);
    EXPECT_NEAR(weighed[1], 375, 0.05);
    EXPECT_EQ(weighedFooter, QStringLiteral("1250,0"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Are you finished?"));
}

} // namespace

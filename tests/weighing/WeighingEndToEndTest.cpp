#include "ScaleSimulatorProcess.h"

#include "reports/PdfText.h"
#include "reports/PreviewCatcher.h"
#include "ui/MainWindowFixture.h"

#include "app/WeighingCommand.h"
#include "app/WeighingServiceSet.h"
#include "core/settings/UserSettings.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MessageBox.h"
#include "weighing/TfrmTehtanjePanel.h"
#include "weighing/WeighingLineModel.h"
#include "weighing/WeighingSession.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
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

    bool startScale()
    {
        if (!simulator.start({QStringLiteral("--format"), QStringLiteral("1"), QStringLiteral("--interval"), QStringLiteral("50")}))
            return false;
        UserSettings settings;
        settings.writeString(QStringLiteral("Tehtnica"), QStringLiteral("Port"), simulator.path());
        settings.writeString(QStringLiteral("Tehtnica"), QStringLiteral("Tip"), QStringLiteral("0000001"));
        return true;
    }

    // AUDI LY7W in the result list, its formula focused, the main window in front.
    void findDemoFormula()
    {
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        choose("cbZnamka", QStringLiteral("AUDI"));
        choose("cbKoda", QStringLiteral("LY7W"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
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
    ASSERT_TRUE(startScale());
    createWindowAs(QStringLiteral("CRW")); // the operator weighs with the operator's own login
    WeighingCommand::install(*m_window);
    findDemoFormula();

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

// The operator pours 1000 g where the first line wanted 875 g (2K 102, group "Efekti", 1.4 kg/l),
// corrects the overshoot and prints "Izpis recepta" from the weighing: the sheet's mix groups hold
// the litres of the corrected targets (1000 g and 428.6 g of 2K 101, group "Premium", 1.0 kg/l).
TEST_F(WeighingEndToEndTest, SheetPrintedAfterACorrectedOvershootHoldsTheCorrectedGroups)
{
    ASSERT_TRUE(startScale());
    installReports();
    createWindowAs(QStringLiteral("CRW"));
    WeighingCommand::install(*m_window, weighingServicesFor(*m_window, m_installDir.path()));
    findDemoFormula();
    QTemporaryDir output;
    PreviewCatcher previews(output.path());

    QMap<QString, double> groupLitres;
    QStringList targets;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<TfrmTehtanjePanel *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        const WeighingSession &session = window->session();
        click(*window, "bitTariraj");
        ASSERT_TRUE(tared(1));
        simulator.command(QStringLiteral("pour 4000 1000"));
        ASSERT_TRUE(settlesAt(session, 1000));
        click(*window, "bitKorigirajPreliv");
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.lines().at(0).KOLICINA == 1000.0; }, 5000));
        for (const WeighingLine &line : session.lines()) {
            groupLitres[line.mixSkupina] += line.KOLICINA / line.GOSTOTA / 1000;
            targets << line.IME + QStringLiteral(" ") + QString::number(line.KOLICINA, 'f', 1).replace('.', ',') + QStringLiteral(" g");
        }

        // The print menu: the operator goes to the sheet's entry and presses Enter.
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&chooser] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            chooser.stop();
            for (QAction *entry : menu->actions())
                if (entry->data().toString() == QLatin1String("Recept.fr3")) { // "Izpis recepta" in the installation
                    menu->setActiveAction(entry);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            ADD_FAILURE() << "no formula sheet in the print menu";
            menu->close();
        });
        chooser.start(50);
        click(*window, "btnPrint");
        chooser.stop();

        m_boxes.answers << MessageBox::Yes; // "Are you finished?"
        click(*window, "BitKonecTehtanja");
    });
    QTest::keyClick(m_window.get(), Qt::Key_F3);

    EXPECT_EQ(m_boxes.shown, QStringList{QStringLiteral("question: Are you finished?")});
    EXPECT_NEAR(groupLitres.value(QStringLiteral("Efekti")), 1000 / 1.4 / 1000, 1e-9);
    EXPECT_NEAR(groupLitres.value(QStringLiteral("Premium")), 0.4286, 1e-9);
    ASSERT_EQ(previews.pdfs().size(), 1);
    const QString sheet = pdfText(previews.pdfs().first());
    for (auto group = groupLitres.cbegin(); group != groupLitres.cend(); ++group) {
        const QString litres = QString::number(group.value(), 'f', 3).replace('.', ',');
        EXPECT_TRUE(sheet.contains(QRegularExpression(QRegularExpression::escape(group.key()) + QStringLiteral(R"(\s+)") + litres)))
            << group.key().toStdString() << " " << litres.toStdString() << "\n" << sheet.toStdString();
    }
    for (const QString &target : targets)
        EXPECT_TRUE(sheet.simplified().contains(target)) << target.toStdString() << "\n" << sheet.toStdString();
}

} // namespace

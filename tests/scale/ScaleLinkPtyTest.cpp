/*
 * Runs ScaleLink against a simulator in a process of its own, joined by a pseudo-terminal. The
 * simulator starts first and its path becomes the link's port name; then Init opens the line, and
 * text commands change what the simulator sends. The tests run an event loop until the link emits
 * a reading they accept or the time is up. They cover the formats, the tare command, a silent
 * port, a refused speed and a line that vanishes and returns.
 */
#include "ScaleSimulatorProcess.h"

#include "scale/ScaleLink.h"
#include "scale/ScaleTypeRow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The link and the simulator meet on a real pseudo-terminal, at 9600 baud 8N1 as far as a pty has any.
class ScaleLinkPtyTest : public ::testing::Test
{
protected:
    // Has to succeed before Init, because the path to open is known only once the simulator runs.
    // On failure the port name stays as it was.
    bool startSimulator(const QStringList &arguments)
    {
        if (!simulator.start(arguments))
            return false;
        link.setPortName(simulator.path());
        return true;
    }

    // Code 6 is 9600 baud and code 3 is eight data bits. Stop bits and parity keep the defaults of
    // the row.
    static ScaleTypeRow scaleType(int filterType, const QString &tare = QStringLiteral("TCL"))
    {
        ScaleTypeRow row;
        row.filterType = filterType;
        row.baudRate = 6;
        row.dataBits = 3;
        row.tariranje = tare;
        row.fcControlDtr = QStringLiteral("dtrEnable");
        row.fcControlRts = QStringLiteral("rtsEnable");
        return row;
    }

    // Waits, with events going on, for a reading the predicate accepts.
    bool waitForReading(const std::function<bool(float weight, bool valid)> &accept, int timeoutMs = 5000)
    {
        QEventLoop loop;
        bool seen = false;
        // Readings still on their way from before a command usually fail the predicate; they are
        // passed over and the wait goes on. The lambda refers to locals, so it is disconnected
        // before they go out of scope.
        const auto connection = QObject::connect(&link, &ScaleLink::readingParsed, &loop, [&](float weight, bool valid) {
            if (accept(weight, valid)) {
                seen = true;
                loop.quit();
            }
        });
        // On timeout the loop ends with seen still false. The loop is the timer's receiver, so a
        // shot that falls due after an early return has nothing left to call.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(connection);
        return seen;
    }

    // Members are destroyed in reverse order, so the link goes before the simulator at the other
    // end of its line.
    ScaleSimulatorProcess simulator;
    ScaleLink link;
};

struct FormatCase
{
    int format;
    char scaleMark;
    char systemSeparator;
};

class ScaleLinkFormatTest : public ScaleLinkPtyTest, public ::testing::WithParamInterface<FormatCase>
{
};

// The steps depend on their order, since the simulator keeps its weight from one command to the
// next: the 7 set by "unstable 7" is expected through to the end.
TEST_P(ScaleLinkFormatTest, ReadingsArriveFramedAndParsed)
{
    const FormatCase &c = GetParam();
    ASSERT_TRUE(startSimulator({QStringLiteral("--format"), QString::number(c.format), QStringLiteral("--decimals"),
                                QStringLiteral("2"), QStringLiteral("--decimal-mark"), QString(QLatin1Char(c.scaleMark)),
                                QStringLiteral("--interval"), QStringLiteral("20")}));
    link.setDecimalSeparator(QLatin1Char(c.systemSeparator));
    ASSERT_TRUE(link.Init(scaleType(c.format))) << "DTR and RTS are refused by a pty, and that must not matter";

    simulator.command(QStringLiteral("steady 123.46"));
    // qFuzzyCompare is relative and of no use against zero; it serves here for weights that float
    // cannot hold exactly, while the 7 below is compared directly.
    EXPECT_TRUE(waitForReading([](float weight, bool valid) { return valid && qFuzzyCompare(weight, 123.46f); }));
    // Two decimals travel on the line but the display shows one, with the system's mark whatever
    // the scale sent: 123.46 becomes "123,5" on a comma system.
    EXPECT_EQ(link.displayText(), QStringLiteral("123.5").replace(QLatin1Char('.'), QLatin1Char(c.systemSeparator)));

    simulator.command(QStringLiteral("steady -4.5"));
    EXPECT_TRUE(waitForReading([](float weight, bool) { return qFuzzyCompare(weight, -4.5f); }));

    // Every format says when the weight moves, by its own marks.
    simulator.command(QStringLiteral("unstable 7"));
    // stable() may be empty, and an empty value does not equal false, so a packet without any mark
    // cannot pass as moving.
    EXPECT_TRUE(waitForReading([&](float weight, bool valid) { return valid && weight == 7 && link.stable() == false; }));
    simulator.command(QStringLiteral("steady"));
    // Accepts an empty mark as well as true, because some formats, such as 2, send nothing special
    // for a steady weight.
    EXPECT_TRUE(waitForReading([&](float weight, bool valid) { return valid && weight == 7 && link.stable() != false; }));

    // Overload, underload and error are no weights, each in its format's words.
    const struct { const char *command; ScaleState state; } states[] = {
        {"overload", ScaleState::Overload}, {"underload", ScaleState::Underload}, {"error", ScaleState::Error}};
    for (const auto &s : states) {
        simulator.command(QLatin1String(s.command));
        // The state is read while the signal is being handled, so the link must have set it before
        // emitting readingParsed.
        EXPECT_TRUE(waitForReading([&](float, bool valid) { return !valid && link.state() == s.state; })) << s.command;
        EXPECT_EQ(link.displayText(), link.stateText());
    }
    // The simulator kept the weight through them.
    simulator.command(QStringLiteral("steady"));
    EXPECT_TRUE(waitForReading([](float weight, bool valid) { return valid && weight == 7; }));

    simulator.command(QStringLiteral("unit oz"));
    EXPECT_TRUE(waitForReading([&](float, bool valid) { return !valid && link.state() == ScaleState::UnitRefused; }));
    simulator.command(QStringLiteral("unit kg"));
    // Weights stay in grams: the simulator's 7 g goes out in kilograms and the link turns it back.
    // A mere change of the unit's label would give 7000.
    EXPECT_TRUE(waitForReading([](float weight, bool valid) { return valid && weight == 7; }));
}

// Formats 1, 3 and 5 run with a scale mark that differs from the system's, formats 2, 4 and 6 with
// equal marks.
INSTANTIATE_TEST_SUITE_P(AllFormats, ScaleLinkFormatTest,
                         ::testing::Values(FormatCase{1, '.', ','}, FormatCase{1, ',', '.'}, FormatCase{2, '.', '.'},
                                           FormatCase{2, ',', ','}, FormatCase{3, '.', ','}, FormatCase{3, ',', '.'},
                                           FormatCase{4, '.', '.'}, FormatCase{4, ',', ','}, FormatCase{5, '.', ','},
                                           FormatCase{5, ',', '.'}, FormatCase{6, '.', '.'}, FormatCase{6, ',', ','}));

// The parameter pairs the tare command as the row stores it with the bytes that must reach the
// simulator.
class ScaleLinkTareTest : public ScaleLinkPtyTest, public ::testing::WithParamInterface<std::pair<const char *, QByteArray>>
{
};

TEST_P(ScaleLinkTareTest, TareCommandReachesTheScaleAndZeroesIt)
{
    const auto &[stored, sent] = GetParam();
    ASSERT_TRUE(startSimulator({QStringLiteral("--tare"), QLatin1String(stored), QStringLiteral("--interval"),
                                QStringLiteral("20")}));
    ASSERT_TRUE(link.Init(scaleType(2, QLatin1String(stored))));
    simulator.command(QStringLiteral("steady 250"));
    ASSERT_TRUE(waitForReading([](float weight, bool) { return weight == 250; }));

    link.Tariraj();
    // No event has been handled since the call, so this zero is set by Tariraj itself and not by
    // an answer of the scale.
    EXPECT_FLOAT_EQ(link.Weight(), 0.0f);
    // The bytes are read by another process, so its report has to be awaited before received() can
    // be compared.
    EXPECT_TRUE(simulator.waitForReport([](const QString &line) { return line == QLatin1String("tare"); }, 5000));
    EXPECT_EQ(simulator.received(), sent);
    EXPECT_TRUE(waitForReading([](float weight, bool) { return weight == 0; }));
    EXPECT_TRUE(link.DisplayZero());
}

// The escape "\x1b" ends at the S, which is no hexadecimal digit, so the second command is three
// bytes: escape, S, carriage return.
INSTANTIATE_TEST_SUITE_P(Commands, ScaleLinkTareTest,
                         ::testing::Values(std::pair<const char *, QByteArray>{"TCL", "T\r\n"},
                                           std::pair<const char *, QByteArray>{"ESC", "\x1bS\r"}));

TEST_F(ScaleLinkPtyTest, SilentPortIsGivenUpAfterTheFirstSecond)
{
    QTemporaryFile script;
    ASSERT_TRUE(script.open());
    script.write("silent\n");
    // Closing flushes the command for the simulator to read. The file itself stays until the
    // object is destroyed at the end of the test.
    script.close();
    ASSERT_TRUE(startSimulator({QStringLiteral("--script"), script.fileName()}));

    QElapsedTimer clock;
    clock.start();
    // Takes the path directly, without an Init before it.
    EXPECT_FALSE(link.FindScale(simulator.path()));
    // One second of listening, not the 84 tests of a full search.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(link.portLive());
}

TEST_F(ScaleLinkPtyTest, SpeedWithoutCodeIsRefusedByTheRealPort)
{
    ASSERT_TRUE(startSimulator({}));
    QStringList texts;
    QObject::connect(&link, &ScaleLink::operatorMessage,
                     [&](ScaleLink::MessageKind, const QString &, const QString &text) { texts.append(text); });
    ScaleTypeRow row = scaleType(2);
    row.baudRate = 13;
    EXPECT_FALSE(link.Init(row));
    // The unknown code is told first, then the failed opening.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral(" BaudRate !")));
    EXPECT_FALSE(link.Connected());
}

// The devices this process holds open that the system has removed ("/dev/pts/7 (deleted)").
QStringList deletedDevicesHeld()
{
    QStringList held;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // System is the filter that lists links to devices and links whose target no longer exists,
    // and a removed terminal leaves the latter.
    for (const QFileInfo &fd : descriptors.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget().isEmpty() ? QFile::symLinkTarget(fd.filePath()) : fd.symLinkTarget();
        if (target.startsWith(QStringLiteral("/dev/")) && target.endsWith(QStringLiteral(" (deleted)")))
            held << target;
    }
    return held;
}

// A scale whose line goes away (its adapter pulled, here the simulator ended) is let go at once, and
// opened again when a scale is back under the same name (a stable name, as /dev/serial/by-id gives).
TEST_F(ScaleLinkPtyTest, PortThatGoesAwayIsClosedAndReopenedWhenItComesBack)
{
    const QStringList arguments{QStringLiteral("--format"), QStringLiteral("2"), QStringLiteral("--interval"),
                                QStringLiteral("50")};
    QTemporaryDir names;
    // A new simulator may get another terminal number, so the link is given a symbolic link's name
    // that can be pointed at the new one.
    const QString port = names.filePath(QStringLiteral("ttyScale"));
    auto scale = std::make_unique<ScaleSimulatorProcess>();
    ASSERT_TRUE(scale->start(arguments));
    ASSERT_TRUE(QFile::link(scale->path(), port));
    link.setPortName(port);
    ASSERT_TRUE(link.Init(scaleType(2)));
    ASSERT_TRUE(waitForReading([](float, bool valid) { return valid; }));
    QSignalSpy problems(&link, &ScaleLink::lineProblem);

    scale.reset();
    // Handles events while it waits, which the link needs in order to notice the loss.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.Connected(); }, 5000)) << "the dead line is closed";
    EXPECT_FALSE(link.MeritevVeljavna());
    // Connected() alone would not show a descriptor still held on the old device.
    EXPECT_EQ(deletedDevicesHeld(), QStringList());
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.last().at(0).toString().contains(port)) << problems.last().at(0).toString().toStdString();

    scale = std::make_unique<ScaleSimulatorProcess>();
    ASSERT_TRUE(scale->start(arguments));
    // QFile::link does not replace an existing name, so the dangling link has to go first.
    QFile::remove(port);
    ASSERT_TRUE(QFile::link(scale->path(), port));
    // There is no second Init: the link has to reopen the port by itself, with the settings it
    // already had.
    EXPECT_TRUE(waitForReading([](float, bool valid) { return valid; }, 5000)) << "readings come again";
    EXPECT_TRUE(link.Connected());
    // An empty text tells that the problem is over.
    EXPECT_TRUE(problems.last().at(0).toString().isEmpty());
}

} // namespace

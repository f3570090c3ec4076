/*
 * Drives ScaleLink on a simulated line inside the process, to check settings, framing, tare, stale
 * readings and reopening without a device. The fixture gives the line to the link but keeps a
 * pointer to it, for delivering bytes, reading what was written and unplugging; operator messages
 * are gathered in a vector. After Init, a test either delivers bytes, which pass through the
 * framing, or hands a finished packet to ComDataPacket1Packet. Silence and reopening depend on
 * timers, so those tests wait with events running. The last test uses a link of its own on a port
 * that cannot be opened.
 */
#include "SimulatedScaleLine.h"

#include "scale/ScaleLink.h"
#include "scale/ScaleTypeRow.h"
#include "scale/TareCommand.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One emission of operatorMessage; the fixture keeps them in the order they came.
struct Message
{
    ScaleLink::MessageKind kind;
    // Identifies the message apart from its wording, so most checks need not depend on the text.
    QString key;
    QString text;
};

// Codes 6 and 3 give 9600 baud and eight data bits. Fields not set here keep the row's defaults
// until a test changes them.
ScaleTypeRow scaleType(int filterType)
{
    ScaleTypeRow row;
    row.tehtnica = 1;
    row.baudRate = 6;
    row.dataBits = 3;
    row.filterType = filterType;
    row.tariranje = QStringLiteral("TCL");
    return row;
}

class ScaleLinkTest : public ::testing::Test
{
protected:
    explicit ScaleLinkTest()
    {
        auto simulated = std::make_unique<SimulatedScaleLine>(ScaleLineSettings{}, QByteArray());
        // The tests count packets and messages, so only the bytes they deliver themselves may
        // arrive.
        simulated->setSilent(true);
        // Taken before the move empties simulated. The link owns the line from then on, so this
        // pointer must neither be deleted nor outlive the link.
        line = simulated.get();
        link = std::make_unique<ScaleLink>(std::move(simulated));
        link->setDecimalSeparator(QLatin1Char('.'));
        link->setPortName(QStringLiteral("/dev/ttyUSB0"));
        QObject::connect(link.get(), &ScaleLink::operatorMessage,
                         [this](ScaleLink::MessageKind kind, const QString &key, const QString &text) {
                             messages.push_back({kind, key, text});
                         });
    }

    SimulatedScaleLine *line;
    std::unique_ptr<ScaleLink> link;
    std::vector<Message> messages;
};

TEST_F(ScaleLinkTest, InitAppliesTheScaleTypeAndOpens)
{
    ScaleTypeRow row = scaleType(5);
    // These are codes, not numbers of bits: 2 stands for two stop bits here and for even parity
    // below.
    row.stopBits = 2;
    row.parityBits = 2;
    row.fcControlDtr = QStringLiteral("dtrEnable");
    row.fcControlRts = QStringLiteral("rtsEnable");
    ASSERT_TRUE(link->Init(row));
    EXPECT_TRUE(link->Connected());
    EXPECT_EQ(line->portName(), QStringLiteral("/dev/ttyUSB0"));
    // Read back from the line and not from the link, which shows that Init passed the settings on.
    const ScaleLineSettings settings = line->settings();
    EXPECT_EQ(settings.baudRate, 9600);
    EXPECT_EQ(settings.dataBits, QSerialPort::Data8);
    EXPECT_EQ(settings.stopBits, QSerialPort::TwoStop);
    EXPECT_EQ(settings.parity, QSerialPort::EvenParity);
    EXPECT_TRUE(settings.dataTerminalReady);
    EXPECT_TRUE(settings.requestToSend);
    // Holding DTR and RTS on is not flow control; that takes a handshake name or one of the flow
    // flags.
    EXPECT_EQ(settings.flowControl, QSerialPort::NoFlowControl);
    EXPECT_EQ(link->filterType(), 5);
    // The stored "TCL" is already translated into the bytes to send.
    EXPECT_EQ(link->tareCommand(), QByteArray("T\r\n"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScaleLinkTest, ModemLinesAndFlowControlFromTheRow)
{
    struct Case
    {
        const char *dtr;
        const char *rts;
        bool cts, dsr, xonIn, xonOut;
        bool expectDtr, expectRts;
        QSerialPort::FlowControl expectFlow;
    };
    // The names are matched with their case: "DtrEnable" leaves DTR off where "dtrEnable" raises
    // it. The handshake names, or the CTS flag, give hardware control. XON/XOFF in either
    // direction gives software control, in the fourth row even with the DSR flag set.
    // "rtsHandshake" and "rtsToggle" do not hold RTS on.
    const Case cases[] = {
        {"dtrHandshake", "rtsHandshake", false, false, false, false, true, false, QSerialPort::HardwareControl},
        {"dtrDisable", "rtsToggle", false, false, true, false, false, false, QSerialPort::SoftwareControl},
        {"DtrEnable", "rtsEnable", true, false, false, false, false, true, QSerialPort::HardwareControl},
        {"", "", false, true, false, true, false, false, QSerialPort::SoftwareControl},
        {"dtrEnable", "rtsDisable", false, false, false, false, true, false, QSerialPort::NoFlowControl},
    };
    for (const Case &c : cases) {
        ScaleTypeRow row = scaleType(2);
        row.fcControlDtr = QLatin1String(c.dtr);
        row.fcControlRts = QLatin1String(c.rts);
        row.fcOutCtsFlow = c.cts;
        row.fcOutDsrFlow = c.dsr;
        row.fcXonXoffIn = c.xonIn;
        row.fcXonXoffOut = c.xonOut;
        // The same link is initialized again for every row, so Init must replace what the row
        // before had set.
        ASSERT_TRUE(link->Init(row));
        const ScaleLineSettings settings = line->settings();
        EXPECT_EQ(settings.dataTerminalReady, c.expectDtr) << c.dtr;
        EXPECT_EQ(settings.requestToSend, c.expectRts) << c.rts;
        EXPECT_EQ(settings.flowControl, c.expectFlow) << c.dtr << " " << c.rts;
    }
}

TEST_F(ScaleLinkTest, UnknownSpeedCodeIsReportedAndGivesNoStandardSpeed)
{
    ScaleTypeRow row = scaleType(2);
    row.baudRate = 13;
    // The result is not looked at, because the point is what reaches the line; ScaleLinkPtyTest
    // shows a real port refusing this speed.
    link->Init(row);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, ScaleLink::MessageKind::Plain);
    EXPECT_EQ(messages[0].key, QStringLiteral("msgNeznano"));
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral(" BaudRate !"))) << qPrintable(messages[0].text);
    // The line gets the value for an unknown speed, not some standard speed that could open and
    // then read nonsense.
    EXPECT_EQ(line->settings().baudRate, ScaleLineCodes::CustomBaudRate);
}

// E becomes escape, C carriage return and L line feed, while other characters pass unchanged. So
// "ESC" is escape, S, carriage return, and the small letters of "t z" stay as they are.
TEST(TareCommandTest, CapitalsEClStandForControlCharacters)
{
    EXPECT_EQ(tareCommandBytes(QStringLiteral("TCL")), QByteArray("T\r\n"));
    EXPECT_EQ(tareCommandBytes(QStringLiteral("ESC")), QByteArray("\x1bS\r"));
    EXPECT_EQ(tareCommandBytes(QStringLiteral("t z")), QByteArray("t z"));
    EXPECT_EQ(tareCommandBytes(QString()), QByteArray());
}

TEST_F(ScaleLinkTest, TareZeroesTheWeightAndSendsTheCommand)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    // The line end in front closes an empty line, which must not disturb the reading after it.
    line->deliver("\r\n+   12.50 g\r\n");
    ASSERT_FLOAT_EQ(link->Weight(), 12.5f);
    link->Tariraj();
    EXPECT_FLOAT_EQ(link->Weight(), 0.0f);
    // Compares everything written since the line was made, so Init and the reading must not have
    // sent anything.
    EXPECT_EQ(line->written(), QByteArray("T\r\n"));
}

TEST_F(ScaleLinkTest, ReceivedBytesAreFramedWithoutNulAndParsed)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    QSignalSpy parsed(link.get(), &ScaleLink::readingParsed);
    // Opening the port is not enough; it counts as live only once bytes have come.
    EXPECT_FALSE(link->portLive());
    // The lengths are given because a literal with a NUL would otherwise end there: "\0 12.5" is
    // six bytes. Without the NUL the second line is "+   12.5 g"; left in, it would shift the
    // columns by one.
    line->deliver(QByteArray("noise\r\n+  ", 10) + QByteArray("\0 12.5", 6) + QByteArray(" g\r\n"));
    EXPECT_TRUE(link->portLive());
    ASSERT_EQ(parsed.size(), 2); // every line is a packet, the noise too
    EXPECT_FALSE(parsed[0][1].toBool());
    EXPECT_TRUE(parsed[1][1].toBool());
    EXPECT_FLOAT_EQ(link->Weight(), 12.5f);
    EXPECT_EQ(link->displayText(), QStringLiteral("12.5"));
}

TEST_F(ScaleLinkTest, InvalidReadingAndZeroDisplay)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    EXPECT_EQ(link->displayText(), ScaleLink::BlankDisplay);
    // A blank display is not a zero, so an unread scale cannot be taken for an empty one.
    EXPECT_FALSE(link->DisplayZero());
    EXPECT_FALSE(link->MeritevVeljavna()) << "no packet yet since the link opened";
    EXPECT_EQ(link->state(), ScaleState::NoReading);
    // A tare reply is no measurement: its 12.50 is not taken as the weight, and the display counts
    // as zero.
    link->ComDataPacket1Packet(QStringLiteral("T   12.50 g"));
    EXPECT_FALSE(link->MeritevVeljavna());
    EXPECT_TRUE(link->DisplayZero());
    link->ComDataPacket1Packet(QStringLiteral("+   10.00 g"));
    EXPECT_TRUE(link->MeritevVeljavna());
    EXPECT_FALSE(link->DisplayZero());
    // Takes effect with the next packet, although the scale goes on sending a point.
    link->setDecimalSeparator(QLatin1Char(','));
    link->ComDataPacket1Packet(QStringLiteral("-    0.04 g"));
    EXPECT_EQ(link->displayText(), QStringLiteral("0,0"));
    // Judged by what is shown: -0.04 is not zero but rounds to it.
    EXPECT_TRUE(link->DisplayZero());
}

TEST_F(ScaleLinkTest, ShortTypeFourPacketsAndEmptyPacketsAreIgnored)
{
    ASSERT_TRUE(link->Init(scaleType(4)));
    // Puts a known weight on the display, so that a change by the packets below would be noticed.
    link->ComDataPacket1Packet(QStringLiteral("* +12.50      g "));
    QSignalSpy display(link.get(), &ScaleLink::displayChanged);
    link->ComDataPacket1Packet(QStringLiteral("* +1g"));
    link->ComDataPacket1Packet(QString());
    EXPECT_TRUE(display.isEmpty());
    EXPECT_EQ(link->displayText(), QStringLiteral("12.5"));
    // The cut starts six characters after a CR inside the packet.
    link->ComDataPacket1Packet(QStringLiteral("* +3.0\r12"));
    // The packet has nine characters with the CR at index 6, so a cut six further on starts past
    // its end and nothing is left to parse.
    EXPECT_TRUE(display.isEmpty());
}

TEST_F(ScaleLinkTest, SeparatorOtherThanCommaOrPointIsReportedOnEveryPacket)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    link->setDecimalSeparator(QLatin1Char(';'));
    link->ComDataPacket1Packet(QStringLiteral("+   12;50 g"));
    link->ComDataPacket1Packet(QStringLiteral("+   12.50 g"));
    // One message for each packet, unlike a refused unit, which is told once.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].key, QStringLiteral("msgSeparator"));
    EXPECT_EQ(messages[1].kind, ScaleLink::MessageKind::Warning);
    // The first packet uses the system's own mark and is read. The second is no number, and the
    // weight from before it stays, so Weight() alone does not tell whether a reading is valid.
    EXPECT_FLOAT_EQ(link->Weight(), 12.5f);
}

TEST_F(ScaleLinkTest, UnreadablePacketInvalidatesUntilTheNextGoodOne)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    link->ComDataPacket1Packet(QStringLiteral("+   12.50 g"));
    ASSERT_TRUE(link->MeritevVeljavna());
    // An exponent and a hexadecimal number are here because general number conversions may accept
    // them; the others are text and a second decimal mark.
    for (const char *bad : {"+  1e5", "+  OL", "+12.3.4", "+    0x10"}) {
        link->ComDataPacket1Packet(QLatin1String(bad));
        EXPECT_FALSE(link->MeritevVeljavna()) << bad;
        // The old weight must not stay on the display, where it would pass for a current one.
        EXPECT_NE(link->displayText(), QStringLiteral("12.5")) << bad;
    }
    link->ComDataPacket1Packet(QStringLiteral("+   13.00 g"));
    EXPECT_TRUE(link->MeritevVeljavna());
    EXPECT_FLOAT_EQ(link->Weight(), 13.0f);
}

TEST_F(ScaleLinkTest, RefusedUnitIsToldOnceUntilItChanges)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    for (int i = 0; i < 3; ++i)
        link->ComDataPacket1Packet(QStringLiteral("+  0.4353 oz"));
    link->ComDataPacket1Packet(QStringLiteral("+  0.0272 lb"));
    // Four packets give two messages: one for the three in ounces, one when the unit changes to
    // pounds.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].key, QStringLiteral("msgScaleUnit"));
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("\"oz\"")));
    EXPECT_TRUE(messages[1].text.contains(QStringLiteral("\"lb\"")));
    EXPECT_EQ(link->displayText(), link->stateText());
    EXPECT_TRUE(link->stateText().contains(QStringLiteral("lb")));
}

TEST_F(ScaleLinkTest, SilenceOfOneSecondLeavesNoReading)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    QSignalSpy states(link.get(), &ScaleLink::stateChanged);
    link->ComDataPacket1Packet(QStringLiteral("+   12.50 g"));
    ASSERT_TRUE(link->MeritevVeljavna());
    // Taking the limit as 1000 ms, the second packet comes at 500 and the check at 1250. That is
    // 750 after the last packet but past the limit from the first, so it holds only if each packet
    // restarts the count.
    QTest::qWait(ScaleLink::StaleAfterMs / 2);
    link->ComDataPacket1Packet(QStringLiteral("+   12.60 g")); // fresh packets keep it valid
    QTest::qWait(ScaleLink::StaleAfterMs * 3 / 4);
    EXPECT_TRUE(link->MeritevVeljavna());
    // Another quarter of the limit would be enough; the full one leaves room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !link->MeritevVeljavna(); }, ScaleLink::StaleAfterMs));
    EXPECT_EQ(link->state(), ScaleState::NoReading);
    EXPECT_EQ(link->displayText(), QStringLiteral("No reading"));
    EXPECT_FALSE(states.isEmpty());
}

TEST_F(ScaleLinkTest, TareWaitsForTheScaleToConfirmIt)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    link->ComDataPacket1Packet(QStringLiteral("+  125.00 g"));
    link->Tariraj();
    EXPECT_TRUE(link->tarePending());
    // Packets still on their way show the weight before the tare; a moving zero is no confirmation.
    for (const char *stale : {"+  125.00 g", "+  125.00 g ?", "+    0.00 g ?", "+    0.30 g"}) {
        // The last of these is steady enough but 0.30 is not zero, so a small weight does not
        // confirm the tare either.
        link->ComDataPacket1Packet(QLatin1String(stale));
        EXPECT_FALSE(link->MeritevVeljavna()) << stale;
    }
    // Format 2 has no mark for a steady weight, so a zero without the moving mark has to be
    // enough.
    link->ComDataPacket1Packet(QStringLiteral("+    0.00 g"));
    EXPECT_FALSE(link->tarePending());
    EXPECT_TRUE(link->MeritevVeljavna());

    link->Tariraj();
    link->ComDataPacket1Packet(QStringLiteral("T    0.00 g")); // the tare reply confirms too
    EXPECT_FALSE(link->tarePending());
}

TEST_F(ScaleLinkTest, VanishedPortGivesNoReadingAndIsReopenedWhenBack)
{
    ASSERT_TRUE(link->Init(scaleType(2)));
    QSignalSpy problems(link.get(), &ScaleLink::lineProblem);
    link->ComDataPacket1Packet(QStringLiteral("+   12.50 g"));
    line->unplug();
    // Invalid at once, without waiting for the silence limit.
    EXPECT_FALSE(link->MeritevVeljavna());
    EXPECT_EQ(link->state(), ScaleState::NoReading);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0][0].toString().contains(QStringLiteral("/dev/ttyUSB0")));
    // Longer than one interval, so at least one attempt to reopen falls due while the line is
    // away.
    QTest::qWait(ScaleLink::ReopenIntervalMs + 200);
    EXPECT_FALSE(link->Connected()) << "still away";
    line->plugIn();
    // Two intervals leave room for the next attempt, whenever in its interval the line came back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return link->Connected(); }, ScaleLink::ReopenIntervalMs * 2));
    EXPECT_TRUE(problems.last().at(0).toString().isEmpty());
    // Shows that bytes are framed and parsed on the reopened line without another Init.
    line->deliver("+   12.70 g\r\n");
    EXPECT_TRUE(link->MeritevVeljavna());
}

// Ignoring errors suppresses only the warning to the operator. Init still returns false and the
// log entry is still made, in both runs of the loop.
TEST(ScaleLinkPortTest, PortThatCannotOpenFailsInitWithLogEntryAndWarning)
{
    for (const bool ignoreErrors : {false, true}) {
        // A new link for each run, so the counts of the spies start from nothing.
        ScaleLink link;
        link.setPortName(QStringLiteral("/nonexistent/ttyS99"));
        link.setIgnoreInitErrors(ignoreErrors);
        QSignalSpy logged(&link, &ScaleLink::errorLogged);
        QSignalSpy warned(&link, &ScaleLink::operatorMessage);
        EXPECT_FALSE(link.Init(scaleType(2)));
        EXPECT_FALSE(link.Connected());
        ASSERT_EQ(logged.size(), 1);
        EXPECT_EQ(logged[0][0].toString(), QStringLiteral("frmTehtanje"));
        EXPECT_TRUE(logged[0][1].toString().contains(QStringLiteral("/nonexistent/ttyS99")));
        if (ignoreErrors) {
            EXPECT_TRUE(warned.isEmpty());
        } else {
            ASSERT_EQ(warned.size(), 1);
            EXPECT_EQ(warned[0][1].toString(), QStringLiteral("MsgNiVage"));
        }
    }
}

} // namespace

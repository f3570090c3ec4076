#include "SimulatedScaleLine.h"

#include "scale/ScaleLink.h"
#include "scale/ScaleTypeRow.h"

#include <gtest/gtest.h>

namespace {

ScaleLineSettings scaleAt(qint32 baudRate, QSerialPort::DataBits dataBits, QSerialPort::Parity parity,
                          QSerialPort::StopBits stopBits)
{
    ScaleLineSettings settings;
    settings.baudRate = baudRate;
    settings.dataBits = dataBits;
    settings.parity = parity;
    settings.stopBits = stopBits;
    return settings;
}

class FindScaleTest : public ::testing::Test
{
protected:
    // A type 2 scale showing zero, on a line simulated in the process.
    void connectScale(const ScaleLineSettings &scale)
    {
        auto simulated = std::make_unique<SimulatedScaleLine>(scale, QByteArray("+    0.0 g\r\n"));
        line = simulated.get();
        link = std::make_unique<ScaleLink>(std::move(simulated));
        link->setIgnoreInitErrors(true);
        link->setProbeInterval(15);
        link->setDecimalSeparator(QLatin1Char('.'));
        // As the scale-type list does: the row's Init first, which gives the reading format.
        ScaleTypeRow row;
        row.filterType = 2;
        row.baudRate = 3;
        row.dataBits = 2;
        link->Init(row);
        initOpens = int(line->opens().size());
        link->ComDataPacket1Packet(QStringLiteral("+    0.0 g")); // a zero shown before the search
    }

    // The settings at every open of the search.
    QList<ScaleLineSettings> searchOpens() const { return line->opens().mid(initOpens); }

    SimulatedScaleLine *line = nullptr;
    std::unique_ptr<ScaleLink> link;
    int initOpens = 0;
};

TEST_F(FindScaleTest, FindsTheScaleSettingsInTheScanOrder)
{
    connectScale(scaleAt(2400, QSerialPort::Data8, QSerialPort::EvenParity, QSerialPort::OneStop));
    ASSERT_TRUE(link->FindScale(QStringLiteral("/dev/ttyS1")));
    EXPECT_FALSE(link->Connected());
    EXPECT_EQ(line->portName(), QStringLiteral("/dev/ttyS1"));

    const ScaleLineSettings found = link->lineSettings();
    EXPECT_EQ(link->codes().BrToInt(found.baudRate), 4);
    EXPECT_EQ(link->codes().DataBitsToInt(found.dataBits), 3);
    EXPECT_EQ(link->codes().ParBitsToInt(found.parity), 2);
    EXPECT_EQ(link->codes().StopBitsToInt(found.stopBits), 0);

    // The first second only listens; then 21 tests at 1200 baud and 20 at 2400 until 8E1 answers.
    const QList<ScaleLineSettings> opens = searchOpens();
    ASSERT_EQ(opens.size(), 1 + 21 + 20);
    const QStringList firstTests = {"1200 7N1", "1200 7N1", "1200 7N1", "1200 7N1", "1200 7N1", "1200 7N2",
                                    "1200 7O2", "1200 7O1", "1200 7O2", "1200 7E2", "1200 7E1", "1200 7E2",
                                    "1200 8E2", "1200 8N2", "1200 8N1"};
    for (int i = 0; i < firstTests.size(); ++i)
        EXPECT_EQ(opens[i].describe(), firstTests[i]) << "open " << i;
    EXPECT_EQ(opens[22].describe(), QStringLiteral("2400 8E2"));
    EXPECT_EQ(opens.last().describe(), QStringLiteral("2400 8E1"));
}

TEST_F(FindScaleTest, NothingMatchingMakesEightyFourTests)
{
    // 1.5 stop bits are never tried.
    connectScale(scaleAt(1200, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneAndHalfStop));
    EXPECT_FALSE(link->FindScale(QStringLiteral("/dev/ttyS1")));
    EXPECT_EQ(searchOpens().size(), 1 + 84);
    EXPECT_TRUE(link->portLive());
}

TEST_F(FindScaleTest, SilentPortIsGivenUpAfterListeningOnce)
{
    connectScale(scaleAt(1200, QSerialPort::Data7, QSerialPort::NoParity, QSerialPort::OneStop));
    line->setSilent(true);
    EXPECT_FALSE(link->FindScale(QStringLiteral("/dev/ttyS1")));
    EXPECT_EQ(searchOpens().size(), 1);
    EXPECT_FALSE(link->portLive());
}

TEST_F(FindScaleTest, ZeroLeftOnTheDisplayByEarlierSettingsDoesNotCount)
{
    // Bytes arrive but never frame at these settings; only the zero shown before the search could
    // make a test pass.
    connectScale(scaleAt(19200, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop));
    ASSERT_TRUE(link->DisplayZero());
    EXPECT_FALSE(link->FindScale(QStringLiteral("/dev/ttyS1")));
    EXPECT_EQ(searchOpens().size(), 1 + 84);
}

} // namespace

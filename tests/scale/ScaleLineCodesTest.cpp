/*
 * Checks the translation between the small integer codes of a scale type and the serial port's
 * values, both ways, for speed, data bits, parity and stop bits. An unknown value is told through
 * the callback given at construction, which the fixture collects in a list, and the conversion
 * still returns a fallback.
 */
#include "scale/ScaleLineCodes.h"

#include <gtest/gtest.h>

namespace {

class ScaleLineCodesTest : public ::testing::Test
{
protected:
    // Declared before codes, so the list exists before the callback can append to it.
    QStringList reported;
    ScaleLineCodes codes{[this](const QString &suffix) { reported.append(suffix); }};
};

TEST_F(ScaleLineCodesTest, FoundScaleIsStoredWithItsCodes)
{
    EXPECT_EQ(codes.BrToInt(2400), 4);
    EXPECT_EQ(codes.DataBitsToInt(QSerialPort::Data8), 3);
    EXPECT_EQ(codes.ParBitsToInt(QSerialPort::EvenParity), 2);
    EXPECT_EQ(codes.StopBitsToInt(QSerialPort::OneStop), 0);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(ScaleLineCodesTest, EveryCodeGoesThereAndBack)
{
    // The code is the position in this list: 2400 is 4 and 9600 is 6.
    const QList<qint32> speeds = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
    for (int code = 0; code < speeds.size(); ++code) {
        EXPECT_EQ(codes.IntToBr(code), speeds[code]);
        EXPECT_EQ(codes.BrToInt(codes.IntToBr(code)), code);
    }
    for (int code = 0; code < 4; ++code)
        EXPECT_EQ(codes.DataBitsToInt(codes.IntToDataBits(code)), code);
    for (int code = 0; code < 3; ++code)
        EXPECT_EQ(codes.StopBitsToInt(codes.IntToStopBits(code)), code);
    for (int code = 0; code < 5; ++code)
        EXPECT_EQ(codes.ParBitsToInt(codes.IntToParBits(code)), code);
    // A round trip would also pass with two entries swapped, so these fix the order. Codes are not
    // Qt's enum values: OneAndHalfStop is 3 there.
    EXPECT_EQ(codes.IntToStopBits(1), QSerialPort::OneAndHalfStop);
    EXPECT_EQ(codes.IntToParBits(1), QSerialPort::OddParity);
    EXPECT_EQ(codes.IntToParBits(3), QSerialPort::MarkParity);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(ScaleLineCodesTest, UnknownValuesAreReportedAndGiveTheFirstEntry)
{
    // Code 13 is one past the last speed.
    EXPECT_EQ(codes.IntToBr(13), ScaleLineCodes::CustomBaudRate);
    EXPECT_EQ(codes.BrToInt(128000), 0);
    EXPECT_EQ(codes.IntToDataBits(4), QSerialPort::Data5);
    EXPECT_EQ(codes.IntToStopBits(-1), QSerialPort::OneStop);
    EXPECT_EQ(codes.IntToParBits(5), QSerialPort::NoParity);
    EXPECT_EQ(reported, (QStringList{" BaudRate !", " BaudRate !", " DataBits !", " StopBits !", "ParityBits !"}));
}

} // namespace

#include "scale/ReadingParser.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *name;
    int type;
    const char *packet;
    char separator;
    const char *status;
    float weight;
    const char *display;
};

constexpr float previous = 7.0f;

// Each format with a decimal point and a decimal comma in the system; the scale may send either mark.
const Case cases[] = {
    {"type1 point", 1, "ST+  12.34 g", '.', "ST", 12.34f, "12.3"},
    {"type1 comma", 1, "ST-  12.34 g", ',', "ST", -12.34f, "-12,3"},
    {"type1 cut to ten characters", 1, "US+   5.0999", '.', "US", 5.09f, "5.1"},
    {"type1 overload is no number", 1, "OL+     OL g", '.', "OL", previous, "7.0"},
    {"type2 point", 2, "+   12.50 g", '.', " ", 12.5f, "12.5"},
    {"type2 comma", 2, "-   12,50 g", ',', " ", -12.5f, "-12,5"},
    {"type2 T is invalid and zero", 2, "T   12.50 g", '.', "T", 0.0f, "0.0"},
    {"type2 T with comma", 2, "T   12.50 g", ',', "T", 0.0f, "0,0"},
    {"type2 unit inside the number", 2, "+  12.5 g", ',', " ", previous, "7,0"},
    {"type2 leading zeros", 2, "+0012.50", ',', " ", 12.5f, "12,5"},
    {"type3 reads as type2", 3, "+  120.00 g", '.', " ", 120.0f, "120.0"},
    {"type4 point stable", 4, "* +12.50      g ", '.', "o", 12.5f, "12.5"},
    {"type4 comma moving", 4, "  -3,25g", ',', " ", -3.25f, "-3,3"},
    {"type4 T is invalid", 4, "T +12.50      g ", ',', "T", 0.0f, "0,0"},
    {"type4 blank after sign is no number", 4, "* +    12.50 g", '.', "o", previous, "7.0"},
    {"type5 D is a valid reading", 5, "  D         12.50 g", '.', "o", 12.5f, "12.5"},
    {"type5 comma", 5, "   -0,46g", ',', " ", -0.46f, "-0,5"},
    {"type5 T is invalid", 5, "  T         12.50 g", '.', "T", 0.0f, "0.0"},
    {"type6 point", 6, "N     +12.50 g/  ", '.', " ", 12.5f, "12.5"},
    {"type6 comma", 6, "N      1/2,5g", ',', " ", 12.5f, "12,5"},
    {"type6 letters are no number", 6, "N   12.5 kg", '.', " ", previous, "7.0"},
    {"unknown type gives no number", 7, "+12.5", '.', " ", previous, "7.0"},
    {"empty number", 2, "+", '.', " ", previous, "7.0"},
    {"two marks", 2, "+1.234,5", '.', " ", previous, "7.0"},
    {"rounds half away from zero", 2, "+    0.05", '.', " ", 0.05f, "0.1"},
    {"negative zero shows as zero", 2, "-    0.04", ',', " ", -0.04f, "0,0"},
    {"exponent", 6, "    1.5E2", '.', " ", 150.0f, "150.0"},
};

class ReadingParserTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(ReadingParserTest, StatusWeightAndDisplay)
{
    const Case &c = GetParam();
    const ReadingParser parser{QLatin1Char(c.separator)};
    const ParsedReading reading = parser.parse(QString::fromLatin1(c.packet), c.type, previous);
    EXPECT_EQ(reading.status, QLatin1String(c.status));
    EXPECT_FLOAT_EQ(reading.weight, c.weight);
    EXPECT_EQ(reading.display, QLatin1String(c.display));
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadingParserTest, ::testing::ValuesIn(cases),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(ReadingParserSeparatorTest, OtherSeparatorLeavesThePacketAlone)
{
    const ReadingParser parser{QLatin1Char(';')};
    EXPECT_FALSE(parser.separatorKnown());
    EXPECT_FLOAT_EQ(parser.parse(QStringLiteral("+   12;50"), 2, previous).weight, 12.5f);
    EXPECT_FLOAT_EQ(parser.parse(QStringLiteral("+   12.50"), 2, previous).weight, previous);
}

TEST(ReadingParserSeparatorTest, NumbersReadOnlyWithTheSystemMark)
{
    const ReadingParser comma{QLatin1Char(',')};
    EXPECT_EQ(comma.readNumber(QStringLiteral("  -1,5  ")), -1.5);
    EXPECT_EQ(comma.readNumber(QStringLiteral("1.5")), std::nullopt);
    EXPECT_EQ(comma.readNumber(QStringLiteral("- 1,5")), std::nullopt);
    EXPECT_EQ(comma.readNumber(QString()), std::nullopt);
    EXPECT_EQ(comma.readNumber(QStringLiteral(",")), std::nullopt);
}

} // namespace

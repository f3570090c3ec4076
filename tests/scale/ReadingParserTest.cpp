/*
 * Feeds single packets, already cut out of the stream, to ReadingParser and checks the status
 * text, the state, the weight in grams and the text made for the display. A table gives the
 * packet, its format number and the system's decimal mark, and one parameterized test builds a new
 * parser for each row, so rows share no state. A separate test covers a system mark that is
 * neither point nor comma.
 */
#include "scale/ReadingParser.h"

#include <gtest/gtest.h>

namespace {

using S = ScaleState;

// Status is compared for refused packets too, so each row needs it: "OL" for the format 1
// overload, one blank where the format finds no mark.
struct Case
{
    // Becomes part of the test's name once other characters than letters and digits are replaced,
    // so two rows must still differ after that.
    const char *name;
    int type;
    const char *packet;
    // The system's mark, which the packet need not use: with ',' the packet "ST-  12.34 g" still
    // reads as -12.34 and shows as "-12,3".
    char separator;
    const char *status;
    ScaleState state;
    // Grams, so "12.5 kg" is expected as 12500.
    float weight;        // when the state is a reading
    // One decimal with the system's mark. -3.25 shows as "-3,3", and a weight that rounds to zero
    // loses its sign, so -0.04 shows as "0,0".
    const char *display; // the weight as the display shows it, when a reading
};

// The column rules of each format with a decimal point and a decimal comma in the system; the scale
// may send either mark.
const Case cases[] = {
    {"type1 point", 1, "ST+  12.34 g", '.', "ST", S::Reading, 12.34f, "12.3"},
    {"type1 comma", 1, "ST-  12.34 g", ',', "ST", S::Reading, -12.34f, "-12,3"},
    {"type1 digits cut by the ten characters", 1, "US+   5.0999", '.', "US", S::NotANumber, 0, ""},
    {"type1 overload", 1, "OL+     OL g", '.', "OL", S::Overload, 0, ""},
    {"type2 point", 2, "+   12.50 g", '.', " ", S::Reading, 12.5f, "12.5"},
    {"type2 comma", 2, "-   12,50 g", ',', " ", S::Reading, -12.5f, "-12,5"},
    {"type2 T is a tare reply", 2, "T   12.50 g", '.', "T", S::TareReply, 0, ""},
    {"type2 T with comma", 2, "T   12.50 g", ',', "T", S::TareReply, 0, ""},
    {"type2 unit inside the number field", 2, "+  12.5 g", ',', " ", S::Reading, 12.5f, "12,5"},
    {"type2 leading zeros", 2, "+0012.50", ',', " ", S::Reading, 12.5f, "12,5"},
    {"type3 reads as type2", 3, "+  120.00 g", '.', " ", S::Reading, 120.0f, "120.0"},
    {"type4 point stable", 4, "* +12.50      g ", '.', "*", S::Reading, 12.5f, "12.5"},
    {"type4 comma", 4, "  -3,25g", ',', " ", S::Reading, -3.25f, "-3,3"},
    {"type4 T is a tare reply", 4, "T +12.50      g ", ',', "T", S::TareReply, 0, ""},
    {"type4 sign apart from the digits", 4, "* +    12.50 g", '.', "*", S::Reading, 12.5f, "12.5"},
    {"type5 S is a stable reading", 5, "S S       12.50 g", '.', "S", S::Reading, 12.5f, "12.5"},
    {"type5 D is a moving reading", 5, "S D       12.50 g", '.', "D", S::Reading, 12.5f, "12.5"},
    {"type5 comma", 5, "   -0,46g", ',', " ", S::Reading, -0.46f, "-0,5"},
    {"type5 T is a tare reply", 5, "  T         12.50 g", '.', "T", S::TareReply, 0, ""},
    {"type6 point", 6, "N     +12.50 g/  ", '.', " ", S::Reading, 12.5f, "12.5"},
    {"type6 slash inside the number", 6, "N      1/2,5g", ',', " ", S::Reading, 12.5f, "12,5"},
    {"type6 kilograms", 6, "N   12.5 kg", '.', " ", S::Reading, 12500.0f, "12500.0"},
    {"unknown type gives no number", 7, "+12.5", '.', " ", S::NotANumber, 0, ""},
    {"empty number", 2, "+", '.', " ", S::NotANumber, 0, ""},
    {"thousands group", 2, "+1.234,5", '.', " ", S::NotANumber, 0, ""},
    {"two decimal marks", 6, "    12.3.4", '.', " ", S::NotANumber, 0, ""},
    {"exponent", 6, "    1.5E2", '.', " ", S::NotANumber, 0, ""},
    {"hexadecimal", 6, "    0x1F", '.', " ", S::NotANumber, 0, ""},
    {"letters after the number", 6, "    12.5abc", '.', " ", S::NotANumber, 0, ""},
    {"two signs", 4, "  --12.5 g", '.', " ", S::NotANumber, 0, ""},
    {"second number after a blank", 6, "    12.5 7", '.', " ", S::NotANumber, 0, ""},
    {"sign apart with comma", 6, "  -   1,5  ", ',', " ", S::Reading, -1.5f, "-1,5"},
    {"decimal mark alone", 6, "    ,", ',', " ", S::NotANumber, 0, ""},
    {"rounds half away from zero", 2, "+    0.05", '.', " ", S::Reading, 0.05f, "0.1"},
    {"negative zero shows as zero", 2, "-    0.04", ',', " ", S::Reading, -0.04f, "0,0"},
    {"short field of nines is a weight", 6, "    99.99 g", '.', " ", S::Reading, 99.99f, "100.0"},
};

class ReadingParserTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(ReadingParserTest, StateWeightAndDisplay)
{
    const Case &c = GetParam();
    const ReadingParser parser{QLatin1Char(c.separator)};
    const ParsedReading reading = parser.parse(QString::fromLatin1(c.packet), c.type);
    EXPECT_EQ(reading.status, QLatin1String(c.status));
    EXPECT_EQ(scaleStateName(reading.state), scaleStateName(c.state));
    // In the other states the row's 0 and empty text are fillers, not expectations about the
    // parsed weight.
    if (c.state == S::Reading) {
        EXPECT_FLOAT_EQ(reading.weight, c.weight);
        // Formats the weight just parsed, not the one in the row, so parsing and rounding are
        // checked as one path.
        EXPECT_EQ(parser.formatWeight(reading.weight), QLatin1String(c.display));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadingParserTest, ::testing::ValuesIn(cases),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             // gtest takes only letters, digits and underscores here, so "type1
                             // point" becomes "type1_point". The cast is needed because isalnum is
                             // undefined for most negative char values.
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// With ';' as the system's mark a point is not converted, so only the packet written with ';'
// gives a number.
TEST(ReadingParserSeparatorTest, OtherSeparatorLeavesThePacketAlone)
{
    const ReadingParser parser{QLatin1Char(';')};
    EXPECT_FALSE(parser.separatorKnown());
    EXPECT_FLOAT_EQ(parser.parse(QStringLiteral("+   12;50"), 2).weight, 12.5f);
    EXPECT_EQ(parser.parse(QStringLiteral("+   12.50"), 2).state, ScaleState::NotANumber);
}

} // namespace

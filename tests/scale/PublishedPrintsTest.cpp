#include "SimulatedScaleLine.h"

#include "scale/ScaleLink.h"
#include "scale/ScaleTypeRow.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using S = ScaleState;
constexpr std::optional<bool> stable = true;
constexpr std::optional<bool> moving = false;
constexpr std::optional<bool> unmarked = std::nullopt;

struct Print
{
    const char *name;
    int format;
    const char *line; // as it comes off the wire, line end included
    S state;
    float grams;      // when the state is a reading
    std::optional<bool> mark;
    const char *unit; // when refused
};

// Lines shaped after the serial prints that balance and bench-scale manuals document: the standard
// command set's replies ("S S", "S D", "S +", "T S", "Z A", "ES"), the 16- and 22-character prints with
// the sign apart from the digits and "H", "L" or "Err" for special states, the comma-separated prints
// with an "ST", "US", "QT" or "OL" header, the prints with "?" after the unit while unstable, and the
// numbers-only prints that send a field of nines at overload. Each is given to the format whose columns
// it fits.
const Print prints[] = {
    // Format 1: a two-letter header, the sign, seven characters of number.
    {"f1 stable", 1, "ST+0012.34 g\r\n", S::Reading, 12.34f, stable, ""},
    {"f1 moving", 1, "US+0012.30 g\r\n", S::Reading, 12.3f, moving, ""},
    {"f1 negative", 1, "ST-0003.50 g\n", S::Reading, -3.5f, stable, ""},
    {"f1 overload", 1, "OL+9999999 g\r", S::Overload, 0, unmarked, ""},
    {"f1 underload", 1, "OL-9999999 g\r\n", S::Underload, 0, unmarked, ""},
    {"f1 error", 1, "ST+  Err 04\r\n", S::Error, 0, unmarked, ""},
    {"f1 kilograms", 1, "ST+01.2345kg\r\n", S::Reading, 1234.5f, stable, ""},
    {"f1 ounces", 1, "ST+0.4353 oz\r\n", S::UnitRefused, 0, stable, "oz"},
    {"f1 digits beyond the field", 1, "ST+00012.345 g\r\n", S::NotANumber, 0, stable, ""},
    // Formats 2 and 3: the sign or "T" first, eight characters of number.
    {"f2 stable", 2, "+   12.34 g\r\n", S::Reading, 12.34f, unmarked, ""},
    {"f2 sign apart, negative", 2, "-    3.50 g\n", S::Reading, -3.5f, unmarked, ""},
    {"f2 moving mark after the unit", 2, "+   12.34 g ?\r", S::Reading, 12.34f, moving, ""},
    {"f2 U prefix", 2, "U   12.34 g\r\n", S::Reading, 12.34f, moving, ""},
    {"f2 tare reply", 2, "T    0.00 g\r\n", S::TareReply, 0, unmarked, ""},
    {"f2 overload H", 2, "+       H\r\n", S::Overload, 0, unmarked, ""},
    {"f2 underload L", 2, "-       L\r\n", S::Underload, 0, unmarked, ""},
    {"f2 error code", 2, "+Err 101\r\n", S::Error, 0, unmarked, ""},
    {"f2 overload text", 2, "+Overload\r\n", S::Overload, 0, unmarked, ""},
    {"f2 kilograms", 2, "+  1.2345 kg\r\n", S::Reading, 1234.5f, unmarked, ""},
    {"f2 pounds", 2, "+  0.0272 lb\r\n", S::UnitRefused, 0, unmarked, "lb"},
    {"f3 nines of a numbers-only scale", 3, "+ 99999.9\r\n", S::Overload, 0, unmarked, ""},
    {"f3 negative", 3, "-   25.00\r", S::Reading, -25.0f, unmarked, ""},
    // Format 4: the comma-separated prints with a header, and a "*" first for stable.
    {"f4 stable", 4, "ST,+00012.34  g\r\n", S::Reading, 12.34f, stable, ""},
    {"f4 moving", 4, "US,-00003.50  g\r\n", S::Reading, -3.5f, moving, ""},
    {"f4 star", 4, "* +12.50      g \r\n", S::Reading, 12.5f, stable, ""},
    {"f4 overload", 4, "OL,+999999.9  g\r\n", S::Overload, 0, unmarked, ""},
    {"f4 underload", 4, "OL,-999999.9  g\n", S::Underload, 0, unmarked, ""},
    {"f4 kilograms", 4, "ST,+001.2345 kg\r\n", S::Reading, 1234.5f, stable, ""},
    {"f4 carats", 4, "ST,+00061.70 ct\r\n", S::UnitRefused, 0, stable, "ct"},
    {"f4 pieces", 4, "QT,+00000123 PC\r\n", S::UnitRefused, 0, unmarked, "PC"},
    {"f4 tare reply", 4, "T +0.00       g \r", S::TareReply, 0, unmarked, ""},
    // Format 5: the standard command set.
    {"f5 stable", 5, "S S      12.34 g\r\n", S::Reading, 12.34f, stable, ""},
    {"f5 dynamic", 5, "S D      12.30 g\r\n", S::Reading, 12.3f, moving, ""},
    {"f5 negative", 5, "S S      -3.50 g\r", S::Reading, -3.5f, stable, ""},
    {"f5 overload", 5, "S +\r\n", S::Overload, 0, unmarked, ""},
    {"f5 underload", 5, "S -\n", S::Underload, 0, unmarked, ""},
    {"f5 not executable", 5, "S I\r\n", S::Error, 0, unmarked, ""},
    {"f5 syntax error", 5, "ES\r\n", S::Error, 0, unmarked, ""},
    {"f5 kilograms", 5, "S S     1.2345 kg\r\n", S::Reading, 1234.5f, stable, ""},
    {"f5 ounces", 5, "S S     0.4353 oz\r\n", S::UnitRefused, 0, stable, "oz"},
    {"f5 tare reply with the tare weight", 5, "T S     125.00 g\r\n", S::TareReply, 0, unmarked, ""},
    {"f5 zero reply", 5, "Z A\r\n", S::TareReply, 0, unmarked, ""},
    // Format 6: the 22-character prints with an ID code, prints with "?" while unstable, numbers only.
    {"f6 sign apart", 6, "N     +    12.34 g  \r\n", S::Reading, 12.34f, unmarked, ""},
    {"f6 negative sign apart", 6, "N     -     3.50 g  \n", S::Reading, -3.5f, unmarked, ""},
    {"f6 no unit while unstable", 6, "N     +    12.30    \r\n", S::Reading, 12.3f, unmarked, ""},
    {"f6 question mark", 6, "     12.73 g     ?\r\n", S::Reading, 12.73f, moving, ""},
    {"f6 kilograms", 6, "     1.234 kg     \r", S::Reading, 1234.0f, unmarked, ""},
    {"f6 ounces", 6, "    0.4353 oz     \r\n", S::UnitRefused, 0, unmarked, "oz"},
    {"f6 status error", 6, "Stat     ERR 101    \r\n", S::Error, 0, unmarked, ""},
    {"f6 overload H", 6, "N     +       H    \r\n", S::Overload, 0, unmarked, ""},
    {"f6 nines", 6, "  999999\r\n", S::Overload, 0, unmarked, ""},
    {"f6 numbers only", 6, "   125.4\n", S::Reading, 125.4f, unmarked, ""},
};

class PublishedPrintsTest : public ::testing::TestWithParam<Print>
{
};

TEST_P(PublishedPrintsTest, LineGivesItsWeightOrRefusal)
{
    const Print &p = GetParam();
    auto simulated = std::make_unique<SimulatedScaleLine>(ScaleLineSettings{}, QByteArray());
    simulated->setSilent(true);
    SimulatedScaleLine *line = simulated.get();
    ScaleLink link(std::move(simulated));
    link.setDecimalSeparator(QLatin1Char('.'));
    QStringList messages;
    QObject::connect(&link, &ScaleLink::operatorMessage,
                     [&](ScaleLink::MessageKind, const QString &, const QString &text) { messages << text; });
    ScaleTypeRow row;
    row.filterType = p.format;
    ASSERT_TRUE(link.Init(row));
    // A good reading first: whatever the line under test is, it must not leave that weight valid.
    const QByteArray before = p.format == 5 ? "S S     777.00 g\r\n" : p.format == 1 ? "ST+0777.00 g\r\n"
                                                                                      : "+  777.00 g\r\n";
    if (p.format != 4 && p.format != 6)
        line->deliver(before);
    line->deliver(p.line);

    EXPECT_EQ(scaleStateName(link.state()), scaleStateName(p.state));
    EXPECT_EQ(link.MeritevVeljavna(), p.state == S::Reading);
    EXPECT_EQ(link.stable(), p.mark);
    if (p.state == S::Reading) {
        EXPECT_FLOAT_EQ(link.Weight(), p.grams);
    } else if (p.state != S::TareReply) {
        EXPECT_EQ(link.displayText(), link.stateText()) << "the display says the state in words";
    }
    if (p.state == S::UnitRefused) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QLatin1String(p.unit))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QLatin1String("grams")));
    } else {
        EXPECT_TRUE(messages.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, PublishedPrintsTest, ::testing::ValuesIn(prints), [](const auto &info) {
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

} // namespace

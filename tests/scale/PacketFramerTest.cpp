/*
 * Feeds text to a PacketFramer in blocks, as a serial line may cut it, and compares the lines that
 * come out. The framer remembers an unfinished line between calls, so each case starts with a new
 * one.
 */
#include "scale/PacketFramer.h"

#include <gtest/gtest.h>

namespace {

QStringList feedAll(PacketFramer &framer, const QStringList &blocks)
{
    QStringList packets;
    for (const QString &block : blocks)
        packets += framer.feed(block);
    return packets;
}

TEST(PacketFramerTest, EveryLineIsAPacketWhateverItsEnd)
{
    // A line without an end is held back, as "L5" is. In the split case the "\n" opening the third
    // block belongs to the "\r" before it and adds no packet.
    const struct { const char *name; QStringList blocks; QStringList packets; } cases[] = {
        {"CR LF", {"L1\r\nL2\r\nL3\r\nL4\r\nL5"}, {"L1", "L2", "L3", "L4"}},
        {"CR alone", {"L1\rL2\rL3\r"}, {"L1", "L2", "L3"}},
        {"LF alone", {"L1\nL2\n"}, {"L1", "L2"}},
        {"mixed ends", {"L1\r\nL2\nL3\rL4\n\r"}, {"L1", "L2", "L3", "L4"}},
        {"CR LF split across blocks", {"+  12", ".5 g\r", "\n+  12.6 g\r", "\n"}, {"+  12.5 g", "+  12.6 g"}},
        {"empty lines are no packets", {"\r\n\r\n\n\r"}, {}},
        {"one print per key press, far apart", {"S S  1.0 g\r\n", "", "S S  2.0 g\r\n"}, {"S S  1.0 g", "S S  2.0 g"}},
    };
    for (const auto &c : cases) {
        PacketFramer framer;
        EXPECT_EQ(feedAll(framer, c.blocks), c.packets) << c.name;
    }
}

TEST(PacketFramerTest, OverlongLineIsDroppedUpToItsEnd)
{
    PacketFramer framer;
    // Had the tail of the long line been kept, "12.5" would have come out of it as a weight.
    const QString longLine = QString(PacketFramer::MaxLineLength + 10, QLatin1Char('x')) + QStringLiteral("+ 12.5 g");
    // The lines before and after the dropped one must survive, and it counts once.
    EXPECT_EQ(framer.feed(QStringLiteral("A\r\n") + longLine + QStringLiteral("\r\nB\r\n")), (QStringList{"A", "B"}));
    EXPECT_EQ(framer.droppedLines(), 1);
    // A line exactly at the limit still passes.
    const QString atLimit(PacketFramer::MaxLineLength, QLatin1Char('y'));
    EXPECT_EQ(framer.feed(atLimit + QStringLiteral("\n")), QStringList{atLimit});
}

} // namespace

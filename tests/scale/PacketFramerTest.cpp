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

TEST(PacketFramerTest, EverySecondLineOfATerminatedStreamIsAPacket)
{
    PacketFramer framer;
    EXPECT_EQ(framer.feed(QStringLiteral("L1\r\nL2\r\nL3\r\nL4\r\nL5")), (QStringList{"L2", "L4"}));
    EXPECT_EQ(framer.feed(QStringLiteral("\r\nL6\r\n")), (QStringList{"L6"}));
}

TEST(PacketFramerTest, StartAndStopSplitAcrossBlocks)
{
    PacketFramer framer;
    EXPECT_EQ(feedAll(framer, {"noise\r", "\n+  12", ".5 g\r", "\nskipped\r\n"}), (QStringList{"+  12.5 g"}));
}

TEST(PacketFramerTest, EmptyPacketBetweenTwoLineEnds)
{
    PacketFramer framer;
    EXPECT_EQ(framer.feed(QStringLiteral("\r\n\r\n")), (QStringList{""}));
}

TEST(PacketFramerTest, StartAndStopMatchInAnyCase)
{
    PacketFramer framer(QStringLiteral("<s>"), QStringLiteral("<E>"));
    EXPECT_EQ(framer.feed(QStringLiteral("x<S>one<e>y<s>two<E>")), (QStringList{"one", "two"}));
}

TEST(PacketFramerTest, UnfinishedPacketFillingTheBufferIsDropped)
{
    PacketFramer framer;
    EXPECT_TRUE(framer.feed(QStringLiteral("\r\n") + QString(PacketFramer::BufferLimit, QLatin1Char('x'))).isEmpty());
    // Had the buffer kept growing, the next line end would close one long packet of x.
    EXPECT_EQ(framer.feed(QStringLiteral("\r\nP\r\n")), (QStringList{"P"}));
}

} // namespace

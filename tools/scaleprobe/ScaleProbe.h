#pragma once

#include "scale/PacketFramer.h"
#include "scale/ReadingParser.h"

#include <QByteArray>

// What the scale link makes of raw bytes, one JSON line per packet: the packet as received ("raw"),
// the weight in grams or null, whether it is a valid reading, its stability mark (true, false, or
// null where the packet carries none) and its state ("reading", "overload", "underload", "error",
// "unit refused", "tare reply", "not a number").
class ScaleProbe
{
public:
    ScaleProbe(int filterType, QChar decimalSeparator);

    // JSON lines, each ending in LF, for the packets these bytes complete.
    QByteArray feed(const QByteArray &bytes);
    // The last line when the input ends without a line end.
    QByteArray finish();

    QByteArray describe(const QString &packet) const;

private:
    int m_filterType;
    ReadingParser m_parser;
    PacketFramer m_framer;
};

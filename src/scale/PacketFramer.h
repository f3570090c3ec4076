#pragma once

#include <QString>
#include <QStringList>

// Cuts the received character stream into lines: CR LF, a CR alone or an LF alone ends a line, and
// every non-empty line is a packet, so a scale that prints once per key press loses no print. A line
// that grows past MaxLineLength without an end is dropped whole, up to its end, and never parsed.
class PacketFramer
{
public:
    static constexpr int MaxLineLength = 256;

    QStringList feed(const QString &text);
    void reset();

    // Lines dropped for being too long since the last reset.
    int droppedLines() const { return m_dropped; }

private:
    QString m_line;
    bool m_discarding = false;
    int m_dropped = 0;
};

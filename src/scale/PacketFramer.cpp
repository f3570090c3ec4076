/*
 * Collects characters into m_line, which outlives the call together with m_discarding, so a packet
 * split over several feed() calls still comes out whole.
 */
#include "scale/PacketFramer.h"

#include "scale/ScaleLog.h"

QStringList PacketFramer::feed(const QString &text)
{
    QStringList packets;
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // The LF of a CR LF pair ends an empty line, which is no packet.
            if (!m_discarding && !m_line.isEmpty())
                packets.append(m_line);
            m_line.clear();
            m_discarding = false;
            continue;
        }
        if (m_discarding)
            continue;
        // Checked before appending: 256 characters still pass, the 257th drops the line.
        if (m_line.size() >= MaxLineLength) {
            qCWarning(lcScale) << "scale line longer than" << MaxLineLength << "characters without an end, dropped:"
                               << m_line.left(40);
            ++m_dropped;
            m_line.clear();
            m_discarding = true;
            continue;
        }
        m_line.append(c);
    }
    return packets;
}

void PacketFramer::reset()
{
    // An unfinished line goes too, so old characters cannot prefix the next packet.
    m_line.clear();
    m_discarding = false;
    m_dropped = 0;
}

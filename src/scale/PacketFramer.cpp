#include "scale/PacketFramer.h"

PacketFramer::PacketFramer(QString start, QString stop)
    : m_start(std::move(start))
    , m_stop(std::move(stop))
{
}

QStringList PacketFramer::feed(const QString &text)
{
    QStringList packets;
    m_buffer += text;
    for (;;) {
        if (!m_inPacket) {
            const qsizetype at = m_buffer.indexOf(m_start, 0, Qt::CaseInsensitive);
            if (at < 0) {
                // Keep what could be the beginning of a start string split across two blocks.
                m_buffer = m_buffer.right(m_start.size() - 1);
                break;
            }
            m_buffer.remove(0, at + m_start.size());
            m_inPacket = true;
        }
        const qsizetype end = m_buffer.indexOf(m_stop, 0, Qt::CaseInsensitive);
        if (end < 0)
            break;
        packets.append(m_buffer.left(end));
        m_buffer.remove(0, end + m_stop.size());
        m_inPacket = false;
    }
    if (m_buffer.size() >= BufferLimit)
        reset();
    return packets;
}

void PacketFramer::reset()
{
    m_buffer.clear();
    m_inPacket = false;
}

#pragma once

#include <QString>
#include <QStringList>

// Cuts the received character stream into packets: the text between a start string and the next stop
// string, neither included, matched regardless of letter case. Text before a start string is dropped,
// and the stop string that closes a packet does not open the next one, so of CR LF-terminated lines
// every second line becomes a packet. An unfinished packet that fills the buffer is dropped.
class PacketFramer
{
public:
    static constexpr int BufferLimit = 1024;

    explicit PacketFramer(QString start = QStringLiteral("\r\n"), QString stop = QStringLiteral("\r\n"));

    QStringList feed(const QString &text);
    void reset();

private:
    QString m_start;
    QString m_stop;
    QString m_buffer;
    bool m_inPacket = false;
};

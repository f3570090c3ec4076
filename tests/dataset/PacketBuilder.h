#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

// Writes binary data packets byte by byte, as other programs lay them out, so tests can hold files our
// own writer never makes: change logs, record states, odd sizes and damaged counts.
class PacketBuilder
{
public:
    template <typename T> PacketBuilder &put(T value)
    {
        char bytes[sizeof(T)];
        qToLittleEndian(value, bytes);
        m_bytes.append(bytes, sizeof(T));
        return *this;
    }

    PacketBuilder &name(const QByteArray &text)
    {
        put<quint8>(quint8(text.size()));
        m_bytes.append(text);
        return *this;
    }

    PacketBuilder &header(quint16 fields, qint32 records)
    {
        put<quint32>(0xBDE01996).put<qint32>(1).put<qint32>(24).put<quint16>(fields).put<qint32>(records).put<qint32>(3);
        m_metadataSizeAt = m_bytes.size();
        return put<quint16>(0);
    }

    // A field without properties.
    PacketBuilder &field(const QByteArray &fieldName, quint16 size, quint16 type, quint16 attributes = 0)
    {
        return name(fieldName).put<quint16>(size).put<quint16>(type).put<quint16>(attributes).put<quint16>(0);
    }

    // The dataset properties: just CHANGE_LOG when given, with its declared element size and count.
    PacketBuilder &changeLog(std::initializer_list<qint32> triples, quint16 elementSize = 4, qint32 count = -1)
    {
        put<quint16>(1).name("CHANGE_LOG").put<quint16>(elementSize).put<quint16>(0x80 | 0x01);
        put<qint32>(count >= 0 ? count : qint32(triples.size()));
        for (const qint32 number : triples)
            put<qint32>(number);
        return endMetadata();
    }

    PacketBuilder &noProperties() { return put<quint16>(0).endMetadata(); }

    // A record: its state, then two bits per field (1 null, 2 not changed); values follow with put().
    PacketBuilder &record(quint8 state, std::initializer_list<int> fieldFlags)
    {
        put<quint8>(state);
        QByteArray bits((int(fieldFlags.size()) * 2 + 7) / 8, '\0');
        int f = 0;
        for (const int flags : fieldFlags) {
            bits[f / 4] = char(bits[f / 4] | (flags << ((f % 4) * 2)));
            ++f;
        }
        m_bytes.append(bits);
        return *this;
    }

    PacketBuilder &text(const QByteArray &value) { return name(value); } // 1-byte length, bytes

    QByteArray bytes() const { return m_bytes; }

private:
    PacketBuilder &endMetadata()
    {
        qToLittleEndian(quint16(m_bytes.size()), m_bytes.data() + m_metadataSizeAt);
        return *this;
    }

    QByteArray m_bytes;
    qsizetype m_metadataSizeAt = 0;
};

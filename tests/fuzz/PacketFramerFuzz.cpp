// The scale's packet framer on an arbitrary stream cut into arbitrary pieces.
#include "scale/PacketFramer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the start and stop strings, the second the size of the pieces fed.
    static const char *const markers[][2] = {{"\r\n", "\r\n"}, {"\x02", "\x03"}, {"S", "g"}, {"", "\n"}, {"ab", "ab"}};
    const auto &[start, stop] = markers[data[0] % std::size(markers)];
    const size_t piece = size_t(data[1] % 16) + 1;
    PacketFramer framer{QString::fromLatin1(start), QString::fromLatin1(stop)};
    for (size_t at = 2; at < size; at += piece) {
        const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data + at), qsizetype(std::min(piece, size - at)));
        for (const QString &packet : framer.feed(text)) {
            if (packet.size() > PacketFramer::BufferLimit)
                std::abort(); // a packet larger than the buffer may hold
        }
    }
    return 0;
}

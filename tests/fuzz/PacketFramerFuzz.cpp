// The scale's packet framer on an arbitrary stream cut into arbitrary pieces.
#include "scale/PacketFramer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the size of the pieces fed.
    const size_t piece = size_t(data[0] % 16) + 1;
    PacketFramer framer;
    for (size_t at = 1; at < size; at += piece) {
        const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data + at), qsizetype(std::min(piece, size - at)));
        for (const QString &packet : framer.feed(text)) {
            // A packet is one line: never empty, never longer than a line may grow, never holding its end.
            if (packet.isEmpty() || packet.size() > PacketFramer::MaxLineLength || packet.contains(QLatin1Char('\r'))
                || packet.contains(QLatin1Char('\n')))
                std::abort();
        }
    }
    return 0;
}

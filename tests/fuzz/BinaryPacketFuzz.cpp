// The binary packet reader against arbitrary bytes.
#include "PacketFuzzing.h"

#include "core/text/CodePage.h"
#include "dataset/BinaryDatasetReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The lambda captures nothing, so it converts to the plain function pointer readAndRewrite
    // takes; the file name and the code page therefore have to be written inside it.
    PacketFuzzing::readAndRewrite(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), [](const QByteArray &bytes) {
        return BinaryDatasetReader::read(bytes, QStringLiteral("fuzz.cds"), CodePage::named("windows-1250"));
    });
    return 0;
}

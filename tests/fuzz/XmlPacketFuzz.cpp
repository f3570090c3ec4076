// The XML packet reader against arbitrary text.
#include "PacketFuzzing.h"

#include "core/text/CodePage.h"
#include "dataset/XmlDatasetReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PacketFuzzing::readAndRewrite(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), [](const QByteArray &bytes) {
        return XmlDatasetReader::read(bytes, QStringLiteral("fuzz.xml"), CodePage::named("windows-1250"));
    });
    return 0;
}

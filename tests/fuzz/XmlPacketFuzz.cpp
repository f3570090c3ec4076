// The XML packet reader against arbitrary text: a clean refusal or a packet that survives our writers,
// and the rows read straight from the text always equal those of the parser's tree.
#include "PacketFuzzing.h"

#include "core/text/CodePage.h"
#include "dataset/DatasetError.h"
#include "dataset/XmlDatasetReader.h"
#include "dataset/XmlDatasetWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

std::optional<QByteArray> readAs(const QByteArray &bytes, XmlDatasetReader::RowReading mode)
{
    try {
        const DatasetContent content = XmlDatasetReader::read(bytes, QStringLiteral("fuzz.xml"), CodePage::named("windows-1250"), mode);
        return XmlDatasetWriter::write(content, nullptr);
    } catch (const DatasetError &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    PacketFuzzing::readAndRewrite(bytes, [](const QByteArray &packet) {
        return XmlDatasetReader::read(packet, QStringLiteral("fuzz.xml"), CodePage::named("windows-1250"));
    });
    if (readAs(bytes, XmlDatasetReader::RowReading::Streamed) != readAs(bytes, XmlDatasetReader::RowReading::Tree))
        std::abort();
    return 0;
}

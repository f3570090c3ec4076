#include "PacketFuzzing.h"

#include "core/text/CodePage.h"
#include "dataset/BinaryDatasetReader.h"
#include "dataset/BinaryDatasetWriter.h"
#include "dataset/DatasetError.h"
#include "dataset/XmlDatasetReader.h"
#include "dataset/XmlDatasetWriter.h"

#include <cstdlib>

namespace PacketFuzzing {

namespace {

DatasetContent readAny(const QByteArray &bytes)
{
    const CodePage &codePage = CodePage::named("windows-1250");
    return BinaryDatasetReader::looksBinary(bytes) ? BinaryDatasetReader::read(bytes, QStringLiteral("again"), codePage)
                                                  : XmlDatasetReader::read(bytes, QStringLiteral("again"), codePage);
}

} // namespace

void readAndRewrite(const QByteArray &data, DatasetContent (*read)(const QByteArray &data))
{
    DatasetContent content;
    try {
        content = read(data);
    } catch (const DatasetError &) {
        return; // a clean refusal
    }
    const CodePage &codePage = CodePage::named("windows-1250");
    for (const QByteArray &written : {XmlDatasetWriter::write(content, nullptr), XmlDatasetWriter::write(content, &codePage),
                                      BinaryDatasetWriter::write(content, codePage)}) {
        try {
            if (readAny(written).rowCount() != content.rowCount())
                std::abort(); // records lost or made up on the way through our own forms
        } catch (const DatasetError &) {
            // Names or sizes the forms cannot carry (a field name over 255 bytes in the binary
            // form) are refused by the writer or on reading back; neither loses a file.
        }
    }
}

} // namespace PacketFuzzing

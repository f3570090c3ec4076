// Rows read straight from the text must give what the parser's tree gives, for the plain layout and
// for every layout that sends the reader back to the tree.
#include "core/text/CodePage.h"
#include "dataset/DatasetError.h"
#include "dataset/XmlDatasetReader.h"
#include "dataset/XmlDatasetWriter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

using XmlDatasetReader::RowReading;

// The outcome of one reading: either content is set and error is empty, or content is empty and
// error holds the message.
struct Reading
{
    std::optional<QByteArray> content; // the packet as our writer puts it, when it was accepted
    QString error;
};

// Turns a rejected packet into a value, so that two rejections can be compared like two results.
// Accepted content is written out again, which makes the comparison one of bytes. An exception
// other than DatasetError passes through and fails the test.
Reading readAs(const QByteArray &data, RowReading mode)
{
    try {
        const DatasetContent content =
            XmlDatasetReader::read(data, QStringLiteral("rows.xml"), CodePage::named("windows-1250"), mode);
        return {XmlDatasetWriter::write(content, nullptr), {}};
    } catch (const DatasetError &error) {
        return {std::nullopt, error.message()};
    }
}

// Both modes must accept or both must reject. For two rejections the contents are equal as empty
// optionals and the messages decide. The ASSERT leaves this helper alone, so the caller goes on
// with its next case.
void expectSameReading(const QByteArray &data, const char *name)
{
    const Reading streamed = readAs(data, RowReading::Streamed);
    const Reading tree = readAs(data, RowReading::Tree);
    ASSERT_EQ(streamed.content.has_value(), tree.content.has_value())
        << name << ": " << streamed.error.toStdString() << " / " << tree.error.toStdString();
    EXPECT_EQ(streamed.content, tree.content) << name;
    EXPECT_EQ(streamed.error, tree.error) << name;
}

// Puts rows into a packet with three fields, one of them with a hyphen, a dot and a digit in its
// name. A case can pass its own afterRows to break or extend the end; an empty one leaves ROWDATA
// open.
QByteArray packet(const QByteArray &rows, const QByteArray &afterRows = "</ROWDATA></DATAPACKET>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
           "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"NAME\" fieldtype=\"string\" WIDTH=\"40\"/>"
           "<FIELD attrname=\"F-1.x\" fieldtype=\"r8\"/></FIELDS><PARAMS CHANGE_LOG=\"1 0 4\"/></METADATA><ROWDATA>"
        + rows + afterRows;
}

TEST(XmlRowReading, EveryLayoutReadsAsTheTreeReadsIt)
{
    // Malformed packets belong here too, as the two modes must also fail with the same message.
    // "empty section" passes no ending, because its replacement of the ROWDATA tag brings the
    // closing tags itself. "rows mentioned in a comment first" puts a ROWDATA tag ahead of the
    // real one, where a plain search for the tag would stop too early.
    const struct
    {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"plain", packet("<ROW ID=\"1\" NAME=\"a\" F-1.x=\"1.5\"/><ROW ID=\"2\" NAME=\"a\"/>")},
        {"reordered and spaced", packet("\n\t<ROW  F-1.x = '2' NAME\t=\"b\"\r\n ID='3' />\n")},
        {"open and close tags", packet("<ROW ID=\"1\"></ROW><ROW ID=\"2\" >\n</ROW >")},
        {"entities", packet("<ROW ID=\"1\" NAME=\"&lt;&gt;&amp;&quot;&apos; &#269;&#x17E;&#x1F600;\"/>")},
        {"upper-case hex reference", packet("<ROW ID=\"1\" NAME=\"&#X17E;\"/>")},
        {"reference out of range", packet("<ROW ID=\"1\" NAME=\"&#x110000;&#xD800;\"/>")},
        {"quotes inside quotes", packet("<ROW ID=\"1\" NAME='say \"hi\"'/><ROW ID=\"2\" NAME=\"it's > that\"/>")},
        {"unknown entity", packet("<ROW ID=\"1\" NAME=\"R&D;\"/>")},
        {"bare ampersand", packet("<ROW ID=\"1\" NAME=\"R & D\"/>")},
        {"comment between rows", packet("<ROW ID=\"1\"/><!-- note --><ROW ID=\"2\"/>")},
        {"other element", packet("<ROW ID=\"1\"/><OTHER ID=\"9\"/><ROWS ID=\"8\"/>")},
        {"text between rows", packet("<ROW ID=\"1\"/>stray<ROW ID=\"2\"/>")},
        {"row state and unknown attribute", packet("<ROW RowState=\"4\" ID=\"1\" X=\"y\"/>")},
        {"no rows", packet("")},
        {"empty section", packet("", "").replace("<ROWDATA>", "<ROWDATA/></DATAPACKET>")},
        {"rows mentioned in a comment first", packet("<ROW ID=\"1\"/>").replace("<METADATA>", "<!-- <ROWDATA> --><METADATA>")},
        {"trailing comment", packet("<ROW ID=\"1\"/>", "</ROWDATA></DATAPACKET><!-- </ROWDATA> -->")},
        {"invalid value", packet("<ROW ID=\"1\"/>\n<ROW ID=\"x\"/>")},
        {"field twice", packet("<ROW ID=\"1\" ID=\"2\"/>")},
        {"unclosed row", packet("<ROW ID=\"1\"")},
        {"unclosed value", packet("<ROW ID=\"1/>")},
        {"lt in value", packet("<ROW ID=\"1\" NAME=\"a<b\"/>")},
        {"no space between attributes", packet("<ROW ID=\"1\"NAME=\"a\"/>")},
        {"missing close of section", packet("<ROW ID=\"1\"/>", "</DATAPACKET>")},
        {"broken head", packet("<ROW ID=\"1\"/>").replace("<FIELDS>", "<FIELDS")},
    };
    for (const auto &c : cases)
        expectSameReading(c.data, c.name);
}

TEST(XmlRowReading, FuzzRegressionsAndSeedsReadAsTheTreeReadsThem)
{
    // Both macros must be string literals, since the folder name is joined to them at compile
    // time.
    for (const char *folder : {PIGMORA_FUZZ_REGRESSIONS "/xml-packet", PIGMORA_FUZZ_SEEDS "/xml-packet"}) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files)) {
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The UTF-8 copy of the name lives until the call returns, so the pointer stays valid
            // throughout it.
            expectSameReading(file.readAll(), info.fileName().toUtf8().constData());
        }
    }
}

} // namespace

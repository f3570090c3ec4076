/*
 * Checks that DocumentPath::stored cuts the documents folder off the front of a chosen path,
 * returns other paths unchanged and throws AppError for a path that leaves the folder through
 * "..".
 */
#include "masterdata/DocumentPath.h"
#include "core/error/AppError.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentPathTest, AFileInsideTheDocumentsFolderIsKeptRelative)
{
    const QString docs = QStringLiteral("C:\\Pigmora\\docs");
    const struct
    {
        const char *chosen, *stored;
    } cases[] = {
        {"C:\\Pigmora\\docs\\logos\\logo1.pdf", "logos\\logo1.pdf"},
        {"C:/Pigmora/docs/logos/logo1.pdf", "logos/logo1.pdf"},           // either separator
        {"D:\\drugje\\logo1.pdf", "D:\\drugje\\logo1.pdf"},               // another drive: full path
        {"C:\\PIGMORA\\DOCS\\logo1.pdf", "C:\\PIGMORA\\DOCS\\logo1.pdf"}, // other letter case: not shortened
        {"D:\\arhiv\\C:\\Pigmora\\docs\\x.pdf", "D:\\arhiv\\C:\\Pigmora\\docs\\x.pdf"}, // only at the start
        {"C:\\Pigmora\\docsx\\a.pdf", "C:\\Pigmora\\docsx\\a.pdf"}, // a folder that only begins alike
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocumentPath::stored(docs, QString::fromUtf8(c.chosen)), QString::fromUtf8(c.stored)) << c.chosen;
}

TEST(DocumentPathTest, APathThatClimbsOutIsRefused)
{
    // The first path resolves to C:\Pigmora\va_data.def and the second to C:/x.pdf: both begin
    // with the folder's text, yet end outside it.
    for (const char *chosen : {"C:\\Pigmora\\docs\\..\\va_data.def", "C:/Pigmora/docs/../../x.pdf"})
        EXPECT_THROW(DocumentPath::stored(QStringLiteral("C:\\Pigmora\\docs"), QString::fromUtf8(chosen)), AppError)
            << chosen;
    // Two dots inside a name are not a step up, so a..b.pdf is kept and shortened.
    EXPECT_EQ(DocumentPath::stored(QStringLiteral("/opt/p/docs"), QStringLiteral("/opt/p/docs/a..b.pdf")),
              QStringLiteral("a..b.pdf"));
}

} // namespace

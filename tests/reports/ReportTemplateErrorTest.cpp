/*
 * Feeds one faulty template after another to Report and checks the ReportError that comes back:
 * its line, its problem text and the file name in its message. The cases stand in a table, and a
 * single loop writes each template, loads it, supplies one table and tries to print. An error may
 * come from any of these steps, but it must come before a PDF exists. All rounds share the same
 * file names, so each one cleans up its template.
 */
#include "PdfText.h"
#include "TemplateFiles.h"

#include "reports/Report.h"
#include "reports/ReportError.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The only table the templates can use, with the single field MIX; it is supplied as "Delovna", so
// any other table or field name is unknown.
DatasetContent mixTable()
{
    DatasetContent table;
    table.fields = {DatasetField::make(QStringLiteral("MIX"), FieldType::String, 10)};
    table.appendRow({QStringLiteral("MX-1")});
    return table;
}

// One row of the table: a template and the error it must cause.
struct BadTemplate
{
    const char *what;
    const char *content; // nullptr: no file at all
    // Counted from 1 in the whole file, including the two lines of HEAD; 0 means that the error
    // belongs to no line.
    int line;
    // A fragment that must occur in the problem text, not the whole of it.
    const char *problem;
};

// The first two lines of every template below; its body starts on line 3.
#define HEAD "<?xml version=\"1.0\"?>\n<report version=\"1\">\n"

const BadTemplate badTemplates[] = {
    {"missing file", nullptr, 0, "cannot open the template"},
    {"not XML", HEAD "<band type=\"PageHeader\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\">a</band>\n</report>", 4,
     "expected a well-formed XML template"},
    {"other root", "<?xml version=\"1.0\"?>\n<html/>\n", 2, "expected the root element <report>, found <html>"},
    {"unknown band type", HEAD "<band type=\"Detail\" height=\"5\"/>\n</report>", 3, "expected a band type"},
    {"unknown element", HEAD "<band type=\"Summary\" height=\"5\">\n<circle/>\n</band>\n</report>", 4,
     "expected <text>, <memo>, <line>, <frame> or <picture>, found <circle>"},
    {"unknown attribute", HEAD "<band type=\"Summary\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\" colour=\"red\">a</text>\n</band>\n</report>",
     4, "found \"colour\""},
    {"unknown alignment", HEAD "<band type=\"Summary\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\" align=\"middle\">a</text>\n</band>\n</report>",
     4, "expected align \"left\", \"center\", \"right\", found \"middle\""},
    {"band without height", HEAD "<band type=\"Summary\"/>\n</report>", 3, "expected the attribute \"height\" on <band>"},
    {"length not a number", HEAD "<band type=\"Summary\" height=\"five\"/>\n</report>", 3, "found \"five\""},
    {"unclosed reference", HEAD "<band type=\"Summary\" height=\"5\">\n\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\">a [varX</text>\n</band>\n</report>",
     5, "expected \"]\""},
    {"reference not a name", HEAD "<band type=\"Summary\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\">[1 + 2]</text>\n</band>\n</report>",
     4, "expected a variable name or Table.\"FIELD\""},
    {"group footer alone", HEAD "<band type=\"MasterData\" data=\"Delovna\" height=\"5\"/>\n<band type=\"GroupFooter\" height=\"5\"/>\n</report>", 4,
     "expected a GroupFooter only after"},
    {"group header without data", HEAD "<band type=\"GroupHeader\" condition=\"x\" height=\"5\"/>\n<band type=\"Summary\" height=\"5\"/>\n</report>", 4,
     "expected a MasterData band after the GroupHeader"},
    {"master data without table", HEAD "<band type=\"MasterData\" height=\"5\"/>\n</report>", 3, "expected the attribute \"data\""},
    {"missing picture", HEAD "<band type=\"Summary\" height=\"5\">\n<picture x=\"0\" y=\"0\" width=\"9\" height=\"5\" file=\"none.png\"/>\n</band>\n</report>",
     4, "expected a readable picture \"none.png\""},
    {"name used twice", HEAD "<band type=\"Summary\" name=\"a\" height=\"5\">\n<text name=\"A\" x=\"0\" y=\"0\" width=\"9\" height=\"5\"/>\n</band>\n</report>",
     4, "expected a unique name"},
    {"unknown table", HEAD "<band type=\"MasterData\" data=\"Nope\" height=\"5\"/>\n</report>", 3, "expected a table the program provides, found \"Nope\""},
    {"unknown field", HEAD "<band type=\"MasterData\" data=\"Delovna\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\">[Delovna.\"NOPE\"]</text>\n</band>\n</report>",
     4, "expected a field of table \"Delovna\", found \"NOPE\""},
    {"unknown variable", HEAD "<band type=\"Summary\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\">[varNope]</text>\n</band>\n</report>",
     4, "expected a variable the program sets, found \"varNope\""},
};

TEST(ReportTemplateErrorTest, EachMistakeNamesFileLineAndWhatWasExpectedAndPrintsNothing)
{
    QTemporaryDir folder;
    for (const BadTemplate &bad : badTemplates) {
        SCOPED_TRACE(bad.what);
        const QString name = QStringLiteral("bad.fr3");
        // Without content only the path is made, so opening the template has to fail.
        const QString path = bad.content ? writeFile(QDir(folder.path()), name, bad.content) : QDir(folder.path()).filePath(name);
        const QString pdf = QDir(folder.path()).filePath(QStringLiteral("bad.pdf"));
        // Loading can find mistakes in the template itself, but an unknown table, field or
        // variable can only show once the data is supplied, so all the steps belong inside the
        // try.
        try {
            Report report = Report::fromFile(path);
            report.data().setTable(QStringLiteral("Delovna"), mixTable());
            report.writePdf(pdf);
            // Reached only when a faulty template printed without complaint.
            ADD_FAILURE() << "no error";
        } catch (const ReportError &e) {
            EXPECT_EQ(e.line(), bad.line);
            EXPECT_TRUE(e.problem().contains(QString::fromUtf8(bad.problem))) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(name)) << e.what();
            // An error without a line has no "line N:" to look for.
            if (bad.line > 0)
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("line %1:").arg(bad.line))) << e.what();
        }
        // Even an error found as late as writePdf() must leave no file behind.
        EXPECT_FALSE(QFileInfo::exists(pdf));
        // The next round uses the same name; a template left here would stand in for one that
        // should be missing. Removing a file that was never written does no harm.
        QFile::remove(path);
    }
}

} // namespace

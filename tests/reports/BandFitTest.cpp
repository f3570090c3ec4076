/*
 * Checks how a report treats bands that do or do not fit on a small label. Each test builds a
 * template from band(), loads it through the fixture with numbered MX- rows as the data set
 * Delovna, and prints it to a PDF in a temporary folder. Templates with a band that is too tall
 * must throw ReportError and leave no PDF; for the others the text of the PDF shows the pages and
 * rows printed.
 */
#include "PdfText.h"
#include "TemplateFiles.h"

#include "core/context/AppContext.h"
#include "reports/Report.h"
#include "reports/ReportError.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A label of 30 mm between its margins; each case gives the bands, one to a line from line 4 on.
QByteArray labelTemplate(const QByteArray &bands)
{
    return "<?xml version=\"1.0\"?>\n<report version=\"1\">\n<page width=\"100\" height=\"40\" margin=\"5\"/>\n" + bands
        + "</report>\n";
}

// Ends each band with a line break, so that bands and template lines stay in step. An empty name
// leaves the attribute out; MasterData prints a field of Delovna, other bands print their own
// type.
QByteArray band(const char *type, const char *name, double height, const char *extra = "")
{
    QByteArray text = QByteArray("<band type=\"") + type + "\"";
    if (*name)
        text += QByteArray(" name=\"") + name + "\"";
    text += " height=\"" + QByteArray::number(height) + "\"" + extra;
    if (QByteArray(type) == "MasterData")
        text += " data=\"Delovna\"><text x=\"0\" y=\"0\" width=\"80\" height=\"4\">[Delovna.\"MIX\"]</text></band>\n";
    else
        text += QByteArray("><text x=\"0\" y=\"0\" width=\"80\" height=\"4\">") + type + "</text></band>\n";
    return text;
}

DatasetContent lines(int count)
{
    DatasetContent table;
    table.fields = {DatasetField::make(QStringLiteral("MIX"), FieldType::String, 10)};
    for (int i = 1; i <= count; ++i)
        table.appendRow({QStringLiteral("MX-%1").arg(i)});
    return table;
}

class BandFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The decimal comma set here is what the expected messages contain, as in "6,0 mm".
        AppContext::instance().formats =
            FormatSettings(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));
    }

    Report load(const QByteArray &bands, int rows = 5)
    {
        // Each call writes the same file name again, so a later case replaces the template of the
        // one before.
        Report report =
            Report::fromFile(writeFile(QDir(folder.path()), QStringLiteral("etiketa.fr3"), labelTemplate(bands)));
        report.data().setTable(QStringLiteral("Delovna"), lines(rows));
        return report;
    }

    QString pdf() const { return QDir(folder.path()).filePath(QStringLiteral("etiketa.pdf")); }

    QTemporaryDir folder;
};

// What the can label once did: its header and lines taller than the label, every line on a page of
// its own and below the paper. Now the template is refused, in words, before anything prints.
TEST_F(BandFitTest, ABandTallerThanItsPagesRoomRefusesTheTemplateByName)
{
    struct Case
    {
        const char *what;
        QByteArray bands;
        int line;
        const char *problem;
    };
    // Room is 30 mm less the page's headers and footers. First case: 30 - 20 - 5 leaves 5 for a
    // band of 6. Second: 30 - 12 leaves 18 for a header of 20. Third: 30 - 20 leaves 10 for a
    // title of 12. Fourth: 30 - 10 leaves 20 for a summary of 25.
    const Case cases[] = {
        {"lines below a tall header",
         band("PageHeader", "bdHead", 20) + band("ColumnHeader", "bdCols", 5) + band("MasterData", "bdRows", 6), 6,
         "trak \"bdRows\" je visok 6,0 mm, na strani pa mu ostane le 5,0 mm (stran brez robov meri 30,0 mm, glave in noge strani zasedejo 25,0 mm)"},
        {"header and footer fill the page",
         band("PageHeader", "bdHead", 20) + band("MasterData", "bdRows", 4) + band("PageFooter", "bdFoot", 12), 4,
         "trak \"bdHead\" je visok 20,0 mm, na strani pa mu ostane le 18,0 mm"},
        {"title too tall for the first page",
         band("ReportTitle", "bdTitle", 12) + band("PageHeader", "bdHead", 20) + band("MasterData", "bdRows", 4), 4,
         "trak \"bdTitle\" je visok 12,0 mm, na strani pa mu ostane le 10,0 mm"},
        {"summary without a name", band("PageHeader", "bdHead", 10) + band("Summary", "", 25), 5,
         "trak brez imena je visok 25,0 mm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes any PDF of an earlier case, so the check at the end speaks for this case alone.
        QFile::remove(pdf());
        try {
            load(c.bands).writePdf(pdf());
            ADD_FAILURE() << "printed";
        } catch (const ReportError &e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_TRUE(e.problem().contains(QString::fromUtf8(c.problem))) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("etiketa.fr3, line"))) << e.what();
        }
        EXPECT_FALSE(QFileInfo::exists(pdf()));
    }
}

TEST_F(BandFitTest, BandsThatFitPrintEveryRowOnAsFewPagesAsTheyNeed)
{
    struct Case
    {
        const char *what;
        QByteArray bands;
        int rows;
        int pages;
    };
    const QByteArray tooTallLines =
        band("PageHeader", "bdHead", 20) + band("ColumnHeader", "bdCols", 5) + band("MasterData", "bdRows", 6);
    // First case: 10 mm hold two rows of 5, so four rows take two pages. Second: page one has room
    // for two rows below the title, page two for four. Third: one row leaves 15 mm, too little for
    // a summary of 20. Fourth: the rows would not fit, but their band is hidden.
    const Case cases[] = {
        {"rows fill the room exactly", band("PageHeader", "bdHead", 20) + band("MasterData", "bdRows", 5), 4, 2},
        {"a title leaves less room on the first page only",
         band("ReportTitle", "bdTitle", 10) + band("PageHeader", "bdHead", 10) + band("MasterData", "bdRows", 5), 6, 2},
        {"a summary as tall as the room goes to a page of its own",
         band("PageHeader", "bdHead", 10) + band("MasterData", "bdRows", 5) + band("Summary", "bdSum", 20), 1, 2},
        {"a hidden band does not count", tooTallLines, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Report report = load(c.bands, c.rows);
        const bool hidesRows = c.bands == tooTallLines;
        if (hidesRows)
            report.layout().setBandVisible(QStringLiteral("bdRows"), false);
        report.writePdf(pdf());
        const QString text = pdfText(pdf());
        // Relies on pdfText giving one form feed for each page.
        EXPECT_EQ(text.count(QLatin1Char('\f')), c.pages) << text.toStdString();
        // No case has more than six rows; from ten on, a search for MX-1 would also match MX-10.
        for (int i = 1; i <= c.rows; ++i)
            EXPECT_EQ(text.contains(QStringLiteral("MX-%1").arg(i)), !hidesRows) << i;
    }
}

TEST_F(BandFitTest, AMemoLongerThanAPageIsCutAtThePagesEnd)
{
    QByteArray bands = band("PageHeader", "bdHead", 10)
        + "<band type=\"Summary\" name=\"bdNote\" height=\"5\" stretch=\"true\">"
          "<memo x=\"0\" y=\"0\" width=\"80\" height=\"5\">[varNote]</memo></band>\n";
    Report report = load(bands, 1);
    QStringList words;
    // Far more words than the 20 mm below the header can hold, so the memo has to be cut.
    for (int i = 0; i < 400; ++i)
        words << QStringLiteral("beseda%1").arg(i);
    report.data().setVariable(QStringLiteral("varNote"), words.join(QLatin1Char(' ')));
    report.writePdf(pdf());
    const QString text = pdfText(pdf());
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << text.toStdString();
    // Only the start is checked; no other word contains "beseda0", since the numbers have no
    // leading zeros.
    EXPECT_TRUE(text.contains(QStringLiteral("beseda0")));
}

} // namespace

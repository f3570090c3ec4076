/*
 * Renders one grouped template with different data and checks the text of the resulting PDF. The
 * fixture writes the template and sets the program's number and date formats; each test then loads
 * a Report, gives it the table and the title variable, may change its layout, and prints it
 * through render(). Tables and variables must be set before render(), because that is where the
 * references in the template are filled in. The tests cover band order, values that look like
 * references, and page breaks.
 */
#include "PdfText.h"
#include "TemplateFiles.h"

#include "core/context/AppContext.h"
#include "reports/Report.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Movements grouped by day, with a band the program hides, literal values, formats and page numbers.
const char *const GroupedTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1">
  <page size="A5" margin="10"/>
  <band type="ReportTitle" name="bdTitle" height="8"><text x="0" y="0" width="120" height="6">Title [varTitle]</text></band>
  <band type="PageHeader" name="bdHead" height="6"><text x="0" y="0" width="120" height="6">Head [[literal]</text></band>
  <band type="ColumnHeader" name="bdCols" height="6"><text x="0" y="0" width="120" height="6">COLUMNS</text></band>
  <band type="GroupHeader" name="bdDay" condition='[Promet."DATUM"]' height="6">
    <text x="0" y="0" width="120" height="6" date-format="dd.mm.yyyy">Day [Promet."DATUM"]</text>
  </band>
  <band type="MasterData" name="bdRows" data="Promet" height="6">
    <text x="0" y="0" width="60" height="6">Row [Promet."IME"]</text>
    <text x="60" y="0" width="60" height="6" number-format="#,##0.00" align="right">[Promet."KOLICINA"]</text>
  </band>
  <band type="GroupFooter" name="bdDayEnd" height="6">
    <text x="0" y="0" width="120" height="6">End of [Promet."IME"]</text>
  </band>
  <band type="Summary" name="bdHidden" height="6"><text x="0" y="0" width="120" height="6">HIDDEN SUMMARY</text></band>
  <band type="PageFooter" name="bdFoot" height="6"><text x="0" y="0" width="120" height="6">Page [Page] of [TotalPages]</text></band>
</report>
)";

// Builds the table that the template knows as "Promet"; the field names must match its references.
DatasetContent movements(int count)
{
    DatasetContent table;
    table.fields = {DatasetField::make(QStringLiteral("DATUM"), FieldType::Date),
                    DatasetField::make(QStringLiteral("IME"), FieldType::String, 40),
                    DatasetField::make(QStringLiteral("KOLICINA"), FieldType::Float)};
    // Integer division puts two rows on one day: with three rows, R0 and R1 fall on 5 March and R2
    // on 6 March. Quantities are multiples of 1234.5, so R1 has 2469 and R2 has 3703.5.
    for (int i = 0; i < count; ++i)
        table.appendRow({QDate(2024, 3, 5 + i / 2), QStringLiteral("R%1").arg(i), 1234.5 * (i + 1)});
    return table;
}

class ReportEngineTest : public ::testing::Test
{
protected:
    // The formats live in the application-wide context, so they are set again for each test. They
    // decide the separators: the template's "#,##0.00" prints 1234.5 as "1.234,50" here.
    void SetUp() override
    {
        AppContext::instance().formats = FormatSettings(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));
        path = writeFile(QDir(folder.path()), QStringLiteral("grouped.fr3"), GroupedTemplate);
    }

    // Each call overwrites the same out.pdf.
    QString render(Report &report)
    {
        const QString pdf = QDir(folder.path()).filePath(QStringLiteral("out.pdf"));
        report.writePdf(pdf);
        return pdfText(pdf);
    }

    QTemporaryDir folder;
    QString path;
};

TEST_F(ReportEngineTest, GroupsFormatsAndHiddenBandsInOrder)
{
    Report report = Report::fromFile(path);
    report.data().setTable(QStringLiteral("Promet"), movements(3));
    report.data().setVariable(QStringLiteral("varTitle"), QStringLiteral("Č Š Ž"));
    // Band names match without regard to case, and an unknown name is answered with false.
    EXPECT_TRUE(report.layout().setBandVisible(QStringLiteral("BDHIDDEN"), false));
    EXPECT_FALSE(report.layout().setBandVisible(QStringLiteral("bdNone"), false));
    const QString text = render(report);

    // "[[" in the template prints as one "[". A group footer takes its fields from the last row of
    // its own group, hence "End of R1" before the next day's header.
    const QStringList expectedOrder = {"Title Č Š Ž", "Head [literal]", "COLUMNS", "Day 05.03.2024", "Row R0", "1.234,50",
                                       "Row R1",      "2.469,00",       "End of R1", "Day 06.03.2024", "Row R2",
                                       "3.703,50",    "End of R2",      "Page 1 of 1"};
    // The search goes on behind the previous hit, so a text in the wrong place counts as missing.
    // After a miss the position stays, and the remaining texts are still checked.
    qsizetype at = 0;
    for (const QString &expected : expectedOrder) {
        const qsizetype found = text.indexOf(expected, at);
        EXPECT_GE(found, 0) << expected.toStdString() << " after position " << at << "\n" << text.toStdString();
        if (found >= 0)
            at = found + expected.size();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("HIDDEN SUMMARY")));
    EXPECT_EQ(text.count(QStringLiteral("Day ")), 2);
}

TEST_F(ReportEngineTest, ValuesPrintAsTheyStandAndAreNeverReadAgain)
{
    // Holds a reference to the variable it is stored in, a field, a page number and the doubled
    // bracket. A second pass over the value would change at least one of them.
    const QString hostile = QStringLiteral("[varTitle] [Promet.\"IME\"] [Page] [[ O'Hara");
    Report report = Report::fromFile(path);
    DatasetContent rows = movements(1);
    // Column 1 is IME, the field printed in the data band.
    rows.setValue(0, 1, hostile);
    report.data().setTable(QStringLiteral("Promet"), rows);
    report.data().setVariable(QStringLiteral("varTitle"), hostile);
    // The name belongs to a band, not a text, and the report must still print afterwards.
    report.layout().setText(QStringLiteral("bdHidden"), QStringLiteral("not an object"));
    const QString text = render(report);
    EXPECT_TRUE(text.contains(QStringLiteral("Title ") + hostile)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Row ") + hostile)) << text.toStdString();
}

TEST_F(ReportEngineTest, LongTableRepeatsHeadersAndNumbersEveryPage)
{
    Report report = Report::fromFile(path);
    report.data().setTable(QStringLiteral("Promet"), movements(120));
    // The title must be set even though its value does not matter here, since a variable the
    // program has not set is an error.
    report.data().setVariable(QStringLiteral("varTitle"), QString());
    // Every page ends with a form feed, which would leave an empty piece after the last one.
    const QStringList pages = render(report).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 4);
    int rows = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].count(QStringLiteral("COLUMNS")), 1);
        // The title belongs to the report and appears on the first page only, unlike the column
        // header, which each page repeats.
        EXPECT_EQ(pages[i].count(QStringLiteral("Title")), i == 0 ? 1 : 0);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()))) << pages[i].toStdString();
        // The pattern needs a digit after "Row R". Added up over the pages, the count shows a row
        // lost or doubled at a page break.
        rows += int(pages[i].count(QRegularExpression(QStringLiteral(R"(Row R\d+)"))));
    }
    EXPECT_EQ(rows, 120);
}

} // namespace

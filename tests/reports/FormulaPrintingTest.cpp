/*
 * Checks formula printing from input to finished PDF: FormulaPrinting turns a template name and a
 * FormulaSheetInput into a Report, which is written to a PDF and read back as text. The fixture's
 * print() covers that path for tests that look at the output; the others call prepare() themselves
 * and look at the Report's layout, its pages or the messages shown. An empty name selects the
 * sheet, LabelFile the label with lines and LabelName the label without them. The templates come
 * from the folder in PIGMORA_DEMO_DIR, so the expected texts depend on its files as well as on the
 * demo formula.
 */
#include "CrowdedTexts.h"
#include "DemoFormula.h"
#include "PdfText.h"

#include "support/RecordingMessages.h"
#include "core/context/AppContext.h"
#include "reports/FormulaPrinting.h"
#include "reports/PrintMenuBuilder.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The installation's own templates filled with the demo formula, printed to PDF and read back.
class FormulaPrintingTest : public ::testing::Test
{
protected:
    // The formats belong to the process-wide AppContext, so they are set before each test.
    // Expected texts such as "412,46" and "05.03.2024 08:30" rely on this comma and these
    // patterns, not on the machine's locale.
    void SetUp() override
    {
        AppContext::instance().formats = FormatSettings(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));
        const QDir demo(qEnvironmentVariable("PIGMORA_DEMO_DIR"));
        installDir = demo.path();
        reportDir = demo.filePath(QStringLiteral("Izpisi"));
        // PIGMORA_REPORT_OUTPUT keeps the PDFs (the documentation's pictures are made from them).
        outputDir = qEnvironmentVariableIsEmpty("PIGMORA_REPORT_OUTPUT") ? temp.path() : qEnvironmentVariable("PIGMORA_REPORT_OUTPUT");
    }

    // Returns the path of the written PDF, or an empty string when prepare() refuses. It uses
    // EXPECT because gtest's ASSERT macros cannot be used in a function with a result; the refusal
    // is reported with the recorded messages and the caller goes on.
    QString print(const QString &name, const FormulaSheetInput &input, const QString &pdfName)
    {
        FormulaPrinting printing(installDir, reportDir, QStringLiteral("windows-1250"));
        std::optional<Report> report = printing.prepare(name, input);
        EXPECT_TRUE(report.has_value()) << messages.shown.join(QLatin1Char('\n')).toStdString();
        if (!report)
            return {};
        const QString path = QDir(outputDir).filePath(pdfName);
        report->writePdf(path);
        return path;
    }

    RecordingMessages messages;
    // Removed together with the fixture, so a PDF written here lasts for one test.
    QTemporaryDir temp;
    QString installDir;
    QString reportDir;
    QString outputDir;
};

TEST_F(FormulaPrintingTest, SheetShowsTheHeaderEveryLineAndTheGroups)
{
    const FormulaSheetInput input = DemoFormula::input();
    const QString text = pdfText(print(QString(), input, QStringLiteral("formula-sheet.pdf")));
    for (const char *expected : {"Škoda 9P9P", "Zelena O'Hara", "Temnejša", "Bazni premaž", "Češka", "Č-4", "1,000 l",
                                 "4711", "05.03.2024 08:30", "VOC: 412,46 g/L", "Cena 41,90", "Stranka želi mat/Pred uporabo dobro premešaj.",
                                 "Za popravilo vrat", "Pigmenti", "0,226"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    const QList<QPair<bool, bool>> fonts = pdfFontsEmbeddedAndUnicode(QDir(outputDir).filePath(QStringLiteral("formula-sheet.pdf")));
    // Without this check the loop below would pass on an empty list, which is also what a failed
    // pdffonts run gives.
    EXPECT_FALSE(fonts.isEmpty());
    for (const auto &[embedded, unicode] : fonts)
        EXPECT_TRUE(embedded && unicode);
    for (const WeighingLine &line : input.lines) {
        // One decimal with a comma, as on the sheet: 120 grams is looked for as "120,0 g".
        const QString quantity = QString::number(line.KOLICINA, 'f', 1).replace('.', ',') + " g";
        // Only blanks may stand between name and quantity, so a quantity printed beside the wrong
        // mix fails. escape() keeps characters such as "." or "+" in them literal.
        const QRegularExpression row(QRegularExpression::escape(line.IME) + R"(\s+)" + QRegularExpression::escape(quantity));
        EXPECT_TRUE(row.match(text).hasMatch()) << line.IME.toStdString() << "\n" << text.toStdString();
    }
}

// "Etiketa recepta" from the print menu prints the label file with its lines: a formula longer than
// one label goes on over numbered labels, each with the header.
TEST_F(FormulaPrintingTest, SheetAndCanLabelHoldEveryLineOfTheFormula)
{
    const FormulaSheetInput input = DemoFormula::input();
    struct Case
    {
        QString name;
        int pages;
        const char *pdfName;
    };
    // The sheet takes the whole demo formula on one page, while the label needs two.
    for (const Case &c : {Case{QString(), 1, "sheet-lines.pdf"}, Case{FormulaPrinting::LabelFile, 2, "label-lines.pdf"}}) {
        SCOPED_TRACE(c.pdfName);
        // pdftotext ends each page with a form feed, so the piece after the last one is empty and
        // has to be skipped for the page count to be right.
        const QStringList pages = pdfText(print(c.name, input, QString::fromLatin1(c.pdfName))).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), c.pages);
        for (const WeighingLine &line : input.lines) {
            const QString quantity = QString::number(line.KOLICINA, 'f', 1).replace('.', ',') + " g";
            const QRegularExpression row(QRegularExpression::escape(line.IME) + R"(\s+)" + QRegularExpression::escape(quantity));
            // Exactly once over all pages joined: a line lost at a label break gives 0 and one
            // repeated on the next label gives 2.
            EXPECT_EQ(pages.join(QString()).count(row), 1) << line.IME.toStdString() << "\n" << pages.join('\f').toStdString();
        }
        for (qsizetype i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Škoda 9P9P"))) << pages[i].toStdString();
            // For the first of two pages this matches "1/2" or "1 / 2"; the \b at both ends keeps
            // it from matching inside "11/2" or "1/20".
            EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral(R"(\b%1\s*/\s*%2\b)").arg(i + 1).arg(pages.size()))))
                << pages[i].toStdString();
        }
    }
}

// Every template the print menu offers, and the label without its lines, fits its page with the
// demo formula and keeps its texts apart.
TEST_F(FormulaPrintingTest, EveryOfferedTemplateLaysOutWithTextsApart)
{
    QStringList names = {FormulaPrinting::LabelName};
    for (const PrintMenuEntry &entry : PrintMenuBuilder::entries(reportDir, [](const QString &file) { return file; }))
        if (entry.kind == PrintMenuEntry::Kind::Template)
            names << entry.fileName;
    // An empty menu would leave only the label and let the loop pass almost untested, so at least
    // four templates must come with it.
    ASSERT_GE(names.size(), 5);
    FormulaPrinting printing(installDir, reportDir, QStringLiteral("windows-1250"));
    QPrinter printer(QPrinter::HighResolution);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        std::optional<Report> report = printing.prepare(name, DemoFormula::input());
        ASSERT_TRUE(report.has_value()) << messages.shown.join('\n').toStdString();
        // One printer serves every template, so it takes on this template's page before pages()
        // lays the report out; otherwise the previous template's page would still be set.
        printer.setPageLayout(report->layout().page().layout());
        const QStringList crowded = crowdedTexts(report->pages(printer), printer);
        EXPECT_TRUE(crowded.isEmpty()) << crowded.join('\n').toStdString();
    }
}

TEST_F(FormulaPrintingTest, LongFormulaRunsOverPagesWithTheColumnHeaderOnEach)
{
    const FormulaSheetInput input = DemoFormula::withLines(150);
    const QString path = print(QString(), input, QStringLiteral("formula-long.pdf"));
    const QStringList pages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Three pages at least, so that there is a first, a middle and a last one to check.
    ASSERT_GE(pages.size(), 3);
    int linesSeen = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("MIX:"))) << pages[i].toStdString();
        // Anchored to the end of the page: the page number must be the last text on it.
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral(R"(\b%1\s*/\s*%2\s*$)").arg(i + 1).arg(pages.size()))));
        // Generated lines are recognised by an L and four digits, such as L0150. Counted page by
        // page, they must add up to 150.
        linesSeen += int(pages[i].count(QRegularExpression(QStringLiteral(R"(\bL\d{4}\b)"))));
    }
    EXPECT_EQ(linesSeen, 150);
    EXPECT_TRUE(pages.last().contains(QStringLiteral("L0150")));
}

TEST_F(FormulaPrintingTest, LabelPrintsOnItsOwnPageWithoutTheLines)
{
    const QString path = print(FormulaPrinting::LabelName, DemoFormula::input(), QStringLiteral("formula-label.pdf"));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Zelena O'Hara"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Škoda 9P9P")));
    // Two mix names and the column header of the sheet; none of them may show on this label.
    for (const char *hidden : {"MX-100", "ŽOLTA-3", "MIX:"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;
    // pdfinfo gives the size in points, 72 to the inch: 100 mm is 100 / 25.4 * 72 = 283.46 and 36
    // mm is 102.05, so the pattern takes 283 and 102 with or without decimals.
    const QString info = pdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Pages:\s+1\n)")))) << info.toStdString();
    // 100 x 36 mm
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Page size:\s+283(\.\d+)? x 102(\.\d+)? pts)")))) << info.toStdString();
}

TEST_F(FormulaPrintingTest, UserFontSizeAppliesToEverySheetButNotToTheLabel)
{
    // A folder of its own holds the changed va_print.def and leaves the installation untouched.
    // Delovna.xml is copied because prepare() needs it there too, while the templates still come
    // from reportDir.
    QTemporaryDir install;
    QFile::copy(QDir(installDir).filePath(QStringLiteral("Delovna.xml")), QDir(install.path()).filePath(QStringLiteral("Delovna.xml")));
    QFile settings(QDir(install.path()).filePath(QStringLiteral("va_print.def")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Recepture]\r\nPrintFontSize=14\r\nPrintUserFont=1\r\n");
    // Closed before FormulaPrinting is made, so the settings are on disk by the time they are
    // read.
    settings.close();
    FormulaPrinting printing(install.path(), reportDir, QStringLiteral("windows-1250"));

    struct Case
    {
        QString name;
        double expectedSize;
    };
    for (const Case &c : {Case{QString(), 14}, Case{QStringLiteral("Zaloga.fr3"), 14}, Case{FormulaPrinting::LabelName, 7}}) {
        SCOPED_TRACE(c.name.toStdString());
        std::optional<Report> report = printing.prepare(c.name, DemoFormula::input());
        ASSERT_TRUE(report.has_value());
        // Only fldMix is looked at, so each template tested here must have an object of that name.
        // The label keeps 7 while the other two take the 14 from the settings.
        EXPECT_EQ(report->layout().object(QStringLiteral("fldMix"))->font.size, c.expectedSize);
    }
}

TEST_F(FormulaPrintingTest, NothingIsPrintedWithoutLinesOrWithoutItsFiles)
{
    FormulaSheetInput empty = DemoFormula::input();
    empty.lines.clear();
    QTemporaryDir bareInstall;
    struct Case
    {
        const char *what;
        QString installDir;
        QString name;
        FormulaSheetInput input;
        QString message;
    };
    // Each case has one thing wrong and the rest right, so its message can be tied to that one
    // cause.
    const Case cases[] = {
        {"no lines", installDir, QString(), empty, QStringLiteral("information: Ni podatkov")},
        {"no working table", bareInstall.path(), QString(), DemoFormula::input(), QStringLiteral("Delovna.xml")},
        {"no template", installDir, QStringLiteral("Manjka.fr3"), DemoFormula::input(), QStringLiteral("Manjka.fr3: cannot open the template")},
        {"outside the report folder", installDir, QStringLiteral("../va_data.def"), DemoFormula::input(),
         QStringLiteral("expected the name of a template in the report folder")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by all cases; without clearing it, the check for exactly one
        // message would fail from the second case on.
        messages.shown.clear();
        FormulaPrinting printing(c.installDir, reportDir, QStringLiteral("windows-1250"));
        EXPECT_FALSE(printing.prepare(c.name, c.input).has_value());
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].contains(c.message)) << messages.shown[0].toStdString();
    }
}

} // namespace

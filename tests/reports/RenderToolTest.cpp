/*
 * Runs the pigmora-report command as a separate process and judges it by exit code, error output
 * and the text of its PDF. The test first writes a dataset file and renders the installed stock
 * template from it, then renders a small template with a variable given on the command line. The
 * refusals at the end reuse those files. The executable and the stock template are both taken from
 * the folder named by PIGMORA_DEMO_DIR.
 */
#include "PdfText.h"
#include "TemplateFiles.h"

#include "dataset/DatasetFile.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    // Stays -1 when the tool could not start or did not finish, which differs from both the 0 of a
    // success and the 1 of a refusal.
    int exitCode = -1;
    QString errors;
};

ToolRun runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QDir(qEnvironmentVariable("PIGMORA_DEMO_DIR")).filePath(QStringLiteral("pigmora-report")), arguments);
    // The limit is 60 seconds; a run that exceeds it returns the defaults, so the caller's check
    // of the exit code fails instead of the test hanging.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// The installation's stock report through the command line, from a dataset file the program's own
// writer made, and the command's answers to wrong input.
TEST(RenderToolTest, RendersInstalledTemplateFromDatasetFilesAndRefusesBadInput)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The tool is given this folder, not a file; the file name Zaloge.xml matches the table name
    // that templates use.
    dir.mkdir(QStringLiteral("data"));
    DatasetContent stock;
    stock.fields = {DatasetField::make(QStringLiteral("IME"), FieldType::String, 10),
                    DatasetField::make(QStringLiteral("ZALOGA"), FieldType::Float),
                    DatasetField::make(QStringLiteral("MINZALOGA"), FieldType::Float),
                    DatasetField::make(QStringLiteral("CENA"), FieldType::Float),
                    DatasetField::make(QStringLiteral("MIX_SKUPINA"), FieldType::String, 50)};
    stock.appendRow({QStringLiteral("ŽOLTA-3"), 12.5, 2.0, 52.0, QStringLiteral("Pigmenti")});
    stock.appendRow({QStringLiteral("MX-100"), 1500.25, 5.0, 31.5, QStringLiteral("Osnove")});
    // In the single-byte form the letter Ž depends on the encoding, so "ŽOLTA-3" in the PDF shows
    // that it was written and read alike.
    DatasetFile::write(dir.filePath(QStringLiteral("data/Zaloge.xml")), stock, DatasetFile::Form::XmlSingleByte);

    const QString stockTemplate = QDir(qEnvironmentVariable("PIGMORA_DEMO_DIR")).filePath(QStringLiteral("Izpisi/zaloge.fr3"));
    const QString pdf = dir.filePath(QStringLiteral("zaloge.pdf"));
    const ToolRun ok = runTool({QStringLiteral("render"), stockTemplate, QStringLiteral("--data"), dir.filePath(QStringLiteral("data")),
                                QStringLiteral("--var"), QStringLiteral("varSkupaj=1512.75"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(ok.exitCode, 0) << ok.errors.toStdString();
    const QString text = pdfText(pdf);
    // The numbers are formatted, not copied: 1500.25 prints as "1,500.25". The variable arrives as
    // the text "1512.75", the sum of both stocks (12.5 + 1500.25), and prints as "1,512.75".
    for (const char *expected : {"ŽOLTA-3", "12.50", "MX-100", "1,500.25", "Pigmenti", "1,512.75"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    const QString withVariable = writeFile(dir, QStringLiteral("var.fr3"),
                                           "<?xml version=\"1.0\"?>\n<report version=\"1\">\n<band type=\"Summary\" height=\"8\">\n"
                                           "<text x=\"0\" y=\"0\" width=\"90\" height=\"8\">Kupec [varKupec]</text>\n</band>\n</report>\n");
    // Only the first "=" separates name from value, so the value keeps its own "=". The bracketed
    // name inside the value must print as it stands and not be replaced again.
    const ToolRun literal = runTool({QStringLiteral("render"), withVariable, QStringLiteral("--var"),
                                     QStringLiteral("varKupec=O'Hara [varKupec] = č"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(literal.exitCode, 0) << literal.errors.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Kupec O'Hara [varKupec] = č")));

    // The can label as it once was: header and lines taller than the label.
    const QString tooTall = writeFile(dir, QStringLiteral("tall.fr3"),
                                      "<?xml version=\"1.0\"?>\n<report version=\"1\">\n<page width=\"100\" height=\"36\" margin=\"3\"/>\n"
                                      "<band type=\"PageHeader\" name=\"bdLabelHeader\" height=\"30\"/>\n"
                                      "<band type=\"MasterData\" name=\"bdMasterData\" data=\"Zaloge\" height=\"4\"/>\n</report>\n");

    // The message is a fragment looked for in the error output, so the text around it may change.
    struct Refusal
    {
        const char *what;
        QStringList arguments;
        QString message;
    };
    const Refusal refusals[] = {
        {"variable not given", {QStringLiteral("render"), withVariable, QStringLiteral("--pdf"), pdf},
         QStringLiteral("var.fr3, line 4: expected a variable the program sets, found \"varKupec\"")},
        {"variable without a value", {QStringLiteral("render"), withVariable, QStringLiteral("--var"), QStringLiteral("varKupec"), QStringLiteral("--pdf"), pdf},
         QStringLiteral("expected --var NAME=VALUE")},
        {"no such data folder", {QStringLiteral("render"), stockTemplate, QStringLiteral("--data"), dir.filePath(QStringLiteral("none")), QStringLiteral("--pdf"), pdf},
         QStringLiteral("no such data folder")},
        {"no output", {QStringLiteral("render"), stockTemplate}, QStringLiteral("usage: pigmora-report render")},
        {"band taller than its page", {QStringLiteral("render"), tooTall, QStringLiteral("--data"), dir.filePath(QStringLiteral("data")), QStringLiteral("--pdf"), pdf},
         QStringLiteral("tall.fr3, line 5: trak \"bdMasterData\" je visok 4")},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.what);
        // The PDF of the earlier renders may still be there, so only the exit code and the message
        // are judged.
        const ToolRun run = runTool(r.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(r.message)) << run.errors.toStdString();
    }
}

} // namespace

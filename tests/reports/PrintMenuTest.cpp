/*
 * Follows a template from its folder to the printed page. PrintMenuBuilder lists the folder and
 * asks a Translator for each caption, then FormulaPrinting turns an entry's file name into a
 * Report, whose PDF is read back as text. One test builds its own folder and knows the exact
 * entries; the other uses the demo installation named by PIGMORA_DEMO_DIR. The translator's
 * section is chosen before the entries are built, because captions are looked up during that call.
 */
#include "DemoFormula.h"
#include "PdfText.h"
#include "TemplateFiles.h"

#include "support/RecordingMessages.h"
#include "core/translation/Translator.h"
#include "reports/FormulaPrinting.h"
#include "reports/PrintMenuBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text goes into the XML unescaped, so it must hold no markup characters. The variable after
// it shows that the formula's data reached the page as well.
QByteArray templateSaying(const char *text)
{
    return QByteArray("<?xml version=\"1.0\"?>\n<report version=\"1\"><page size=\"A6\"/>\n"
                      "<band type=\"PageHeader\" height=\"8\"><text x=\"0\" y=\"0\" width=\"80\" height=\"8\">")
        + text + " [varColorName]</text></band>\n</report>\n";
}

// A report folder as installations really have them: excluded names in other letter cases, a
// separator, a file without a caption, two files with one caption, upper-case extensions and files
// that are no templates.
TEST(PrintMenuTest, FolderGivesSortedEntriesThatEachPrintTheirOwnFile)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The keys differ in case from some files (Crta1.fr3 against crta1.fr3), so the lookup has to
    // ignore case. Recept.fr3 has a caption in both sections; "Formula" in the menu would mean the
    // wrong section was read.
    writeFile(dir, QStringLiteral("prevodi.def"),
              "[S]\r\nRecept.fr3=Izpis recepta\r\nEtiketa.fr3=Nalepka\r\nCrta1.fr3=-\r\nA.fr3=Isti\r\nB.fr3=Isti\r\n"
              "[E]\r\nRecept.fr3=Formula\r\n");
    for (const char *name : {"Recept.fr3", "RECEPTFULL.FR3", "label.fr3", "Zaloge.fr3", "ZALGIBANJE.fr3", "crta1.fr3",
                             "Etiketa.fr3", "LST-Private-Formulas.fr3", "Brez naslova.fr3", "Čisto.FR3", "notes.txt", "old.fr3.bak"})
        writeFile(dir, QString::fromUtf8(name), templateSaying(name));
    writeFile(dir, QStringLiteral("a.fr3"), templateSaying("Template A"));
    writeFile(dir, QStringLiteral("B.fr3"), templateSaying("Template B"));
    // A directory with a template's extension must not become an entry.
    dir.mkdir(QStringLiteral("folder.fr3"));

    Translator translator(folder.path(), folder.path(), QStringLiteral("windows-1250"));
    translator.chooseConstFile(QStringLiteral("S"));
    const QVector<PrintMenuEntry> entries =
        PrintMenuBuilder::entries(folder.path(), [&](const QString &file) { return translator.reportCaption(file); });

    using Kind = PrintMenuEntry::Kind;
    // The order follows file names without regard to case, not captions: Etiketa.fr3 comes before
    // Recept.fr3 although "Nalepka" sorts after "Izpis recepta". A file without a caption shows
    // its name, and the caption "-" makes a separator.
    const QVector<PrintMenuEntry> expected = {
        {Kind::Template, QStringLiteral("Isti"), QStringLiteral("a.fr3")},
        {Kind::Template, QStringLiteral("Isti"), QStringLiteral("B.fr3")},
        {Kind::Template, QStringLiteral("Brez naslova.fr3"), QStringLiteral("Brez naslova.fr3")},
        {Kind::Separator, QString(), QStringLiteral("crta1.fr3")},
        {Kind::Template, QStringLiteral("Nalepka"), QStringLiteral("Etiketa.fr3")},
        {Kind::Template, QStringLiteral("Izpis recepta"), QStringLiteral("Recept.fr3")},
        {Kind::Template, QStringLiteral("Čisto.FR3"), QStringLiteral("Čisto.FR3")},
    };
    // Stops here on a difference in size, since the loop indexes both lists.
    ASSERT_EQ(entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(entries[i], expected[i]) << i << ": " << entries[i].fileName.toStdString() << " / " << entries[i].caption.toStdString();

    RecordingMessages messages;
    FormulaPrinting printing(qEnvironmentVariable("PIGMORA_DEMO_DIR"), folder.path(), QStringLiteral("windows-1250"));
    // Both files carry the caption "Isti", so only the marker inside each one proves that the file
    // name chose the template.
    for (const auto &[file, marker] : {std::pair{"a.fr3", "Template A"}, std::pair{"B.fr3", "Template B"}}) {
        SCOPED_TRACE(file);
        std::optional<Report> report = printing.prepare(QLatin1String(file), DemoFormula::input());
        ASSERT_TRUE(report.has_value()) << messages.shown.join('\n').toStdString();
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        report->writePdf(pdf);
        EXPECT_TRUE(pdfText(pdf).contains(QLatin1String(marker) + QStringLiteral(" Zelena O'Hara")));
        EXPECT_EQ(printing.lastTemplate(), dir.filePath(QLatin1String(file)));
    }
}

// What the installation offers in the menu, each entry printed with the demo formula.
TEST(PrintMenuTest, EveryEntryOfTheInstallationPrints)
{
    const QDir demo(qEnvironmentVariable("PIGMORA_DEMO_DIR"));
    const QString reportDir = demo.filePath(QStringLiteral("Izpisi"));
    Translator translator(demo.path(), reportDir, QStringLiteral("windows-1250"));
    translator.chooseConstFile(QStringLiteral("S"));
    const QVector<PrintMenuEntry> entries =
        PrintMenuBuilder::entries(reportDir, [&](const QString &file) { return translator.reportCaption(file); });
    QStringList captions;
    RecordingMessages messages;
    FormulaPrinting printing(demo.path(), reportDir, QStringLiteral("windows-1250"));
    QTemporaryDir folder;
    for (const PrintMenuEntry &entry : entries) {
        // A separator has a file name too, but nothing to print.
        if (entry.kind == PrintMenuEntry::Kind::Separator)
            continue;
        SCOPED_TRACE(entry.fileName.toStdString());
        captions << entry.caption;
        std::optional<Report> report = printing.prepare(entry.fileName, DemoFormula::input());
        ASSERT_TRUE(report.has_value()) << messages.shown.join('\n').toStdString();
        const QString pdf = QDir(folder.path()).filePath(entry.fileName + QStringLiteral(".pdf"));
        report->writePdf(pdf);
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("9P9P")));
    }
    // The list is exact and in menu order, so a template added to or renamed in the demo folder
    // must be changed here too.
    EXPECT_EQ(captions, (QStringList{"Nalepka", "Izpis recepta", "Etiketa recepta", "Stanje zalog"}));
}

} // namespace

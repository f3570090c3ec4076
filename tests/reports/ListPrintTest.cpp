/*
 * Prints lists from the table editor window and checks both the output and how the window handles
 * its print commands. SetUp() writes a small table of mixes, installs the report folder and
 * company texts, and opens the table in a TTableFormDX; printed() then writes a list report to PDF
 * and gives back its lines. An empty report name prints the grid itself, a file name the template
 * of that name in the report folder. Dialogs are answered in advance or closed by a timer, as
 * nobody is there to do it. One test builds its ListReport straight from a model.
 */
#include "PdfText.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "dataset/DatasetFile.h"
#include "dataset/RecordSet.h"
#include "reports/ListPrintSetup.h"
#include "ui/editor/TTableFormDX.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The lines of a PDF's text with runs of blanks squeezed to one, so columns read as "a b c".
QStringList pdfLines(const QString &path)
{
    QStringList lines;
    // simplified() also strips the form feed that ends a page, so the piece after the last page
    // becomes empty and is dropped. The last entry is therefore the last printed line.
    for (const QString &line : pdfText(path).split(QLatin1Char('\n')))
        if (const QString simple = line.simplified(); !simple.isEmpty())
            lines << simple;
    return lines;
}

// A failed ASSERT only leaves this helper, and the calling test goes on. The file closes at the
// end of the scope, so its content is written out on return.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A list of mixes in a local file, shown in the table editor window with captions, a hidden column
// and a report folder of its own.
class ListPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Message boxes must not wait for a click here; tests give the answer with setNextAnswer()
        // and read lastText() afterwards.
        MessageBox::setUnattended(true);
        // Comes before UserSettings is made, because setPath() has no effect on QSettings objects
        // that exist already.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Izpisi")));
        reportDir = dir.filePath(QStringLiteral("Izpisi"));
        // This setup outlives the fixture, so TearDown() replaces it with an empty one. Only the
        // key "Naziv1" has a value here; other keys give an empty string, which the template test
        // uses for a company text without a value.
        ListPrintSetup::install({reportDir,
                                 [](const QString &key) { return key == QLatin1String("Naziv1") ? QStringLiteral("Lakirnica Čuk d.o.o.") : QString(); },
                                 [] { return QStringLiteral("Špela Žagar"); }});

        const QString path = dir.filePath(QStringLiteral("mixi.xml"));
        // The order matters: filterGroupA() names SKUPINA as column 2, and other tests use 1 for
        // IME and 3 for INTERNO.
        RecordSet mixes({DatasetField::make(QStringLiteral("ARTIKEL"), FieldType::Integer),
                         DatasetField::make(QStringLiteral("IME"), FieldType::String, 40),
                         DatasetField::make(QStringLiteral("SKUPINA"), FieldType::String, 10),
                         DatasetField::make(QStringLiteral("INTERNO"), FieldType::String, 20)});
        // The row of group B stands between two of group A, so the filter has to drop one from the
        // middle. The square brackets in the first name are also the marks around a field in a
        // template, and each INTERNO value starts with "skrito", so one search finds any of them.
        const std::tuple<int, const char *, const char *, const char *> rows[] = {
            {101, "Bela [osnova]", "A", "skrito-1"}, {102, "Črna", "B", "skrito-2"}, {103, "Rdeča", "A", "skrito-3"}};
        for (const auto &[key, name, group, hidden] : rows) {
            mixes.append();
            mixes.setValue(QStringLiteral("ARTIKEL"), key);
            mixes.setValue(QStringLiteral("IME"), QString::fromUtf8(name));
            mixes.setValue(QStringLiteral("SKUPINA"), QString::fromLatin1(group));
            mixes.setValue(QStringLiteral("INTERNO"), QString::fromLatin1(hidden));
            mixes.post();
        }
        mixes.mergeChangeLog();
        DatasetFile::write(path, mixes.content(), DatasetFile::Form::XmlUtf8);

        settings = std::make_unique<UserSettings>();
        form = std::make_unique<TTableFormDX>(QStringLiteral("frmMixi"), TableSource::localFile(path), *settings);
        form->setWindowTitle(QStringLiteral("Mixi"));
        form->OpenDataset();
        // Captions and hiding go by field name, so they follow OpenDataset(), which brings the
        // fields in.
        form->setCaption(QStringLiteral("ARTIKEL"), QStringLiteral("Številka"));
        form->setCaption(QStringLiteral("IME"), QStringLiteral("Naziv mixa"));
        form->setCaption(QStringLiteral("SKUPINA"), QStringLiteral("Skupina"));
        form->setColumnHidden(QStringLiteral("INTERNO"), true);
        form->show();
    }

    void TearDown() override { ListPrintSetup::install({}); }

    // Keeps only the rows of group "A", as "Filter po izbranem" on that column does.
    void filterGroupA() { ASSERT_TRUE(form->editor().filterBySelection(2, QStringLiteral("A"))); }

    // Each call writes to the same file, so the lines are read back before the next print replaces
    // it.
    QStringList printed(const QString &reportName)
    {
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        form->listReport(reportName).writePdf(pdf);
        return pdfLines(pdf);
    }

    QTemporaryDir dir;
    QString reportDir;
    // Declared ahead of form and so destroyed after it, as the form is constructed with these
    // settings.
    std::unique_ptr<UserSettings> settings;
    std::unique_ptr<TTableFormDX> form;
};

TEST_F(ListPrintTest, GridPrintoutShowsTheVisibleColumnsInScreenOrderWithCaptionsAndOnlyTheFilteredRows)
{
    filterGroupA();
    // The user dragged the name in front of the number.
    QHeaderView *header = form->grid()->view()->horizontalHeader();
    // moveSection() takes positions on screen, so logical column 1, the name, is first turned into
    // its visual index. The logical numbers stay as they are; only the order shown becomes name,
    // number, group.
    header->moveSection(header->visualIndex(1), 0);

    const QStringList lines = printed({});
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Mixi"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Naziv mixa Številka Skupina"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Bela [osnova] 101 A"))) << "a \"[\" in a value prints as it stands";
    EXPECT_TRUE(lines.contains(QStringLiteral("Rdeča 103 A")));
    EXPECT_FALSE(text.contains(QStringLiteral("Črna"))) << "filtered out";
    // Captions must have replaced the field names, and the hidden column may show neither its name
    // nor its values.
    for (const char *hidden : {"ARTIKEL", "IME", "INTERNO", "skrito"})
        EXPECT_FALSE(text.contains(QLatin1String(hidden))) << hidden;
    // Blanks are taken out first, so "1 / 1" and "1/1" both pass.
    EXPECT_EQ(QString(lines.last()).remove(QLatin1Char(' ')), QStringLiteral("1/1")) << "the page number";
}

TEST_F(ListPrintTest, WideListTurnsToLandscapeAndIsNarrowedToThePage)
{
    // Twelve columns of 150 ask for a width of 1800 together, so the report has to turn the page
    // and narrow the columns as well.
    QStandardItemModel model(1, 12);
    QVector<ListReport::Column> columns;
    for (int column = 0; column < 12; ++column) {
        model.setHeaderData(column, Qt::Horizontal, QStringLiteral("C%1").arg(column));
        model.setItem(0, column, new QStandardItem(QString::number(column)));
        columns.append({column, 150});
    }
    const Report report = ListReport::ofGrid(QStringLiteral("frmWide"), QStringLiteral("Wide"), model, columns);
    EXPECT_EQ(report.layout().page().orientation, QPageLayout::Landscape);
    double right = 0;
    // Finds the rightmost edge of all objects: a text is measured by its rectangle, anything else
    // by the x2 end of its stroke.
    for (const ReportBand &band : report.layout().bands())
        for (const ReportObject &object : band.objects)
            right = std::max(right, object.isText() ? object.rect.right() : object.stroke.x2());
    // The hundredth allows for rounding in the scaled widths.
    EXPECT_LE(right, report.layout().page().printableSize().width() + 0.01);
}

TEST_F(ListPrintTest, NamedTemplateGetsTheShownRecordsAndTheCompanyTexts)
{
    // Company texts are matched by object name: cNaziv1 takes the value of the key Naziv1 and
    // cReferent the name from the third entry of the setup. cTelefon has no value, so the text it
    // holds in the template must go.
    writeFile(QDir(reportDir).filePath(QStringLiteral("Seznam.fr3")), R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1">
  <band type="PageHeader" name="bdPageHeader" height="12">
    <text name="cNaziv1" x="0" y="0" width="120" height="5"></text>
    <text name="cReferent" x="0" y="5" width="120" height="5"></text>
    <text name="cTelefon" x="120" y="0" width="60" height="5">ostane?</text>
  </band>
  <band type="MasterData" name="bdMasterData" data="Mixi" height="5">
    <text x="0" y="0" width="40" height="5">[Mixi."IME"]</text>
    <text x="40" y="0" width="40" height="5">[Mixi."INTERNO"]</text>
  </band>
</report>
)");
    filterGroupA();
    // Must match the "Mixi" in the band's data attribute and in the field expressions, or the
    // template would not find the records.
    form->setReportTableName(QStringLiteral("Mixi"));
    const QStringList lines = printed(QStringLiteral("Seznam.fr3"));
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Lakirnica Čuk d.o.o."))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Špela Žagar")));
    EXPECT_FALSE(text.contains(QStringLiteral("ostane?"))) << "a company text without a value prints empty";
    EXPECT_TRUE(lines.contains(QStringLiteral("Bela [osnova] skrito-1"))) << "the template may use any field";
    EXPECT_TRUE(lines.contains(QStringLiteral("Rdeča skrito-3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Črna")));
}

TEST_F(ListPrintTest, TemplatesThatCannotPrintSayWhyAndTheWindowStays)
{
    writeFile(QDir(reportDir).filePath(QStringLiteral("Pokvarjen.fr3")), "<report version=\"1\"><band type=\"Nic\"/></report>");
    // This file exists, so the third case is refused for its path and not for a missing file.
    writeFile(dir.filePath(QStringLiteral("Zunaj.fr3")), "<report version=\"1\"/>");
    struct Case
    {
        const char *name;
        const char *message;
    };
    for (const Case &c : {Case{"Manjka.fr3", "Izpis Manjka.fr3 morate najprej izdelati !"},
                          Case{"Pokvarjen.fr3", "Pokvarjen.fr3, line 1"},
                          Case{"../Zunaj.fr3", "expected the name of a template in the report folder"}}) {
        SCOPED_TRACE(c.name);
        form->setReportName(QString::fromLatin1(c.name));
        // Set before the trigger, because the box is raised and answered inside trigger().
        MessageBox::setNextAnswer(MessageBox::Ok);
        form->action(QStringLiteral("btnPreview"))->trigger();
        // lastText() could still hold the text of an earlier case if no box appeared; the three
        // expected messages differ, so an old one does not pass.
        EXPECT_TRUE(MessageBox::lastText().contains(QString::fromLatin1(c.message))) << MessageBox::lastText().toStdString();
        EXPECT_TRUE(form->isVisible());
    }
}

// Which dialog a print command opens: the preview while "Predogled pred izpisom" is down, the print
// dialog when it is up; each is closed as soon as it shows.
TEST_F(ListPrintTest, PrintPreviewsWhileTheCheckButtonIsDownAndPrintsDirectlyWhenUp)
{
    QStringList opened;
    QTimer closer;
    // Runs in the event loop of the open dialog, since trigger() does not return until that dialog
    // is closed.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The form is a QDialog too and has to be passed over, or the timer would close the window
        // under test.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog != form.get() && dialog->isVisible()) {
                opened << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
    });
    // Started before the first trigger(), which would otherwise wait on its dialog for good.
    closer.start(50);
    form->action(QStringLiteral("tbIzpis"))->trigger();
    form->findChild<QCheckBox *>(QStringLiteral("chkPredgled"))->setChecked(false);
    form->action(QStringLiteral("tbIzpis"))->trigger();
    closer.stop();
    // One dialog for each trigger; this also has to hold before the two entries are read.
    ASSERT_EQ(opened.size(), 2) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(opened[0], QStringLiteral("QPrintPreviewDialog"));
    // Any dialog class but the preview passes here.
    EXPECT_NE(opened[1], QStringLiteral("QPrintPreviewDialog"));
}

TEST_F(ListPrintTest, PrintLayoutKeptFromTheGridIsUsedForPrintingAndTheUsersLayoutComesBack)
{
    MessageBox::setNextAnswer(MessageBox::Yes);
    form->action(QStringLiteral("prIzpisEdit"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(form->printLayoutPath()));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Spremembe so shranjene v datoteko ") + QDir::toNativeSeparators(form->printLayoutPath()));

    // Once the layout is kept, the grid is turned the other way round: the name hidden, the
    // internal column shown. The printout has to follow the kept layout and not the screen.
    form->setColumnHidden(QStringLiteral("IME"), true);
    form->setColumnHidden(QStringLiteral("INTERNO"), false);
    const QString text = printed({}).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Naziv mixa"))) << "printed as kept: " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("skrito")));
    // Printing must leave the grid as the user set it, with column 1 (IME) hidden and column 3
    // (INTERNO) shown.
    EXPECT_TRUE(form->grid()->isColumnHidden(1)) << "the user's own layout is back";
    EXPECT_FALSE(form->grid()->isColumnHidden(3));
}

} // namespace

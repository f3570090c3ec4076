/*
 * Writes a table model to spreadsheet, text and HTML files and reads them back through a Python
 * script in a separate process, so the writer isn't checked by its own code. One parameterised
 * test sends the same awkward values through the three forms, and FormCase states how their
 * results may differ. The remaining tests cover an export that is stopped or fails, and the
 * command line tool run on a stored data file.
 */
#include "core/error/AppError.h"
#include "export/TableExport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Quotes, separators, a line break, four texts that a spreadsheet could take for formulas, letters
// outside ASCII, and markup. The round trip reads rows 0 to 8, one for each of these nine; a text
// added here needs another row there.
const QStringList awkwardTexts = {
    QStringLiteral("O'Hara \"Deluxe\""), QStringLiteral("a;b,c"),    QStringLiteral("two\nlines"),
    QStringLiteral("=SUM(A1)"),          QStringLiteral("+1"),       QStringLiteral("-x"),
    QStringLiteral("@cmd"),              QStringLiteral("čšž ČŠŽ"), QStringLiteral("<b>&amp;</b>"),
};

// Captions, then one text column of awkward values and one number column.
std::unique_ptr<QStandardItemModel> awkwardModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 2);
    model->setHorizontalHeaderLabels({QStringLiteral("Ime; \"mix\""), QStringLiteral("Količina")});
    for (int row = 0; row < rows; ++row) {
        model->setItem(row, 0, new QStandardItem(awkwardTexts[row % awkwardTexts.size()]));
        auto *number = new QStandardItem;
        // Set as a double, not as text, so that an export can tell numbers from words. The values
        // run -3, -2.5, -2 and so on, reaching 0 at row 6, which covers negative, zero and
        // fractional numbers.
        number->setData(row * 0.5 - 3, Qt::EditRole);
        model->setItem(row, 1, number);
    }
    return model;
}

QJsonArray readBack(const QString &form, const QString &path)
{
    QProcess reader;
    // The system interpreter, which has the packaged spreadsheet reader.
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(PIGMORA_EXPORT_READER), form, path});
    EXPECT_TRUE(reader.waitForFinished(120000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // Output that isn't valid JSON gives an empty array, which the callers notice when they check
    // the number of rows.
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

struct FormCase
{
    // Serves as the file extension, as the form passed to the reader and as the test's name, so it
    // must keep to letters and digits.
    const char *name;
    ExportFormat format;
    bool numbersTyped;   // the reader sees numbers, not texts
    bool formulasMarked; // a formula-like text carries the text mark
};

// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const FormCase &form, std::ostream *out)
{
    *out << form.name;
}

class TableExportForms : public ::testing::TestWithParam<FormCase>
{
protected:
    QTemporaryDir dir;
};

TEST_P(TableExportForms, AwkwardValuesComeBackAsTheyWereShown)
{
    const FormCase form = GetParam();
    const int rowCount = 100000;
    const auto model = awkwardModel(rowCount);
    const QString path = dir.filePath(QStringLiteral("list.%1").arg(QLatin1String(form.name)));
    TableExport::write(*model, path, form.format);

    const QJsonArray rows = readBack(QLatin1String(form.name), path);
    // One more than the model's rows because the captions come first; model row n is therefore
    // read from rows[n + 1].
    ASSERT_EQ(rows.size(), rowCount + 1);
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("Ime; \"mix\""));
    EXPECT_EQ(rows[0].toArray()[1].toString(), QStringLiteral("Količina"));
    // The last row, 99999, is a multiple of nine and so holds the first text again; it shows that
    // the end of a long export arrived whole.
    for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 8, rowCount - 1}) {
        const QJsonArray cells = rows[row + 1].toArray();
        QString expected = awkwardTexts[row % awkwardTexts.size()];
        // In the marked form "=SUM(A1)" is expected back as "'=SUM(A1)". The number column takes
        // no mark: -3 must come back as it is displayed.
        if (form.formulasMarked && QStringLiteral("=+-@").contains(expected.front()))
            expected.prepend(QLatin1Char('\''));
        EXPECT_EQ(cells[0].toString(), expected) << form.name << " row " << row;
        if (form.numbersTyped)
            EXPECT_DOUBLE_EQ(cells[1].toDouble(), row * 0.5 - 3) << form.name << " row " << row;
        else
            EXPECT_EQ(cells[1].toString(), model->item(row, 1)->data(Qt::DisplayRole).toString()) << form.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, TableExportForms,
                         ::testing::Values(FormCase{"xlsx", ExportFormat::Xlsx, true, false},
                                           FormCase{"csv", ExportFormat::Text, false, true},
                                           FormCase{"html", ExportFormat::Html, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// An existing file may be replaced only by a complete export. The callback returns false once ten
// is reached, well within the 50 rows, so writing has begun when it stops.
TEST(TableExport, StoppedOrFailedExportLeavesTheOldFileAndNoPartialOne)
{
    QTemporaryDir dir;
    const auto model = awkwardModel(50);
    for (ExportFormat format : {ExportFormat::Xlsx, ExportFormat::Text, ExportFormat::Html}) {
        const QString path = dir.filePath(QStringLiteral("old.out"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous export");
        old.close();

        EXPECT_THROW(TableExport::write(*model, path, format, [](int done, int) { return done < 10; }), AbortError);
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("previous export"));
        // Hidden files are counted too, so a temporary file left behind under a hidden name would
        // show up beside old.out.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/list.xlsx"));
    for (ExportFormat format : {ExportFormat::Xlsx, ExportFormat::Text}) {
        try {
            TableExport::write(*model, missingFolder, format);
            ADD_FAILURE() << "an export into a missing folder succeeded";
        } catch (const AbortError &) {
            ADD_FAILURE() << "a failed export reported as stopped";
        } catch (const AppError &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("list.xlsx"))) << error.message().toStdString();
        }
    }
}

TEST(TableExportCommand, ExportsAFileWrittenByAnotherProgram)
{
    const QString fixture = QStringLiteral(PIGMORA_SHARED_FIXTURES "/datapackets/orders.cds");
    if (!QFile::exists(fixture))
        GTEST_SKIP() << "no shared fixtures";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("orders.xlsx"));
    QProcess tool;
    tool.start(QStringLiteral(PIGMORA_DATASET_TOOL), {QStringLiteral("export"), fixture, out, QStringLiteral("--to"),
                                                      QStringLiteral("xlsx")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QJsonArray rows = readBack(QStringLiteral("xlsx"), out);
    ASSERT_GT(rows.size(), 1);
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("OrderNo"));
    EXPECT_DOUBLE_EQ(rows[1].toArray()[0].toDouble(), 1003) << "keys stay numbers a spreadsheet can use";

    // The finished process object is started again with the same input, so only the unknown form
    // can account for the different exit code.
    tool.start(QStringLiteral(PIGMORA_DATASET_TOOL), {QStringLiteral("export"), fixture, out, QStringLiteral("--to"),
                                                      QStringLiteral("pdf")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0) << "an unknown form is refused";
}

} // namespace

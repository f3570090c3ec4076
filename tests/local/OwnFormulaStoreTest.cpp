/*
 * Tests saving and loading of own formulas on real files in a temporary folder. `OwnFormulaStore`
 * keeps headers and lines in memory, with a line table showing one formula at a time; `load` fills
 * it, and inserts, deletes and `save` write it back to the folder. Several tests prepare a folder
 * with the fixtures, change the store and read the files again with `savedLines`, so they judge
 * the disk and not memory. The last test covers `FolderTransaction`, which finishes or drops a
 * replacement of several files.
 */
#include "OwnDataFixtures.h"

#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "local/FolderTransaction.h"
#include "local/OwnDataFolder.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace OwnDataFixtures;

namespace {

// The folder isn't created here, so a test can see whether the store makes it.
QString lastneIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).filePath(QStringLiteral("lastne"));
}

// Number, date and active flag stay null, because `InsertRecept` has to set them itself.
QVector<QVariant> copiedHeader(const QString &colour)
{
    QVector<QVariant> header(OwnDataSchema::headerFields().size());
    header[1] = QStringLiteral("OPEL");
    header[4] = colour;
    return header;
}

// (RECEPT, MIX_REC_ID, MIX, MIX_KOLICINA) of every line in the saved line file.
std::vector<std::tuple<int, int, QString, double>> savedLines(const QString &folder)
{
    std::vector<std::tuple<int, int, QString, double>> result;
    const DatasetContent lines = OwnDataFolder(folder).read(OwnDataSchema::LineFile);
    // The formula number goes first in the tuple, ahead of the line id, so a sort groups lines by
    // formula.
    for (int row = 0; row < lines.rowCount(); ++row)
        result.emplace_back(lines.value(row, 1).toInt(), lines.value(row, 0).toInt(), lines.value(row, 2).toString(),
                            lines.value(row, 3).toDouble());
    return result;
}

TEST(OwnFormulaStoreTest, TheFirstCopyCreatesTheFolderAndBothFilesWithTheirColumns)
{
    QTemporaryDir dir;
    OwnFormulaStore store{OwnDataFolder(lastneIn(dir))};
    // Mix "A1" occurs twice and stays two lines; line ids count from 0 in the order given.
    const int recept = store.InsertRecept(copiedHeader(QStringLiteral("RED")),
                                          {{QStringLiteral("A1"), 12.5}, {QStringLiteral("B2"), 0.25}, {QStringLiteral("A1"), 3}});
    EXPECT_EQ(recept, 1);
    EXPECT_EQ(savedLines(lastneIn(dir)),
              (std::vector<std::tuple<int, int, QString, double>>{{1, 0, "A1", 12.5}, {1, 1, "B2", 0.25}, {1, 2, "A1", 3}}));

    const DatasetContent headers = OwnDataFolder(lastneIn(dir)).read(OwnDataSchema::HeaderFile);
    // The loop below indexes both lists by the same `i`, so unequal sizes must stop the test here.
    ASSERT_EQ(headers.fields.size(), OwnDataSchema::headerFields().size());
    for (int i = 0; i < headers.fields.size(); ++i) {
        const DatasetField expected = OwnDataSchema::headerFields()[i];
        EXPECT_EQ(headers.fields[i].name, expected.name);
        EXPECT_EQ(headers.fields[i].type, expected.type) << expected.name.toStdString();
        EXPECT_EQ(headers.fields[i].size, expected.size) << expected.name.toStdString();
        EXPECT_EQ(headers.fields[i].required, expected.required) << expected.name.toStdString();
    }
    ASSERT_GE(headers.rowCount(), 1);
    const QVector<QVariant> row = headers.rowValues(0);
    EXPECT_EQ(row[9].toInt(), 1) << "AKTIVNOST";
    // The stamp is set during the insert and can't be compared for equality with the time read
    // here, hence a minute's slack.
    EXPECT_LE(row[7].toDateTime().secsTo(QDateTime::currentDateTime()), 60) << "AKTUALNOST";
    EXPECT_EQ(row[4].toString(), QStringLiteral("RED"));
    EXPECT_TRUE(fileBytes(OwnDataFolder(lastneIn(dir)).filePath(OwnDataSchema::HeaderFile)).startsWith(
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
}

// Lines left behind by an interrupted save must not attach to the next formula.
TEST(OwnFormulaStoreTest, NewNumbersAreAboveEveryHeaderAndEveryLine)
{
    QTemporaryDir dir;
    writeFormulas(dir.path(), {{2, "A"}, {6, "B"}}, {{1, 2, "M1", 1}, {2, 7, "ORPHAN", 9}});
    OwnFormulaStore store{OwnDataFolder(dir.path())};
    store.load();
    EXPECT_EQ(store.nextRecept(), 8);
    const int first = store.InsertRecept(copiedHeader("NEW"), {{"M2", 4}});
    const int second = store.InsertRecept(copiedHeader("NEWER"), {{"M3", 5}});
    EXPECT_EQ(first, 8);
    EXPECT_EQ(second, 9);
    EXPECT_EQ(store.linesOf(8).size(), 1u);

    // An unsaved header counts too.
    store.headers().append();
    store.headers().setValue("RECEPT", 20);
    store.headers().setValue("AKTIVNOST", 1);
    store.headers().post();
    EXPECT_EQ(store.nextRecept(), 21);
}

TEST(OwnFormulaStoreTest, DeletingAFormulaDeletesItsLinesInTheFiles)
{
    QTemporaryDir dir;
    writeFormulas(dir.path(), {{1, "A"}, {2, "B"}}, {{1, 1, "M1", 1}, {2, 2, "M2", 2}, {3, 1, "M3", 3}});
    OwnFormulaStore store{OwnDataFolder(dir.path())};
    store.load();
    store.showLinesOf(1);
    // `deleteFormula` writes the files itself; no `save` follows, and `hasChanges` must already be
    // false below.
    store.deleteFormula(1);
    EXPECT_EQ(savedLines(dir.path()), (std::vector<std::tuple<int, int, QString, double>>{{2, 2, "M2", 2}}));
    EXPECT_EQ(OwnDataFolder(dir.path()).read(OwnDataSchema::HeaderFile).rowCount(), 1);
    EXPECT_EQ(store.shownRecept(), 1) << "the screen's formula stays";
    EXPECT_EQ(store.lines().recordCount(), 0);
    EXPECT_FALSE(store.hasChanges());
}

// The line table holds one formula at a time; what is edited there survives moving to another
// formula and reaches the file with the next save, beside the untouched lines.
TEST(OwnFormulaStoreTest, LinesEditedInTheShownFormulaAreSavedWithAllOthers)
{
    QTemporaryDir dir;
    writeFormulas(dir.path(), {{1, "A"}, {2, "B"}}, {{1, 1, "M1", 1}, {2, 2, "M2", 2}, {3, 1, "M3", 3}});
    OwnFormulaStore store{OwnDataFolder(dir.path())};
    store.load();
    store.showLinesOf(1);
    ASSERT_EQ(store.lines().recordCount(), 2);
    // Row 1 is the second line of formula 1, id 3, and column 3 its quantity, which goes from 3 to
    // 30.
    store.lines().setRowValue(1, 3, 30.0);
    store.lines().append();
    // `newLine` returns the values, with id 3 + 1 = 4; they still have to be copied into the
    // appended row and posted.
    const QVector<QVariant> line = store.newLine(store.shownRecept(), "M4", 4);
    for (int i = 0; i < line.size(); ++i)
        store.lines().setValue(i, line[i]);
    store.lines().post();
    EXPECT_EQ(line[0].toInt(), 4) << "MIX_REC_ID above every line";
    EXPECT_EQ(store.nextRecept(), 3);

    // Moving on replaces the table's rows, so the edits to formula 1 must be kept elsewhere in the
    // store; `linesOf(1)` then still finds its three lines.
    store.showLinesOf(2);
    EXPECT_EQ(store.lines().recordCount(), 1);
    EXPECT_TRUE(store.hasChanges());
    EXPECT_EQ(store.linesOf(1).size(), 3u);
    store.save();
    auto saved = savedLines(dir.path());
    // Sorted so that the comparison doesn't depend on the order in which `save` writes the lines.
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::tuple<int, int, QString, double>>{
                         {1, 1, "M1", 1}, {1, 3, "M3", 30}, {1, 4, "M4", 4}, {2, 2, "M2", 2}}));
    EXPECT_FALSE(store.hasChanges());

    // Deleting a line of the shown formula reaches the file too.
    store.showLinesOf(1);
    store.lines().setCurrentRow(0);
    store.lines().removeCurrent();
    store.save();
    EXPECT_EQ(savedLines(dir.path()).size(), 3u);
}

TEST(OwnFormulaStoreTest, AMissingOrUnreadableFileLeavesTheStoreEmpty)
{
    struct Case
    {
        const char *name;
        bool writeHeader;
        bool writeLines;
        QByteArray brokenLines;
        bool throws;
    };
    // A missing file counts as no data, even when the header file is there; the damaged one makes
    // `load` throw. All three cases must end with an empty store, so headers don't appear without
    // their lines.
    const Case cases[] = {
        {"no files", false, false, {}, false},
        {"header without lines", true, false, {}, false},
        {"damaged line file", true, false, "<?xml version=\"1.0\"?><DATAPACKET><METADATA", true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        if (c.writeHeader)
            OwnDataFolder(dir.path()).write(OwnDataSchema::HeaderFile, headers({{1, "A"}}));
        if (!c.brokenLines.isEmpty()) {
            QFile file(OwnDataFolder(dir.path()).filePath(OwnDataSchema::LineFile));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.brokenLines);
        }
        OwnFormulaStore store{OwnDataFolder(dir.path())};
        if (c.throws) {
            try {
                store.load();
                ADD_FAILURE() << c.name;
            } catch (const AppError &error) {
                EXPECT_TRUE(error.message().startsWith("Error: ")) << c.name;
            }
        } else {
            store.load();
        }
        EXPECT_TRUE(store.bLastneEmpty()) << c.name;
        EXPECT_EQ(store.headers().recordCount(), 0) << c.name;
    }
}

TEST(OwnFormulaStoreTest, FolderQueriesReadTheSavedFiles)
{
    QTemporaryDir dir;
    const OwnDataFolder folder(dir.path());
    // Without files the maximum is 0 and no field exists; neither query throws.
    EXPECT_EQ(folder.GetReceptLastneMax(1), 0);
    EXPECT_FALSE(folder.FieldExistInXML(OwnDataSchema::HeaderFile, "RECEPT"));
    writeFormulas(dir.path(), {{4, "A"}, {9, "B"}, {2, "C"}}, {{11, 4, "M", 1}, {3, 9, "M", 1}});
    folder.write(OwnDataSchema::HistoryFile, headers({{40, "H"}}));
    folder.write(OwnDataSchema::HistoryLineFile, lines({{77, 40, "M", 1}}));

    struct Case
    {
        int got;
        int expected;
    };
    // Argument 1 reads the current formulas; history answers to 0 for formula numbers and to 2 for
    // line ids. The maximum needn't be the last row: 4, 9, 2 give 9, and 11, 3 give 11.
    const Case cases[] = {{folder.GetReceptLastneMax(1), 9}, {folder.GetMixRecLastneMax(1), 11},
                          {folder.GetReceptLastneMax(0), 40}, {folder.GetMixRecLastneMax(2), 77}};
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected);
    EXPECT_TRUE(folder.FieldExistInXML(OwnDataSchema::HeaderFile, "var_ime"));
    EXPECT_FALSE(folder.FieldExistInXML(OwnDataSchema::HeaderFile, "BOSNOVNA_OPIS"));

    folder.CreateXMLReceptKomentar();
    const DatasetContent comments = folder.read(OwnDataSchema::CommentFile);
    EXPECT_EQ(comments.fields.size(), 2);
    EXPECT_EQ(comments.rowCount(), 0);
}

TEST(OwnFormulaStoreTest, TheStoreReadsColumnsInAnyOrderAndSingleByteFiles)
{
    QTemporaryDir dir;
    DatasetContent reordered = headers({{3, QStringLiteral("ČRNA")}});
    // Fields and columns are parallel lists, so both must be reversed, or the values would land
    // under the wrong names.
    std::reverse(reordered.fields.begin(), reordered.fields.end());
    std::reverse(reordered.columns.begin(), reordered.columns.end());
    DatasetFile::write(OwnDataFolder(dir.path()).filePath(OwnDataSchema::HeaderFile), reordered,
                       DatasetFile::Form::XmlSingleByte);
    // An empty line file is needed, since a missing one leaves the store empty.
    OwnDataFolder(dir.path()).write(OwnDataSchema::LineFile, lines({}));
    OwnFormulaStore store{OwnDataFolder(dir.path())};
    store.load();
    ASSERT_EQ(store.headers().recordCount(), 1);
    // Index 0 is the schema's position, although the number is the last column in the file.
    EXPECT_EQ(store.headers().value(0, 0).toInt(), 3);
    EXPECT_EQ(store.headers().value(0, 4).toString(), QStringLiteral("ČRNA"));
}

// A replacement interrupted after its point of no return is finished by the next reader; one
// interrupted before it leaves the old files and no staging behind.
TEST(OwnFormulaStoreTest, AnInterruptedReplacementIsFinishedOrForgotten)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    auto writeFile = [](const QString &path, const QByteArray &data) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    };
    writeFile(folder.filePath("a.xml"), "old a");
    writeFile(folder.filePath("b.xml"), "old b");
    // Journal written, "a" already moved, "b" still staged.
    folder.mkpath(".staging-1");
    writeFile(folder.filePath(".staging-1/b.xml"), "new b");
    writeFile(folder.filePath("a.xml"), "new a");
    // The first line names the staging folder, the rest the files to replace. "a.xml" is no longer
    // staged, so recovery must accept that and move just "b.xml".
    writeFile(folder.filePath(".replace.journal"), ".staging-1\na.xml\nb.xml");
    // The journal doesn't name this folder, so its file must be dropped and must not overwrite
    // "new a".
    folder.mkpath(".staging-2");
    writeFile(folder.filePath(".staging-2/a.xml"), "never committed");
    FolderTransaction::recover(dir.path());
    // `folderBytes` lists hidden files as well, so a journal left behind would fail this
    // comparison.
    EXPECT_EQ(folderBytes(dir.path()), (std::map<QString, QByteArray>{{"a.xml", "new a"}, {"b.xml", "new b"}}));
    EXPECT_TRUE(folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace

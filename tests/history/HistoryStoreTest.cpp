/*
 * Exercises HistoryStore on real files: a test fills a temporary folder, loads a store from it,
 * changes records or mixes, and then checks the result mainly through a second store loaded from
 * the same folder, so that the comparison covers what reached the disk and not what the first
 * store holds in memory. The record file and the mix file are tied together only by the record's
 * key, so much here is about which key a new record gets and about saves or deletions that span
 * both files. A store is loaded before it is queried or changed. The parsing of mix texts needs no
 * folder and is tested on plain strings.
 */
#include "HistoryFixtures.h"

#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "local/HistorySchema.h"
#include "local/HistoryStore.h"
#include "local/OwnDataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace HistoryFixtures;
using namespace HistorySchema;

namespace {

// The subfolder is only named here, not created, so a store built on it starts from a folder that
// does not exist yet.
QString lastneIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).filePath(QStringLiteral("lastne"));
}

// (MIX, grams) of the record's mixes as the files on disk hold them.
std::vector<std::pair<QString, double>> storedMixes(const QString &folder, int recept)
{
    HistoryStore fresh{OwnDataFolder(folder)};
    fresh.load();
    // The pairs keep the order in which mixesOf gives them. The callers compare whole vectors, so
    // a changed row order fails just as a wrong amount does.
    std::vector<std::pair<QString, double>> result;
    for (const QVector<QVariant> &mix : fresh.mixesOf(recept))
        result.emplace_back(mix[OwnDataSchema::lMix].toString(), mix[OwnDataSchema::lMixKolicina].toDouble());
    return result;
}

// Compares column definitions position by position, so two swapped columns fail even though both
// are present.
void expectColumns(const QString &path, const QVector<DatasetField> &expected)
{
    const DatasetContent content = DatasetFile::read(path);
    // A different count ends this helper before the loop could index past the shorter list. It
    // does not end the calling test, which goes on with its next statement.
    ASSERT_EQ(content.fields.size(), expected.size()) << path.toStdString();
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(content.fields[i].name, expected[i].name);
        EXPECT_EQ(content.fields[i].type, expected[i].type) << expected[i].name.toStdString();
        EXPECT_EQ(content.fields[i].size, expected[i].size) << expected[i].name.toStdString();
        EXPECT_EQ(content.fields[i].required, expected[i].required) << expected[i].name.toStdString();
    }
}

TEST(HistoryStoreTest, TheFirstRecordGetsKeyOneAndBothFilesTheirDeclaredColumns)
{
    QTemporaryDir dir;
    HistoryStore store{OwnDataFolder(lastneIn(dir))};
    store.load();
    // A folder that is not there yet loads without an exception and counts as a history without
    // records.
    EXPECT_FALSE(store.hasRecords());
    store.createMissingFiles();
    expectColumns(store.folder().filePath(RecordFile), recordFields());
    expectColumns(store.folder().filePath(MixFile), mixFields());
    // expectColumns measures the files against recordFields() itself, so a mistake in that
    // declaration could pass it. These two lines pin two of the types to fixed values.
    EXPECT_EQ(recordFields()[zEm].type, FieldType::UnsignedSmall);
    EXPECT_EQ(recordFields()[zKomentarUser].type, FieldType::Memo);

    ASSERT_EQ(store.nextRecept(), 1);
    store.putRecord(HistoryStore::newRecord(1, 0.25, EmKilograms),
                    HistoryStore::newMixRows(1, {{QStringLiteral("A1"), 200}, {QStringLiteral("B2"), 50}}));
    EXPECT_EQ(storedMixes(lastneIn(dir), 1), (std::vector<std::pair<QString, double>>{{"A1", 200}, {"B2", 50}}));
    HistoryStore fresh{OwnDataFolder(lastneIn(dir))};
    fresh.load();
    ASSERT_EQ(fresh.recordCount(), 1);
    EXPECT_EQ(fresh.record(1)[zEm].toInt(), EmKilograms);
    EXPECT_DOUBLE_EQ(fresh.record(1)[zKolicina].toDouble(), 0.25);
    // newRecord is given no date. The stored one is expected to be today at midnight, and the
    // comparison includes the time part.
    EXPECT_EQ(fresh.record(1)[zDatum].toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

TEST(HistoryStoreTest, AKeyIsOneAboveTheLargestOfBothFiles)
{
    // In the second case record key 5 beats mix key 2 and gives 6. In the third, mix key 9 has no
    // record but still beats record key 1 and gives 10. With no rows at all, numbering starts at
    // 1.
    const struct { std::vector<Record> records; std::vector<Mix> mixes; int next; } cases[] = {
        {{{1, "A", ""}, {2, "B", ""}}, {{1, "M", 1}, {2, "M", 1}}, 3},
        {{{5, "A", ""}}, {{2, "M", 1}}, 6},
        {{{1, "A", ""}}, {{1, "M", 1}, {9, "LEFT", 1}}, 10},
        {{}, {}, 1},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        writeHistory(dir.path(), c.records, c.mixes);
        HistoryStore store{OwnDataFolder(dir.path())};
        store.load();
        EXPECT_EQ(store.nextRecept(), c.next);
    }
}

// A save interrupted after the mix file and before the record file leaves mixes of a key no record
// has. The next record must not take that key, or it would show those mixes as its own.
TEST(HistoryStoreTest, AfterACrashBetweenTheFilesANewRecordShowsOnlyItsOwnMixes)
{
    // In the later save, record 1 exists and the leftover mixes have key 2, so the next key is 3.
    // In the first save there is no record file at all, and leftover mixes of key 1 push the very
    // first record to key 2.
    const struct { const char *name; bool recordFileExists; } cases[] = {{"later save", true}, {"first save", false}};
    for (const auto &c : cases) {
        QTemporaryDir dir;
        if (c.recordFileExists)
            writeHistory(dir.path(), {{1, "ANA", ""}}, {{1, "A1", 10}, {2, "LEFT", 99}, {2, "OVER", 1}});
        else
            writeMixesOnly(dir.path(), {{1, "LEFT", 99}});
        HistoryStore store{OwnDataFolder(dir.path())};
        store.load();
        // Adds the record file that the first-save case lacks. The leftover mix rows must still
        // count afterwards, or nextRecept would give 1 instead of 2.
        store.createMissingFiles();
        const int recept = store.nextRecept();
        EXPECT_EQ(recept, c.recordFileExists ? 3 : 2) << c.name;
        store.putRecord(HistoryStore::newRecord(recept, 1, EmLitres), HistoryStore::newMixRows(recept, {{"B2", 7}}));
        EXPECT_EQ(storedMixes(dir.path(), recept), (std::vector<std::pair<QString, double>>{{"B2", 7}})) << c.name;
    }
}

TEST(HistoryStoreTest, DeletingARecordTakesAllItsMixesAndEditingKeepsThem)
{
    QTemporaryDir dir;
    // The mixes of the two records alternate, so the deletion has to pick its rows by key and
    // cannot cut out one block. A1 and A2 go, while B1 and B2 stay in their order.
    writeHistory(dir.path(), {{1, "ANA", "GOLF"}, {2, "BOR", ""}}, {{1, "A1", 10}, {2, "B1", 5}, {1, "A2", 20}, {2, "B2", 6}});
    HistoryStore store{OwnDataFolder(dir.path())};
    store.load();
    QVector<QVariant> edited = store.record(2);
    edited[zVozilo] = QStringLiteral("POLO");
    // Without a mix argument the stored mixes of record 2 are left as they are, which the last
    // check of this test depends on.
    store.putRecord(edited);
    store.deleteRecord(1);

    HistoryStore fresh{OwnDataFolder(dir.path())};
    fresh.load();
    EXPECT_EQ(fresh.recordCount(), 1);
    EXPECT_EQ(fresh.recordRow(1), -1);
    // Counts the rows of both records together, so mixes of record 1 that stayed behind would show
    // here as well.
    EXPECT_EQ(fresh.mixCount(), 2);
    EXPECT_TRUE(fresh.mixesOf(1).empty());
    EXPECT_EQ(fresh.record(2)[zVozilo].toString(), QStringLiteral("POLO"));
    EXPECT_EQ(storedMixes(dir.path(), 2), (std::vector<std::pair<QString, double>>{{"B1", 5}, {"B2", 6}}));
}

TEST(HistoryStoreTest, AnUnreadableFileIsReportedAndNeverSavedOver)
{
    // Each file is damaged in turn while the other stays readable, because one broken file must be
    // enough to block the store.
    for (const QString &broken : {RecordFile, MixFile}) {
        QTemporaryDir dir;
        writeHistory(dir.path(), {{1, "ANA", ""}}, {{1, "A1", 10}});
        const QString path = QDir(dir.path()).filePath(broken);
        {
            // The enclosing scope closes the file, so the buffered bytes are on disk before they
            // are read back below.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The text breaks off inside the field list, so the column definitions are never
            // completed and no row data follows.
            file.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        }
        // Taken after the damage: the last check compares with the broken bytes, not with the good
        // history written first.
        const QByteArray before = fileBytes(path);
        HistoryStore store{OwnDataFolder(dir.path())};
        try {
            store.load();
            // Reached only when load() returns normally. Without this line a load that wrongly
            // succeeded would go unnoticed here.
            ADD_FAILURE() << "loaded a broken " << broken.toStdString();
        } catch (const AppError &error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Error: "))) << error.message().toStdString();
        }
        // When only the mix file is broken, the record file could still be read, yet the store
        // must not keep its one record.
        EXPECT_FALSE(store.hasRecords());
        EXPECT_EQ(store.recordCount(), 0);
        // All three writing calls must throw after the failed load, because the store is now empty
        // and a save from it would replace the history on disk.
        EXPECT_THROW(store.putRecord(HistoryStore::newRecord(2, 1, EmLitres)), AppError);
        EXPECT_THROW(store.deleteRecord(1), AppError);
        EXPECT_THROW(store.createMissingFiles(), AppError);
        EXPECT_EQ(fileBytes(path), before) << broken.toStdString();
    }
}

TEST(HistoryStoreTest, MixTextsAreReadWithTheSystemsDecimalSeparator)
{
    // A case with an empty refusal must parse, and one with a refusal text must fail with exactly
    // that message. With a comma as separator "A1;12,5" gives 12.5 grams, and blanks around either
    // part are dropped. The message names each field that could not be filled, so an empty text
    // lists both.
    const struct { const char *text; QChar separator; const char *mix; double grams; const char *refusal; } cases[] = {
        {"A1;12,5", QLatin1Char(','), "A1", 12.5, ""},
        {" B2 ; 3 ", QLatin1Char(','), "B2", 3, ""},
        {"C3;0.25", QLatin1Char('.'), "C3", 0.25, ""},
        {";5", QLatin1Char(','), "", 0, "mandatory fields are null:  MIX"},
        {"A1;x", QLatin1Char(','), "", 0, "mandatory fields are null:  MIX_KOLICINA"},
        {"", QLatin1Char(','), "", 0, "mandatory fields are null:  MIX MIX_KOLICINA"},
    };
    for (const auto &c : cases) {
        try {
            const QVector<HistoryMix> mixes = HistoryStore::parseMixTexts({QString::fromUtf8(c.text)}, c.separator);
            ASSERT_EQ(mixes.size(), 1);
            EXPECT_EQ(mixes[0].mix, QLatin1String(c.mix)) << c.text;
            EXPECT_DOUBLE_EQ(mixes[0].grams, c.grams) << c.text;
            // Fails if a text was parsed although the case expects a refusal. The opposite is
            // caught below, where an unexpected error message differs from the empty refusal.
            EXPECT_STREQ(c.refusal, "") << c.text;
        } catch (const AppError &error) {
            EXPECT_EQ(error.message(), QLatin1String(c.refusal)) << c.text;
        }
    }
}

// A record file in the form another program writes: columns in another order and of other types, one
// missing, no line breaks, dates without their time part.
TEST(HistoryStoreTest, AFileWrittenElsewhereIsReadInTheStoresColumns)
{
    QTemporaryDir dir;
    {
        QFile file(QDir(dir.path()).filePath(RecordFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The row has no VOZILO value although that column is declared. The two escaped bytes are
        // the UTF-8 form of ç, and the escape ends there because the following "o" is not a
        // hexadecimal digit.
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                   "<FIELD attrname=\"RECEPT\" fieldtype=\"i4\"/><FIELD attrname=\"EM\" fieldtype=\"i4\"/>"
                   "<FIELD attrname=\"NAZIV1\" fieldtype=\"string\" WIDTH=\"50\"/>"
                   "<FIELD attrname=\"VOZILO\" fieldtype=\"string\" WIDTH=\"50\"/>"
                   "<FIELD attrname=\"KOLICINA\" fieldtype=\"r8\"/><FIELD attrname=\"DATUM\" fieldtype=\"SQLdateTime\"/>"
                   "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                   "<ROW RECEPT=\"7\" EM=\"1\" NAZIV1=\"Peter &amp; Fran\xc3\xa7oise\" KOLICINA=\"1.5\" DATUM=\"20240131\"/>"
                   "</ROWDATA></DATAPACKET>");
    }
    HistoryStore store{OwnDataFolder(dir.path())};
    // Only the record file exists in this folder, so the load also has to cope with a history that
    // has no mix file.
    store.load();
    ASSERT_TRUE(store.hasRecords());
    // The z indexes follow the store's column order and not the file's, so the checks below hold
    // only if load() has moved each value to its own column.
    const QVector<QVariant> record = store.record(7);
    EXPECT_EQ(record[zNaziv1].toString(), QStringLiteral("Peter & Françoise"));
    EXPECT_EQ(record[zEm].toInt(), EmLitres);
    EXPECT_DOUBLE_EQ(record[zKolicina].toDouble(), 1.5);
    EXPECT_EQ(record[zDatum].toDateTime().date(), QDate(2024, 1, 31));
    EXPECT_TRUE(record[zKomentarUser].isNull());
    EXPECT_EQ(store.nextRecept(), 8);

    // This save rewrites the whole file in the declared columns. Record 7 has to survive that
    // conversion, which the fresh store checks.
    store.putRecord(HistoryStore::newRecord(8, 2, EmKilograms), HistoryStore::newMixRows(8, {{"A1", 2000}}));
    expectColumns(store.folder().filePath(RecordFile), recordFields());
    HistoryStore fresh{OwnDataFolder(dir.path())};
    fresh.load();
    EXPECT_EQ(fresh.record(7)[zNaziv1].toString(), QStringLiteral("Peter & Françoise"));
    EXPECT_EQ(fresh.recordCount(), 2);
}

} // namespace

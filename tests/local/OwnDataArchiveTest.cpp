/*
 * Checks how the files of an OwnFormulaStore are packed into a zip archive and brought back,
 * either with restore(), which replaces files by those in the archive, or with add(), which
 * appends the archived formulas under new numbers. Source folders come from the shared fixtures,
 * or zip entries are written directly where a test needs an unusual archive. The outcome is then
 * compared as whole folders byte for byte or as saved rows. A refused or failed operation must
 * leave the target folder exactly as it was, which is why several tests take a snapshot first.
 */
#include "OwnDataFixtures.h"

#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "local/OwnDataArchive.h"
#include "local/OwnDataFolder.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaStore.h"
#include "zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace OwnDataFixtures;

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

QStringList entryNames(const QString &archivePath)
{
    QTemporaryDir out;
    // The callback returns each name unchanged, so the result shows the names as the archive has
    // them. The extracted files disappear with the temporary folder.
    return ZipArchive::extract(archivePath, out.path(), [](const QString &name) { return name; });
}

// Gives a folder's files as a list whose names can still be edited before it is written as an
// archive, which the letter-case test makes use of.
Entries entriesOf(const QString &folder)
{
    Entries entries;
    for (const auto &[name, data] : folderBytes(folder))
        entries.emplace_back(name, data);
    return entries;
}

// (RECEPT, BAR_IME) of the saved headers and (RECEPT, MIX) of the saved lines.
std::vector<std::pair<int, QString>> savedFormulas(const QString &folder)
{
    std::vector<std::pair<int, QString>> result;
    const DatasetContent headers = OwnDataFolder(folder).read(OwnDataSchema::HeaderFile);
    for (int row = 0; row < headers.rowCount(); ++row)
        result.emplace_back(headers.value(row, 0).toInt(), headers.value(row, 4).toString());
    return result;
}

std::vector<std::pair<int, QString>> savedLines(const QString &folder)
{
    std::vector<std::pair<int, QString>> result;
    const DatasetContent lines = OwnDataFolder(folder).read(OwnDataSchema::LineFile);
    // Column 0 is the line's own number. The formula it belongs to is in column 1, and that is the
    // number an addition has to keep in step with the headers.
    for (int row = 0; row < lines.rowCount(); ++row)
        result.emplace_back(lines.value(row, 1).toInt(), lines.value(row, 2).toString());
    return result;
}

TEST(OwnDataArchiveTest, ExportTakesTheFilesThatExistAndRestoreGivesThemBackByteEqual)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    const QString archivePath = dir.filePath("Backup.zip");

    OwnFormulaStore empty{OwnDataFolder(source)};
    // Nothing has been written to the source folder at this point, so there is nothing to export.
    EXPECT_FALSE(OwnDataArchive(empty).canExport());

    writeFormulas(source, {{1, "A"}}, {{1, 1, "M", 2}});
    OwnFormulaStore store{OwnDataFolder(source)};
    // Only the two files that exist may be listed, both in the returned names and in the archive
    // itself.
    EXPECT_EQ(OwnDataArchive(store).exportTo(archivePath), QStringList({OwnDataSchema::HeaderFile, OwnDataSchema::LineFile}));
    EXPECT_EQ(entryNames(archivePath), QStringList({OwnDataSchema::HeaderFile, OwnDataSchema::LineFile}));

    // The store was built before these files were written, so the next export has to pick them up
    // from the folder as it is now.
    writeFullSet(source, 1);
    // An older archive of the same name is replaced, not added to.
    OwnDataArchive(store).exportTo(archivePath);
    EXPECT_EQ(entryNames(archivePath).size(), 9);

    const QString target = dir.filePath("target");
    OwnFormulaStore restored{OwnDataFolder(target)};
    EXPECT_EQ(OwnDataArchive(restored).restore(archivePath), OwnDataArchive::RestoreResult::Restored);
    EXPECT_EQ(folderBytes(target), folderBytes(source));
    // This store was built on a folder without files, so a count of 3 shows that restore() made it
    // load the new ones.
    EXPECT_EQ(restored.headers().recordCount(), 3) << "the store reads the restored files";

    // Restoring over an older set replaces every file the archive carries.
    writeFullSet(target, 2);
    OwnDataArchive(restored).restore(archivePath);
    EXPECT_EQ(folderBytes(target), folderBytes(source));
}

TEST(OwnDataArchiveTest, RestoreRefusesAnArchiveWithoutTheCurrentHeaderForm)
{
    QTemporaryDir dir;
    writeFullSet(dir.filePath("own"), 1);
    const auto before = folderBytes(dir.filePath("own"));

    // A header table that has RECEPT but otherwise other columns than the current form. It is a
    // valid table, so only a check of its columns can turn it away.
    const DatasetContent earlier = table({DatasetField::make("RECEPT", FieldType::Integer), DatasetField::make("OPIS", FieldType::String, 20),
                                          DatasetField::make("BOSNOVNA_OPIS", FieldType::String, 20)},
                                         {{1, "X", "RDEČA"}});
    const QByteArray earlierData = DatasetFile::encode(earlier, DatasetFile::Form::XmlUtf8, {});
    // The first archive also carries a price list entry, which must not be written once the header
    // is refused. The second has a readable line file but no header at all.
    const std::pair<const char *, Entries> cases[] = {
        {"earlier form", {{OwnDataSchema::HeaderFile, earlierData}, {OwnDataSchema::MixPriceFile, "x"}}},
        {"no header file", {{OwnDataSchema::LineFile, DatasetFile::encode(lines({}), DatasetFile::Form::XmlUtf8, {})}}},
    };
    for (const auto &[name, entries] : cases) {
        ZipArchive::write(dir.filePath("a.zip"), entries);
        OwnFormulaStore store{OwnDataFolder(dir.filePath("own"))};
        // An unsuitable header form is reported as a result and not as an exception, in contrast
        // to add(), which throws when the header file is absent.
        EXPECT_EQ(OwnDataArchive(store).restore(dir.filePath("a.zip")), OwnDataArchive::RestoreResult::WrongVersion) << name;
        EXPECT_EQ(folderBytes(dir.filePath("own")), before) << name;
    }
}

TEST(OwnDataArchiveTest, AdditionRenumbersFormulasAndKeepsEachWithItsOwnLines)
{
    QTemporaryDir dir;
    const QString archiveSource = dir.filePath("archived");
    // Source numbers overlap the new ones: 1 becomes 2 while 2 becomes 3, and so on.
    writeFormulas(archiveSource, {{1, "ONE"}, {2, "TWO"}, {3, "THREE"}},
                  {{1, 1, "A", 1}, {2, 2, "B", 2}, {3, 3, "C", 3}, {4, 1, "D", 4}, {5, 99, "ORPHAN", 5}});
    OwnFormulaStore archived{OwnDataFolder(archiveSource)};
    OwnDataArchive(archived).exportTo(dir.filePath("a.zip"));

    const QString own = dir.filePath("own");
    writeFormulas(own, {{1, "MINE"}}, {{1, 1, "Z", 9}});
    OwnFormulaStore store{OwnDataFolder(own)};
    const OwnDataArchive::Addition addition = OwnDataArchive(store).add(dir.filePath("a.zip"));
    EXPECT_EQ(addition.headers, 3);
    // Five lines are archived, but the one called ORPHAN belongs to formula 99, which has no
    // header, so it is left out.
    EXPECT_EQ(addition.lines, 4);
    EXPECT_TRUE(addition.hasLineFile);
    EXPECT_EQ(savedFormulas(own), (std::vector<std::pair<int, QString>>{{1, "MINE"}, {2, "ONE"}, {3, "TWO"}, {4, "THREE"}}));
    // Formula 1 is taken, so the archived numbers 1, 2 and 3 become 2, 3 and 4. Line D comes last
    // but belongs to archived formula 1, so it ends under 2 beside line A. Replacing the numbers
    // one after another in the same rows would go wrong, as a 1 turned into 2 would then be turned
    // into 3.
    EXPECT_EQ(savedLines(own), (std::vector<std::pair<int, QString>>{{1, "Z"}, {2, "A"}, {3, "B"}, {4, "C"}, {2, "D"}}));

    // The same archive again: the formulas twice, under other numbers.
    OwnDataArchive(store).add(dir.filePath("a.zip"));
    // The numbers now in use reach 4, so the second round gets 5, 6 and 7.
    EXPECT_EQ(savedFormulas(own).back(), (std::pair<int, QString>{7, "THREE"}));
    EXPECT_EQ(store.headers().recordCount(), 7) << "the store holds what it saved";
}

TEST(OwnDataArchiveTest, AdditionAcceptsTheEarlierHeaderForm)
{
    QTemporaryDir dir;
    const DatasetContent earlier = table({DatasetField::make("RECEPT", FieldType::Integer), DatasetField::make("ZNA_IME", FieldType::String, 20),
                                          DatasetField::make("OPIS", FieldType::String, 20), DatasetField::make("VAR_OPIS", FieldType::String, 20),
                                          DatasetField::make("REC_VELJAOD", FieldType::String, 10), DatasetField::make("AKTIVEN", FieldType::SmallInt),
                                          DatasetField::make("KVALITETA", FieldType::String, 15),
                                          DatasetField::make("BOSNOVNA_OPIS", FieldType::String, 20)},
                                         {{5, "AUDI", "LY9B", "BRILLANTROT", "1998", 1, "2K", "RDEČA"}});
    // The header file is in single-byte CP1250 and the line file in UTF-8, so each must be decoded
    // by its own encoding. The Č in RDEČA would come out wrong otherwise.
    ZipArchive::write(dir.filePath("old.zip"),
                      {{OwnDataSchema::HeaderFile, DatasetFile::encode(earlier, DatasetFile::Form::XmlSingleByte, "CP1250")},
                       {OwnDataSchema::LineFile, DatasetFile::encode(lines({{1, 5, "A", 2}}), DatasetFile::Form::XmlUtf8, {})}});
    OwnFormulaStore store{OwnDataFolder(dir.filePath("own"))};
    OwnDataArchive(store).add(dir.filePath("old.zip"));
    const QVector<QVariant> row = store.headers().content().rowValues(0);
    // The own folder has no formulas, so archived number 5 becomes 1. The last check shows that
    // its line was renumbered with it.
    EXPECT_EQ(row[0].toInt(), 1);
    EXPECT_EQ(row[1].toString(), QStringLiteral("AUDI"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("LY9B")) << "BAR_KODA from OPIS";
    EXPECT_EQ(row[4].toString(), QStringLiteral("BRILLANTROT")) << "BAR_IME from VAR_OPIS";
    EXPECT_EQ(row[5].toString(), QStringLiteral("1998"));
    // Column 9 is AKTIVNOST in the current form and is filled from AKTIVEN. The checks go by the
    // position in the current form, not by that in the archived table.
    EXPECT_EQ(row[9].toInt(), 1);
    EXPECT_EQ(row[10].toString(), QStringLiteral("2K"));
    EXPECT_EQ(row[12].toString(), QStringLiteral("RDEČA"));
    EXPECT_EQ(savedLines(dir.filePath("own")), (std::vector<std::pair<int, QString>>{{1, "A"}}));
}

TEST(OwnDataArchiveTest, AFailedAdditionChangesNothing)
{
    QTemporaryDir dir;
    writeFormulas(dir.filePath("own"), {{1, "MINE"}}, {{1, 1, "Z", 9}});
    const auto before = folderBytes(dir.filePath("own"));
    DatasetContent noActive = headers({{1, "A"}, {2, "B"}});
    // Row 1 is the second header, and the first is complete. An addition that saved row by row
    // would already have stored the first before failing.
    noActive.setValue(1, 9, QVariant()); // AKTIVNOST is required
    const std::pair<const char *, Entries> cases[] = {
        {"damaged line file", {{OwnDataSchema::HeaderFile, DatasetFile::encode(headers({{1, "A"}}), DatasetFile::Form::XmlUtf8, {})},
                               {OwnDataSchema::LineFile, "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"}}},
        {"required column empty in the second header",
         {{OwnDataSchema::HeaderFile, DatasetFile::encode(noActive, DatasetFile::Form::XmlUtf8, {})}}},
        {"no header file", {{OwnDataSchema::LineFile, DatasetFile::encode(lines({}), DatasetFile::Form::XmlUtf8, {})}}},
    };
    for (const auto &[name, entries] : cases) {
        ZipArchive::write(dir.filePath("a.zip"), entries);
        OwnFormulaStore store{OwnDataFolder(dir.filePath("own"))};
        EXPECT_THROW(OwnDataArchive(store).add(dir.filePath("a.zip")), AppError) << name;
        EXPECT_EQ(folderBytes(dir.filePath("own")), before) << name;
        // The store in memory must be unchanged too, not just the files: it still holds its one
        // formula.
        EXPECT_EQ(store.headers().recordCount(), 1) << name;
    }
}

// What an archive can do to the folder it is restored into, or beside it.
struct HostileCase
{
    const char *name;
    // Writes the archive of this case to archivePath. The second argument is the path of a
    // well-formed archive, which a case may use as raw material.
    std::function<void(const QString &archivePath, const QString &good)> make;
};

QByteArray damagedSecondEntry(const QString &good)
{
    QByteArray data = fileBytes(good);
    // The second entry's data sits after the first local header and data: flip bytes in the middle
    // of the archive, inside the compressed stream of a later entry.
    const qsizetype second = data.indexOf("PK\x03\x04", 4);
    // A local file header has 30 fixed bytes followed by the entry's name, so starting 60 bytes on
    // leaves room for both. XOR with a non-zero value is certain to change each byte it touches,
    // and the second condition keeps the loop inside the data.
    for (qsizetype i = second + 60; i < second + 90 && i < data.size(); ++i)
        data[i] = char(data[i] ^ 0x5a);
    return data;
}

void writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // ASSERT_TRUE leaves the function with a plain return, so it can only be used in one that
    // returns void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

std::vector<HostileCase> hostileCases()
{
    const QByteArray header = DatasetFile::encode(headers({{1, "EVIL"}}), DatasetFile::Form::XmlUtf8, {});
    // Puts a valid header file beside the entry under test, so that a refusal has to come from
    // that entry and not from an absent header.
    const auto withHeader = [header](const QString &path, const QString &name, const QByteArray &data) {
        ZipArchive::write(path, {{OwnDataSchema::HeaderFile, header}, {name, data}});
    };
    // The cases are called after this function has returned, so they capture by copy. References
    // to header and withHeader would no longer be valid by then.
    return {
        {"../x.xml", [=](const QString &p, const QString &) { withHeader(p, "../qryMixi.xml", header); }},
        {"absolute path", [=](const QString &p, const QString &) { withHeader(p, "/tmp/pigmora-evil/qryMixi.xml", header); }},
        {"sub/x.xml", [=](const QString &p, const QString &) { withHeader(p, "sub/qryMixi.xml", header); }},
        {"backslash path", [=](const QString &p, const QString &) { withHeader(p, "..\\qryMixi.xml", header); }},
        {"unknown names only", [=](const QString &p, const QString &) {
             ZipArchive::write(p, {{"evil.sh", "rm -rf /"}, {"qryRecepti_Lastni.xml.bak", header}});
         }},
        {"one file under two letter cases", [=](const QString &p, const QString &) {
             // Apart from letter case this is the name of the header file already in the archive,
             // so both entries would end up in the same file.
             withHeader(p, "QRYRECEPTI_LASTNI.XML", header);
         }},
        {"damaged second entry", [](const QString &p, const QString &good) { writeBytes(p, damagedSecondEntry(good)); }},
        {"zip bomb", [=](const QString &p, const QString &) { withHeader(p, OwnDataSchema::MixPriceFile, QByteArray(8 << 20, 'A')); }},
        {"not a zip file", [](const QString &p, const QString &) { writeBytes(p, "PK\x03\x04 nothing"); }},
    };
}

TEST(OwnDataArchiveTest, AHostileArchiveWritesNothingAndReplacesNothing)
{
    QTemporaryDir dir;
    // The folder lies two levels down, so that an entry named "../qryMixi.xml" would land in
    // "inner", still within the temporary folder, where a check below can look for it.
    const QString own = dir.filePath("inner/lastne");
    writeFullSet(own, 1, 50);
    const auto before = folderBytes(own);
    const QString good = dir.filePath("good.zip");
    {
        QTemporaryDir source;
        writeFullSet(source.path(), 2, 50);
        ZipArchive::write(good, entriesOf(source.path()));
    }
    // Creates the archive file before the listing is taken. Otherwise the file written by the
    // first case would itself look like something new beside the folder.
    writeBytes(dir.filePath("hostile.zip"), {});
    const QStringList outside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const HostileCase &c : hostileCases()) {
        const QString archivePath = dir.filePath("hostile.zip");
        c.make(archivePath, good);
        OwnFormulaStore store{OwnDataFolder(own)};
        // The limits are 1 MiB and 4 MiB. The zip bomb's entry unpacks to 8 MiB of a single
        // letter, over both, although it takes up little space in the archive.
        OwnDataArchive archive(store, ArchiveLimits{1 << 20, 4 << 20});
        bool restored = false;
        // restore() may refuse either by throwing or by returning WrongVersion. Both leave the
        // flag false, and both are accepted here.
        try {
            restored = archive.restore(archivePath) == OwnDataArchive::RestoreResult::Restored;
        } catch (const AppError &) {
        }
        EXPECT_FALSE(restored) << c.name;
        EXPECT_THROW(archive.add(archivePath), AppError) << c.name;
        EXPECT_EQ(folderBytes(own), before) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outside) << c.name;
        // No subfolder may remain in the store's folder, hidden ones included, whether it comes
        // from an entry's path or from unpacking.
        EXPECT_EQ(QDir(own).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList()) << c.name;
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("inner/qryMixi.xml"))) << c.name;
        EXPECT_FALSE(QFile::exists("/tmp/pigmora-evil/qryMixi.xml")) << c.name;
    }
}

TEST(OwnDataArchiveTest, NamesInAnyLetterCaseAreTakenUnderTheirOwnName)
{
    QTemporaryDir dir;
    QTemporaryDir source;
    writeFullSet(source.path(), 3);
    Entries entries = entriesOf(source.path());
    for (auto &[name, data] : entries)
        name = name.toUpper();
    // A name that is not part of the set is passed over and does not make the whole restore fail,
    // as long as the known files are there.
    entries.emplace_back("README.TXT", "skipped");
    ZipArchive::write(dir.filePath("upper.zip"), entries);
    OwnFormulaStore store{OwnDataFolder(dir.filePath("own"))};
    EXPECT_EQ(OwnDataArchive(store).restore(dir.filePath("upper.zip")), OwnDataArchive::RestoreResult::Restored);
    // The comparison includes the file names, so the upper-case entries must have been written
    // under their usual spelling.
    EXPECT_EQ(folderBytes(dir.filePath("own")), folderBytes(source.path()));
}

// An archive written by another zip program, holding tables that another program wrote.
TEST(OwnDataArchiveTest, AnArchiveFromAnotherZipProgramRestores)
{
    const QString zip = QStandardPaths::findExecutable("zip");
    const QString fixtures = QStringLiteral(PIGMORA_SHARED_FIXTURES) + QStringLiteral("/datapackets");
    if (zip.isEmpty() || !QDir(fixtures).exists())
        GTEST_SKIP() << "needs the zip program and the shared data packets";
    QTemporaryDir dir;
    writeFormulas(dir.path(), {{1, "A"}}, {{1, 1, "M", 2}});
    // The two shared tables only lend their bytes under names that belong to the set. They are
    // compared as raw files at the end, so the restore must not rewrite them.
    QFile::copy(fixtures + "/orders.cds", dir.filePath(OwnDataSchema::StockMovementFile));
    QFile::copy(fixtures + "/custoly.xml", dir.filePath(OwnDataSchema::MixPriceFile));
    QProcess process;
    // Started inside the folder so that the entries get plain file names without a path. The -X
    // option leaves out extra file attributes.
    process.setWorkingDirectory(dir.path());
    process.start(zip, {"-q", "-X", "other.zip", OwnDataSchema::HeaderFile, OwnDataSchema::LineFile,
                        OwnDataSchema::StockMovementFile, OwnDataSchema::MixPriceFile});
    ASSERT_TRUE(process.waitForFinished());
    ASSERT_EQ(process.exitCode(), 0);

    OwnFormulaStore store{OwnDataFolder(dir.filePath("own"))};
    EXPECT_EQ(OwnDataArchive(store).restore(dir.filePath("other.zip")), OwnDataArchive::RestoreResult::Restored);
    for (const QString &name : {OwnDataSchema::StockMovementFile, OwnDataSchema::MixPriceFile})
        EXPECT_EQ(fileBytes(dir.filePath("own/" + name)), fileBytes(dir.filePath(name))) << name.toStdString();
}

} // namespace

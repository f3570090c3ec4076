#include "UpdateTestSupport.h"

#include "update/OwnDataBackup.h"
#include "update/UpdateNoticePolicy.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

TEST(UpdateNoticePolicyTest, IntervalsSkippedVersionsAndTheDayBase)
{
    const qint64 today = UpdateNoticePolicy::dayNumber(QDate(2026, 12, 15));
    EXPECT_EQ(UpdateNoticePolicy::dayNumber(QDate(1899, 12, 31)), 1);
    const struct { int choice; qint64 daysAgo; bool due; } cases[] = {
        {0, 1000, false}, {5, 1000, false}, {-1, 1000, false}, // never
        {2, 7, false},    {2, 8, true},     {1, 1, false},     {1, 2, true},
        {3, 30, false},   {3, 31, true},    {4, 180, false},   {4, 181, true},
        {2, today, true}, // never checked: LastCheckDate 0
        {2, -3, true},    // a last check in the future
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateNoticePolicy::isDue(c.choice, today - c.daysAgo, today), c.due) << c.choice << ", " << c.daysAgo << " days ago";

    EXPECT_FALSE(UpdateNoticePolicy::shouldNotify("5.14.0.0", "5.14", "5.14.0.0", "5.14"));
    EXPECT_TRUE(UpdateNoticePolicy::shouldNotify("5.14.0.0", "5.15", "5.14.0.0", "5.14"));
    EXPECT_TRUE(UpdateNoticePolicy::shouldNotify("5.14.0.1", "5.14", "5.14.0.0", "5.14"));
}

TEST(OwnDataBackupTest, NamedByTheMomentAndHoldingOnlyTheOwnData)
{
    EXPECT_EQ(OwnDataBackup::fileNameFor(QDateTime(QDate(2015, 3, 5), QTime(9, 7, 3))), QStringLiteral("backup20150305_090703.zip"));

    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("formulas.xml")), "<x/>");
    WriteFile(dir.filePath(QStringLiteral("stock.CDS")), QByteArray(5000, 'c'));
    WriteFile(dir.filePath(QStringLiteral("notes.txt")), "not own data");
    const QString archive = OwnDataBackup::write(dir.path(), QDateTime(QDate(2015, 3, 5), QTime(9, 7, 3)));
    EXPECT_EQ(QFileInfo(archive).fileName(), QStringLiteral("backup20150305_090703.zip"));

    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    ASSERT_NE(zip, nullptr);
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0)));
    zip_discard(zip);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("formulas.xml"), QStringLiteral("stock.CDS")}));
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".part")));

    QTemporaryDir empty;
    const QString nothing = OwnDataBackup::write(empty.path());
    zip_t *emptyZip = zip_open(QFile::encodeName(nothing).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(emptyZip, nullptr) << "an own-data folder without files still gives a readable archive";
    EXPECT_EQ(zip_get_num_entries(emptyZip, 0), 0);
    zip_discard(emptyZip);

    EXPECT_ANY_THROW(OwnDataBackup::write(dir.filePath(QStringLiteral("missing-folder"))));
}

} // namespace

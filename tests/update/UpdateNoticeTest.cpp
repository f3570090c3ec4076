#include "UpdateTestSupport.h"

#include "update/OwnDataBackup.h"
#include "update/StartupUpdateCheck.h"
#include "update/UpdateCheck.h"
#include "update/UpdateNoticePolicy.h"

#include "core/settings/UserSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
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

namespace {

// The start-up check against the reference server: written day, silence bounded, skipped versions.
TEST(StartupUpdateCheckTest, AsksWhenDueAndRemembersSkippedVersions)
{
    QTemporaryDir userDir, root, temp;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userDir.path());
    QDir(root.path()).mkpath(QStringLiteral("offer"));
    WriteFile(QDir(root.path()).filePath(QStringLiteral("offer/pigmora5.inf")),
              "[update]\r\nnewversion=5.13.0.0\r\n[dbversion]\r\nnewversion=5.14\r\n");
    const UpdateServerProcess server(root.path());
    UserSettings settings;
    const QDate today(2026, 12, 15);
    const qint64 day = UpdateNoticePolicy::dayNumber(today);
    const QString section = QStringLiteral("Nastavitve");

    UpdateCheck silent(UpdateServerAddress(server.baseUrl() + QStringLiteral("fault/silent/offer"), {}, {}), temp.path());
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(StartupUpdateCheck(settings, silent).run(QStringLiteral("5.13.0.0"), 5, 13, today), StartupUpdateCheck::Unreachable);
    EXPECT_LT(timer.elapsed(), 1000 * (StartupUpdateCheck::timeLimitSeconds + 3)) << "a silent server must not hold up the start";
    EXPECT_EQ(settings.readInteger(section, QStringLiteral("LastCheckDate"), 0), day) << "written before the question";

    UpdateCheck offer(UpdateServerAddress(server.baseUrl() + QStringLiteral("offer"), {}, {}), temp.path());
    StartupUpdateCheck check(settings, offer);
    EXPECT_EQ(check.run(QStringLiteral("5.13.0.0"), 5, 13, today), StartupUpdateCheck::NotDue);
    settings.writeInteger(section, QStringLiteral("LastCheckDate"), int(day - 8));
    EXPECT_EQ(check.run(QStringLiteral("5.13.0.0"), 5, 13, today), StartupUpdateCheck::Notify);
    check.skipAnnounced();
    settings.writeInteger(section, QStringLiteral("LastCheckDate"), int(day - 8));
    EXPECT_EQ(check.run(QStringLiteral("5.13.0.0"), 5, 13, today), StartupUpdateCheck::AlreadySkipped);
    settings.writeInteger(section, QStringLiteral("LastCheckDate"), int(day - 8));
    EXPECT_EQ(check.run(QStringLiteral("5.13.0.0"), 5, 14, today), StartupUpdateCheck::NothingNew);
    settings.writeInteger(section, QStringLiteral("CheckNewVersion"), 0);
    settings.writeInteger(section, QStringLiteral("LastCheckDate"), 0);
    EXPECT_EQ(check.run(QStringLiteral("5.13.0.0"), 5, 13, today), StartupUpdateCheck::NotDue);
}

} // namespace

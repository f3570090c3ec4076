/*
 * Runs the command-line tool as a child process and judges it by exit code, output and the bytes
 * it leaves on disk. One test takes a folder through export, restore and add; one hands over an
 * archive with an entry that points outside the folder; the last kills restores part-way and
 * checks that the folder holds one whole set. The folders live under a `QTemporaryDir`, which
 * removes them when the test ends.
 */
#include "OwnDataFixtures.h"

#include "local/OwnDataSchema.h"
#include "zip/ZipArchive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace OwnDataFixtures;

namespace {

QString tool()
{
    // With the variable unset the path becomes "/pigmora-owndata", so it must name the tool's
    // folder before the tests start.
    return qEnvironmentVariable("PIGMORA_DEMO_DIR") + QStringLiteral("/pigmora-owndata");
}

struct ToolRun
{
    int exitCode;
    QString out;
};

ToolRun owndata(const QStringList &arguments)
{
    QProcess process;
    process.start(tool(), arguments);
    process.waitForFinished(60000);
    // A crash reads as -1, which differs from the codes 0, 1 and 2 the tests expect; standard
    // output comes before standard error, whatever order they were written in.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

TEST(OwnDataToolTest, ExportRestoreAndAddFromTheCommandLine)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("own");
    const QString archivePath = dir.filePath("nightly.zip");
    const QString folderOption = QStringLiteral("--folder");

    // `own` doesn't exist yet, so there is nothing to export and the tool must answer 1.
    ToolRun run = owndata({"export", archivePath, folderOption, own});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("No private formulation")) << run.out.toStdString();

    writeFullSet(own, 1);
    run = owndata({"export", archivePath, folderOption, own});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();

    run = owndata({"restore", archivePath, folderOption, dir.filePath("copy")});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("OK..."));
    EXPECT_EQ(folderBytes(dir.filePath("copy")), folderBytes(own));

    run = owndata({"add", archivePath, folderOption, own});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("3") && run.out.contains("receptur")) << run.out.toStdString();

    // Code 2 covers a call that can't be carried out as given: an unknown command here, a missing
    // `--folder` next.
    EXPECT_EQ(owndata({"frobnicate", archivePath, folderOption, own}).exitCode, 2);
    EXPECT_EQ(owndata({"restore", archivePath}).exitCode, 2);
}

TEST(OwnDataToolTest, TheToolRefusesAHostileArchiveAndWritesNothing)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("lastne");
    writeFullSet(own, 1);
    const auto before = folderBytes(own);
    const QByteArray header = fileBytes(QDir(own).filePath(OwnDataSchema::HeaderFile));
    // The second name would resolve to `qryMixi.xml` beside `own`, the path checked below; the
    // first entry has an ordinary name, so unchanged bytes in `own` show that it wasn't written
    // either.
    ZipArchive::write(dir.filePath("evil.zip"), {{OwnDataSchema::HeaderFile, header}, {"../qryMixi.xml", header}});
    for (const char *command : {"restore", "add"}) {
        const ToolRun run = owndata({command, dir.filePath("evil.zip"), "--folder", own});
        EXPECT_NE(run.exitCode, 0) << command;
        EXPECT_FALSE(run.out.contains("OK...")) << command;
        EXPECT_EQ(folderBytes(own), before) << command;
        EXPECT_FALSE(QFile::exists(dir.filePath("qryMixi.xml"))) << command;
    }
}

// A restore killed at random moments, again and again: the folder always holds the old set or the
// new set of files, never a mix, once the next reader has finished what was committed.
TEST(OwnDataToolTest, AKilledRestoreLeavesTheOldSetOrTheNewSet)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("lastne");
    const QString newer = dir.filePath("newer.zip");
    {
        QTemporaryDir source;
        writeFullSet(source.path(), 2, 10000);
        std::vector<std::pair<QString, QByteArray>> entries;
        for (const auto &[name, data] : folderBytes(source.path()))
            entries.emplace_back(name, data);
        ZipArchive::write(newer, entries);
    }
    // One uninterrupted restore gives the new set and how long a restore takes.
    const QString probe = dir.filePath("probe");
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(owndata({"restore", newer, "--folder", probe}).exitCode, 0);
    const int restoreMs = int(timer.elapsed());
    const auto newSet = folderBytes(probe);
    writeFullSet(own, 1, 10000);
    const auto oldSet = folderBytes(own);
    int sawOld = 0;
    int sawNew = 0;
    for (int round = 0; round < 15; ++round) {
        QProcess child;
        // What a killed run leaves in its temporary folder stays inside this test's folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", dir.path());
        child.setProcessEnvironment(environment);
        child.start(tool(), {"restore", newer, "--folder", own});
        ASSERT_TRUE(child.waitForStarted());
        // The upper bound is exclusive and lies past the measured time: a 400 ms restore gives 1
        // to 501 ms, so a kill can fall during start-up, in the middle or after the end.
        QThread::msleep(QRandomGenerator::global()->bounded(1, restoreMs + restoreMs / 4 + 2));
        child.kill();
        child.waitForFinished();
        // The next reader, here a run that finds nothing to export, finishes a committed restore.
        owndata({"export", dir.filePath("probe.zip"), "--folder", own});
        const auto now = folderBytes(own);
        if (now == oldSet) {
            ++sawOld;
            continue;
        }
        ASSERT_EQ(now, newSet) << "round " << round << ": a mix of the old and the new set";
        ++sawNew;
        // Both sets have the same nine names, so rewriting the old bytes brings back the starting
        // state for the next round.
        for (const auto &[name, data] : oldSet) {
            QFile file(QDir(own).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(data);
        }
    }
    // Hidden folders count too: staging left by a killed run must have been cleared.
    EXPECT_TRUE(QDir(own).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // Recorded, not asserted: depending on timing either count may be 0.
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
    RecordProperty("restoreMs", restoreMs);
}

} // namespace

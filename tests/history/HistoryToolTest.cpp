/*
 * Runs the pigmora-history program as a separate process and judges it as a shell would, by its
 * exit code and the text it prints. The tests write a history into a temporary folder, pass that
 * folder with --folder, and chain commands so that a later one shows the effect of an earlier one.
 * Success is 0, wrong usage such as an absent folder option or a key that is not a number is 2,
 * and other failures are 1.
 */
#include "HistoryFixtures.h"

#include "local/HistorySchema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace HistoryFixtures;

namespace {

struct ToolRun
{
    int exitCode;
    // Standard output followed by standard error, so an error message stands at the very start
    // only if nothing was printed before it.
    QString out;
};

ToolRun history(const QStringList &arguments)
{
    QProcess process;
    process.start(qEnvironmentVariable("PIGMORA_DEMO_DIR") + QStringLiteral("/pigmora-history"), arguments);
    process.waitForFinished(60000);
    // A crashed process has no meaningful exit code. It is reported as -1, which matches none of
    // the codes the tests expect.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

TEST(HistoryToolTest, ListsFindsShowsAndDeletesFromTheCommandLine)
{
    QTemporaryDir dir;
    writeHistory(dir.path(), {{1, "Mary; Ann", "GOLF", HistorySchema::EmLitres}, {2, "AMARO", "POLO"}, {3, "BOR", "GOLF"}},
                 {{1, "A1", 10}, {2, "B1", 5}, {2, "B2", 6.5}});
    const QStringList folder{QStringLiteral("--folder"), dir.path()};

    ToolRun run = history(QStringList{"list"} + folder);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
    // One line more than there are records, a surplus that the later counts of 3 for two records
    // include as well.
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 4) << run.out.toStdString();
    // The name contains the field separator, so it has to be printed in quotes. The empty field
    // after it keeps the later columns in place.
    EXPECT_TRUE(run.out.contains(QStringLiteral("1;") + QDate::currentDate().toString(Qt::ISODate)
                                 + QStringLiteral(";\"Mary; Ann\";;GOLF;1.000 lit;1")))
        << run.out.toStdString();

    // The pattern finds both "Mary; Ann" and "AMARO", so it ignores letter case and does not have
    // to reach the end of the name.
    run = history(QStringList{"list", "--naziv", "*mar"} + folder);
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 3) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("AMARO;;POLO;1.000 kg;2"))) << run.out.toStdString();

    run = history(QStringList{"show", "2"} + folder);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("2;B2;6.5"))) << run.out.toStdString();

    EXPECT_EQ(history(QStringList{"delete", "2"} + folder).exitCode, 0);
    EXPECT_EQ(history(QStringList{"show", "2"} + folder).exitCode, 1);
    run = history(QStringList{"list"} + folder);
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 3) << run.out.toStdString();
}

TEST(HistoryToolTest, WrongArgumentsAndAnUnreadableHistoryFail)
{
    QTemporaryDir dir;
    EXPECT_EQ(history({"list"}).exitCode, 2);
    EXPECT_EQ(history({"show", "x", "--folder", dir.path()}).exitCode, 2);
    // The day-first date is refused with 1, unlike the two usage errors above.
    EXPECT_EQ(history({"list", "--from", "15.12.2026", "--folder", dir.path()}).exitCode, 1);
    {
        QFile broken(QDir(dir.path()).filePath(HistorySchema::RecordFile));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a data packet");
    }
    const QByteArray before = fileBytes(QDir(dir.path()).filePath(HistorySchema::RecordFile));
    const ToolRun run = history({"delete", "1", "--folder", dir.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Error: "))) << run.out.toStdString();
    EXPECT_EQ(fileBytes(QDir(dir.path()).filePath(HistorySchema::RecordFile)), before);
}

} // namespace

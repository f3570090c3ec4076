/*
 * Tests that a save cut off by a kill leaves a readable file. The test process writes version 1 to
 * the target, lets a child convert version 2 over it, kills the child and reads the target back.
 */
#include "dataset/DatasetFile.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The version stands in ZALOGA of each row, so any single row tells which save it came from:
// version 2 with 2 rows gives (0, M0, 2.0) and (1, M1, 2.0).
DatasetContent stockOfVersion(int version, int rows)
{
    DatasetContent content;
    content.fields = {DatasetField::make("MIX", FieldType::Integer), DatasetField::make("IME", FieldType::String, 10, true),
                      DatasetField::make("ZALOGA", FieldType::Float)};
    for (int i = 0; i < rows; ++i)
        content.appendRow({i, QStringLiteral("M%1").arg(i), double(version)});
    return content;
}

// A child converts a large file over the target again and again and is killed at random moments; the
// target must always read as a whole table of one version, never a mix or a torn file.
TEST(SaveCrashTest, AKilledSaveLeavesTheOldOrTheNewFile)
{
    const QString tool = qEnvironmentVariable("PIGMORA_DEMO_DIR") + QStringLiteral("/pigmora-dataset");
    QTemporaryDir dir;
    constexpr int rows = 200000;
    for (const char *target : {"MixZaloge.cds", "qryMixi.xml"}) {
        const QString targetPath = dir.filePath(QString::fromLatin1(target));
        const QString newer = dir.filePath(QStringLiteral("newer.xml"));
        DatasetFile::write(targetPath, stockOfVersion(1, rows), DatasetFile::formFor(targetPath));
        DatasetFile::write(newer, stockOfVersion(2, rows), DatasetFile::Form::XmlUtf8);
        int sawNew = 0;
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            child.start(tool, {QStringLiteral("convert"), newer, targetPath});
            ASSERT_TRUE(child.waitForStarted());
            QThread::msleep(QRandomGenerator::global()->bounded(20, 400));
            child.kill();
            // Wait until the child is gone, or it could still be writing while the target is read.
            child.waitForFinished();
            const DatasetContent content = DatasetFile::read(targetPath);
            ASSERT_EQ(content.rowCount(), rows) << target << " round " << round;
            const double version = content.value(0, 2).toDouble();
            EXPECT_TRUE(version == 1 || version == 2);
            // Equal versions in the first and the last row rule out a new beginning on an old end.
            EXPECT_EQ(content.value(content.rowCount() - 1, 2).toDouble(), version) << "a torn file";
            sawNew += version == 2;
            // Back to version 1, or a later round could not tell a finished save from an earlier
            // one.
            if (version == 2)
                DatasetFile::write(targetPath, stockOfVersion(1, rows), DatasetFile::formFor(targetPath));
        }
        // Recorded, not checked: how many of the 12 saves finish before the kill depends on the
        // machine.
        RecordProperty(target, sawNew);
    }
}

} // namespace

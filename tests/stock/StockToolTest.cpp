/*
 * Runs the pigmora-stock program as a separate process on the fixture's folder and checks its exit
 * code, its tab-separated output and the files it leaves. The stock files must first be made by
 * openStore, since the tool refuses to create them.
 */
#include "StockFixture.h"

#include <QProcess>

namespace {

class StockToolTest : public StockFixture
{
protected:
    struct Run
    {
        int code;
        QString out;
        QString err;
    };

    Run run(const QStringList &arguments) const
    {
        QProcess tool;
        // The folder goes last, after the command and its own arguments.
        tool.start(qEnvironmentVariable("PIGMORA_DEMO_DIR") + QStringLiteral("/pigmora-stock"),
                   arguments + QStringList{QStringLiteral("--folder"), dir.path()});
        tool.waitForFinished(30000);
        // A crash becomes -1, since exitCode means something only after a normal exit.
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }
};

TEST_F(StockToolTest, ListsTheStockAndMovementsAndEntersAReceipt)
{
    const Run missing = run({QStringLiteral("stock")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("missing"))) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(stockPath())) << "the tool makes no stock without the database";

    openStore();
    const Run stock = run({QStringLiteral("stock")});
    EXPECT_EQ(stock.code, 0) << stock.err.toStdString();
    // Index 1 is the first mix, below the heading line.
    EXPECT_EQ(stock.out.split('\n').value(1), QStringLiteral("1\tA\t10.000\t1.000"));

    const Run receipt = run({QStringLiteral("receive"), QStringLiteral("B"), QStringLiteral("2.5")});
    EXPECT_EQ(receipt.code, 0) << receipt.err.toStdString();
    EXPECT_EQ(receipt.out.trimmed(), QStringLiteral("RECORD_ID 8"));
    EXPECT_NEAR(stockOnDisk(QStringLiteral("B")), 7.5, 1e-9);

    const Run movements = run({QStringLiteral("movements"), QStringLiteral("--mix"), QStringLiteral("B")});
    EXPECT_EQ(movements.code, 0);
    const QStringList lines = movements.out.trimmed().split('\n');
    // The heading and the new receipt; A's record 7 is filtered out.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("8\t2\tB\t2.500\t"))) << lines[1].toStdString();

    EXPECT_EQ(run({QStringLiteral("receive"), QStringLiteral("D"), QStringLiteral("1")}).code, 1);
    EXPECT_EQ(run({QStringLiteral("receive"), QStringLiteral("B"), QStringLiteral("x")}).code, 1);
    // An unknown command gives 2, while a known command that fails on its data gives 1.
    EXPECT_EQ(run({QStringLiteral("bogus")}).code, 2);
}

} // namespace

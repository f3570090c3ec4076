// Times the coding run on a large formula database, in its one transaction, against a baseline run
// side by side: the same chunked reads and one UPDATE per row, writing every value back unchanged.
// The baseline runs first and commits (the database stays plain); then the coding run codes it.
//   pigmora_coding_bench DATABASE      (a copy: the run leaves it coded)

#include "BenchDatabase.h"

#include "core/db/DbConnection.h"
#include "core/db/DbQuery.h"
#include "core/text/CodePage.h"
#include "data/coding/CodingRun.h"
#include "data/coding/ColumnCoder.h"
#include "data/coding/FieldCoder.h"
#include "data/coding/TableRewrite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <ctime>
#include <stdexcept>

namespace {

// The run's reads and writes without the coding: every row read in key order and updated as it was.
qint64 unchangedUpdates(DbConnection &connection)
{
    qint64 rows = 0;
    connection.startTransaction();
    for (const CodedTable &table : CodedTables())
        TableRewrite(connection, table).run(
            [&](const QVariant &, const QVector<QVariant> &values) {
                ++rows;
                return QVariantList(values.begin(), values.end());
            },
            [] { return true; });
    connection.commit();
    return rows;
}

void run(const QString &database)
{
    DbConnection connection;
    BenchDatabase::open(connection, database);
    QTextStream out(stdout);

    const FieldCoder fieldCoder(CodePage::named(CodePage::defaultName()), QLatin1Char('.'));
    const ColumnCoder coder(fieldCoder);
    CodingRun coding(connection, coder);
    const qint64 total = coding.rowTotal();
    DbQuery lines(connection, QStringLiteral("SELECT COUNT(*) FROM MIX_REC"));
    out << "rows of the coded tables: " << total << " (formula lines " << lines.scalar().toLongLong() << ")" << Qt::endl;

    // Wall time, and the process's processor time (the embedded engine works inside the process), which
    // a shared machine disturbs less.
    QElapsedTimer timer;
    timer.start();
    std::clock_t cpu = std::clock();
    const qint64 baselineRows = unchangedUpdates(connection);
    const double baseline = double(timer.nsecsElapsed()) / 1e9;
    const double baselineCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    out << "baseline, the same updates with the values unchanged: " << baselineRows << " rows in " << baseline
        << " s (cpu " << baselineCpu << " s), " << baseline / double(baselineRows) * 1e6 << " us per row" << Qt::endl;

    CodingRun::Observer observer;
    timer.restart();
    cpu = std::clock();
    const CodingRun::Outcome outcome = coding.run({true, 100}, observer);
    const double run = double(timer.nsecsElapsed()) / 1e9;
    const double runCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    if (outcome != CodingRun::Outcome::Coded)
        throw std::runtime_error(("the coding run did not end coded: " + coding.failure()).toStdString());
    out << "coding run with verification, one transaction: " << total << " rows in " << run << " s (cpu " << runCpu
        << " s), " << run / double(total) * 1e6 << " us per row, " << run / baseline << " times the baseline ("
        << runCpu / baselineCpu << " in cpu time)" << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: pigmora_coding_bench DATABASE" << Qt::endl;
        return 2;
    }
    try {
        run(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &error) {
        QTextStream(stderr) << "pigmora_coding_bench: " << error.what() << Qt::endl;
        return 1;
    }
    return 0;
}

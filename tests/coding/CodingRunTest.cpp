/*
 * Runs the coding of the database columns, directly and through the command line tool, and
 * compares what is stored before and after. The fixture reads the values in two ways: by direct
 * SQL, which shows the stored form, and through the pigmora sources, which must still deliver the
 * plain form once the object knows of the coding. An observer records the progress and can stop
 * the run or disturb it from outside at a chosen row. Together the tests expect a run to code
 * everything once or to leave the database as it was.
 */
#include "data/PigmoraFixture.h"

#include "core/text/CodePage.h"
#include "data/coding/CodingRun.h"
#include "support/DbTool.h"

#include <functional>

namespace {

// Records what the run tells, and stops or interferes at a chosen row.
class RecordingObserver : public CodingRun::Observer
{
public:
    void log(const QString &text) override { lines << text; }
    void status(const QString &counts, const QString &position) override
    {
        statuses << currentTable + QLatin1Char(' ') + counts + QLatin1Char(' ') + position;
    }
    void tableStarted(const QString &table) override
    {
        currentTable = table;
        // Counts up here and down in tableEnded, so 0 after a run means that each started table
        // was also ended, even when the run stopped or failed.
        ++openTables;
    }
    void tableEnded() override { --openTables; }
    bool stopConfirmed(qint64 rowsDone) override { return afterRow && afterRow(currentTable, rowsDone); }

    QStringList lines;
    QStringList statuses;
    QString currentTable;
    int openTables = 0;
    std::function<bool(const QString &table, qint64 rowsDone)> afterRow;
};

class CodingRunTest : public PigmoraFixture
{
protected:
    // Every coded column of every row as stored, table by table in key order.
    QStringList storedColumns()
    {
        // An entry reads like POZICIJE.OPIS[7]=12A: table, column, key, value. The key column gets
        // no entry of its own, as it serves as the index.
        QStringList values;
        for (const CodedTable &table : CodedTables()) {
            const QString columns = ColumnCoder::columnNames(table.coding.columns).join(QStringLiteral(", "));
            for (const QVariantMap &row : rows(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(table.key, columns, table.table)))
                for (auto value = row.begin(); value != row.end(); ++value)
                    if (value.key() != table.key)
                        values << QStringLiteral("%1.%2[%3]=%4").arg(table.table, value.key(), row.value(table.key).toString(),
                                                                     value.value().toString());
        }
        return values;
    }

    QString storedFlag()
    {
        return scalar(QStringLiteral("SELECT KEYVALUE FROM SYS_PARAMS_SECTION('Nastavitve') WHERE KEYNAME = 'Crypt'")).toString();
    }

    // What a table's source delivers, row by row in key order, its coded columns only.
    QStringList delivered(const CodedTable &table)
    {
        RecordSet set;
        // A source that takes free SQL is given a select over its table; the others are opened as
        // they are.
        if (pigmora->dataSource(table.source).acceptsFreeSql())
            pigmora->OpenSql(table.source, QStringLiteral("SELECT * FROM ") + table.table, set);
        else
            pigmora->Open(table.source, set);
        QStringList values;
        const QStringList columns = ColumnCoder::columnNames(table.coding.columns);
        const int key = set.fieldIndex(table.key);
        for (int row = 0; row < set.recordCount(); ++row)
            for (const QString &column : columns)
                values << set.value(row, key).toString() + QLatin1Char('.') + column + QLatin1Char('=')
                        + set.value(row, set.fieldIndex(column)).toString();
        // Sorted as text, so two deliveries compare equal whatever order the sources return the
        // rows in.
        values.sort();
        return values;
    }

    // Makes a new run each time and copies its counts and failure text into the fixture, because
    // the run object ends with this call.
    CodingRun::Outcome runCoding(RecordingObserver &observer, CodingRun::Options options = {})
    {
        CodingRun run(connection, pigmora->storedValueCoder());
        const CodingRun::Outcome outcome = run.run(options, observer);
        okCount = run.okCount();
        errorCount = run.errorCount();
        failure = run.failure();
        return outcome;
    }

    int okCount = 0, errorCount = 0;
    QString failure;
    QString deletedEntry; // the stored value of a row another workstation deleted during the run
};

TEST_F(CodingRunTest, EveryCodedColumnReadsPlainThroughItsSourceAndIsCodedUnderneath)
{
    QMap<QString, QStringList> plain;
    for (const CodedTable &table : CodedTables())
        plain[table.table] = delivered(table);
    const QStringList storedBefore = storedColumns();

    RecordingObserver observer;
    ASSERT_EQ(runCoding(observer), CodingRun::Outcome::Coded) << failure.toStdString();
    EXPECT_EQ(storedFlag(), QStringLiteral("1"));
    EXPECT_EQ(errorCount, 0);
    EXPECT_GT(okCount, storedBefore.size() / 2); // empty values are not counted, all others decode back
    EXPECT_EQ(observer.openTables, 0);
    EXPECT_TRUE(observer.lines.contains(QStringLiteral("Začetek kodiranja POZICIJE")));
    EXPECT_TRUE(observer.lines.contains(QStringLiteral("Kodiranje za POZICIJE končan v 00:00:00")));

    // Underneath, each value is its coded form; known plain values are gone.
    pigmora->setCodedByRun();
    const QStringList storedAfter = storedColumns();
    ASSERT_EQ(storedAfter.size(), storedBefore.size());
    EXPECT_EQ(count(QStringLiteral("MIXI"), QStringLiteral("IME = '2K 101'")), 0);
    EXPECT_EQ(count(QStringLiteral("NIANSE"), QStringLiteral("CHIP = 1001")), 0);
    EXPECT_EQ(count(QStringLiteral("BOKSI"), QStringLiteral("OPIS = 'BOX A'")), 0);
    // Selecting by the shifted number finds a row only if that number is what the column holds;
    // without one the scalar would not equal it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHIP FROM NIANSE WHERE CHIP = ?"), {int(FieldCoder::shiftNumber(1001))}).toInt(),
              int(FieldCoder::shiftNumber(1001)));
    // Reads through the sources again after setCodedByRun; equality with the first delivery shows
    // that decoding gives back each value.
    for (const CodedTable &table : CodedTables())
        EXPECT_EQ(delivered(table), plain[table.table]) << table.table.toStdString();
}

TEST_F(CodingRunTest, StopErrorsAndUnencodableValuesLeaveEveryColumnUnchangedAndTheFlagOff)
{
    // `prepare` runs before the first snapshot, so its changes belong to the expected state;
    // `afterRow` acts during the run; `logged` need only be part of a line.
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        std::function<bool(const QString &table, qint64 rowsDone)> afterRow;
        CodingRun::Outcome outcome;
        const char *logged;
    };
    const auto none = [](const QString &, qint64) { return false; };
    const Case cases[] = {
        {"stop confirmed in the last table", [] {},
         [](const QString &table, qint64) { return table == QLatin1String("POZICIJE"); },
         CodingRun::Outcome::Stopped, "Postopek je bil prekinjen."},
        {"the database refuses an update",
         [this] {
             // The trigger raises an exception on an update of DOPOLNILA, so the database itself
             // makes the run fail.
             RunStatements(connection, {QStringLiteral(
                 "CREATE EXCEPTION TEST_REFUSED 'refused'"), QStringLiteral(
                 "CREATE TRIGGER TEST_REFUSE_DOPOLNILA FOR DOPOLNILA BEFORE UPDATE AS BEGIN EXCEPTION TEST_REFUSED; END")});
         },
         none, CodingRun::Outcome::Failed, "NAPAKA : "},
        {"a name the code page cannot hold",
         [this] {
             exec(QStringLiteral("UPDATE KOMENTARJI SET OPIS = ? WHERE KOMENTAR = (SELECT MAX(KOMENTAR) FROM KOMENTARJI)"),
                       {QStringLiteral("Ljubljana 東京")});
         },
         none, CodingRun::Outcome::Failed, " ERROR Kodiran:"},
        {"another workstation deletes a row that is still to be coded",
         [] {},
         [this](const QString &table, qint64) {
             // Acts at the first row reported for POZICIJE; a filled deletedEntry keeps later rows
             // from deleting again.
             if (table != QLatin1String("POZICIJE") || !deletedEntry.isEmpty())
                 return false;
             DbConnection other;
             other.open(db->params());
             DbQuery remove(other, QStringLiteral("DELETE FROM POZICIJE WHERE POZICIJA = (SELECT MAX(POZICIJA) FROM POZICIJE) "
                                                  "RETURNING POZICIJA"));
             remove.exec();
             // Same form as in storedColumns, so the entry can be taken out of the expected list.
             // The closing bracket matters: [1]= does not match [12]=.
             deletedEntry = QStringLiteral("POZICIJE.OPIS[%1]=").arg(remove.row().value(0).toInt());
             return false;
         },
         CodingRun::Outcome::Failed, "NAPAKA : "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls SetUp once for the whole test, so it is repeated here to keep a trigger or
        // changed row of one case out of the next.
        SetUp();
        deletedEntry.clear();
        c.prepare();
        const QStringList before = storedColumns();
        RecordingObserver observer;
        observer.afterRow = c.afterRow;
        EXPECT_EQ(runCoding(observer), c.outcome);
        EXPECT_TRUE(observer.lines.filter(QString::fromUtf8(c.logged)).size() > 0) << observer.lines.join('\n').toStdString();
        EXPECT_EQ(observer.openTables, 0);
        EXPECT_FALSE(connection.inTransaction());
        EXPECT_NE(storedFlag(), QStringLiteral("1"));
        QStringList expected = before; // the other workstation's delete stands, nothing else changed
        if (!deletedEntry.isEmpty())
            EXPECT_EQ(expected.removeIf([&](const QString &value) { return value.startsWith(deletedEntry); }), 1);
        EXPECT_EQ(storedColumns(), expected);
    }
}

TEST_F(CodingRunTest, ASecondRunIsRefusedAndCodesNothingTwice)
{
    RecordingObserver first;
    ASSERT_EQ(runCoding(first), CodingRun::Outcome::Coded);
    const QStringList coded = storedColumns();
    // The refusal must come before anything is logged, and the stored values must equal the first
    // result, as a second coding would put a code over the code.
    RecordingObserver second;
    EXPECT_EQ(runCoding(second), CodingRun::Outcome::AlreadyCoded);
    EXPECT_EQ(storedColumns(), coded);
    EXPECT_TRUE(second.lines.isEmpty());
}

TEST_F(CodingRunTest, TheCommandLineCodesOnceAndThenRefuses)
{
    const QStringList plain = storedColumns();
    const QHash<QString, QString> environment = {{QStringLiteral("PIGMORA_DB_PASSWORD"), db->params().password}};
    const QStringList arguments = {QStringLiteral("code"), QStringLiteral("--db"), db->params().database};
    connection.close(); // the tool codes while nobody holds the rows

    const DbToolRun first = runDbTool(arguments, environment);
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral(" Začetek kodiranja NIANSE\n"))) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral(" ok:"))) << first.output.toStdString();
    const DbToolRun second = runDbTool(arguments, environment);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.errors.contains(QStringLiteral("coded already"))) << second.errors.toStdString();

    // Opened again because the checks below read through this connection, which was closed for the
    // tool.
    connection.open(db->params());
    EXPECT_EQ(storedFlag(), QStringLiteral("1"));
    EXPECT_EQ(storedColumns().size(), plain.size());
    EXPECT_NE(storedColumns(), plain);
    EXPECT_EQ(runDbTool({QStringLiteral("code"), db->params().database}, environment).exitCode, 1); // --db is required
}

TEST_F(CodingRunTest, StatusEveryNRowsAndCountsOnlyWithVerification)
{
    const int boxes = count(QStringLiteral("BOKSI"));
    // With at least 3 boxes and an interval of 2, a status falls due after the one at row 0.
    ASSERT_GE(boxes, 3);
    RecordingObserver observer;
    // No verification, and a status after each 2 rows. Without verification the run counts neither
    // good nor bad values, so both counts stay 0.
    ASSERT_EQ(runCoding(observer, {false, 2}), CodingRun::Outcome::Coded);
    EXPECT_EQ(okCount, 0);
    EXPECT_EQ(errorCount, 0);
    QStringList expected;
    // With 5 boxes this expects 0/5, 2/5 and 4/5; with 4 it expects 0/4, 2/4 and 4/4, and the last
    // one twice.
    for (int done = 0; done <= boxes; done += 2)
        expected << QStringLiteral("BOKSI ok:0 err:0 Trenutna : %1/%2").arg(done).arg(boxes);
    if (boxes % 2 == 0) // the refresh after the last row and the one at the end both fall on a multiple
        expected << expected.constLast();
    EXPECT_EQ(observer.statuses.filter(QStringLiteral("BOKSI ")), expected);
    // The closing line in the log gives the full count even when it is no multiple of 2, such as
    // 5/5.
    EXPECT_TRUE(observer.lines.contains(QStringLiteral("Status: ok:0 err:0 Trenutna : %1/%1").arg(boxes)));
}

} // namespace

/*
 * Tests the online update from its parts up to the command-line tool. The first suites check the
 * digest, the parsing of table answers and the rules for table and column names without a service.
 * The OnlineServiceTest suite then starts the service process and runs logon, scripts and table
 * copy against a local database. A run applies the scripts first and copies the tables after them,
 * and later runs rely on what earlier ones recorded, so the order of the steps inside a test
 * matters.
 */
#include "OnlineServiceFixture.h"

#include "update/LmdDigest.h"
#include "update/OnlineCopyTarget.h"
#include "update/ServiceTable.h"
#include "update/TdmDSMain.h"

#include "core/error/AppError.h"
#include "core/text/CodePage.h"
#include "support/DbTool.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LmdDigestTest, KnownAnswers)
{
    // Computed by the reference service's own implementation, written apart from this one.
    QByteArray ramp;
    // 300 bytes hold all 256 byte values and then start over: the last, i = 299, is 299 - 256 =
    // 43. This makes it the longest message here.
    for (int i = 0; i < 300; ++i)
        ramp.append(char(i & 0xff));
    const struct { QByteArray message; const char *digest; } cases[] = {
        {QByteArray(), "0bd132aa831c56ac1f92e61084a342d2"},
        {QByteArray("nop"), "52a81c23a683991b02a7e6cef552dcb6"},
        {QByteArray("abc"), "2aa17baa76a4c4cd4b73a5f934b4cc1a"},
        {QByteArray("0123456789abcdef0123456789abcdef"), "04a0953b10f33ed54d76a811115467cd"},
        {ramp, "8a3bd2092b82e6cd309656451c690379"},
    };
    // Labels are cut to 40 bytes to keep the ramp out of a failure message.
    for (const auto &c : cases)
        EXPECT_EQ(LmdDigest(c.message).toHex(), QByteArray(c.digest)) << c.message.left(40).toStdString();
    // Asking for 32 bytes must extend the default 16-byte digest, not change its start.
    EXPECT_EQ(LmdDigest("nop", 32).left(16), LmdDigest("nop"));
}

TEST(ServiceTableTest, AnswersOfTheWrongShapeAreRefused)
{
    // Text that does not parse as JSON becomes an empty object, which has no columns and is
    // refused for that alone. A typo in one of the bad cases below would therefore still pass, so
    // keep their JSON well formed.
    const auto table = [](const char *json) { return ServiceTable::fromJson(QJsonDocument::fromJson(json).object()); };
    const ServiceTable good = table(R"({"columns": [{"name": "ID", "type": "integer"}, {"name": "AT", "type": "timestamp"},
                                       {"name": "RAW", "type": "blob"}, {"name": "NOTE", "type": "text"}],
                                       "rows": [[9007199254740993, "2026-12-15T10:20:30.456", "AAEC", null]]})");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a value read through one would
    // come back as ...992. The lookup of "id" also shows that column names match in either case.
    EXPECT_EQ(good.value(0, QStringLiteral("id")).toLongLong(), 9007199254740993LL);
    // The milliseconds of 10:20:30.456 must survive the parsing.
    EXPECT_EQ(good.value(0, QStringLiteral("AT")).toDateTime().time().msec(), 456);
    EXPECT_EQ(good.value(0, QStringLiteral("RAW")).toByteArray(), QByteArray::fromHex("000102"));
    EXPECT_TRUE(good.value(0, QStringLiteral("NOTE")).isNull());

    // In order: no column list, an unknown type, an empty name, a row longer than the columns, a
    // string and then a fraction for an integer, a date that is none, and a blob that is not
    // Base64.
    const char *bad[] = {
        R"({"rows": []})",
        R"({"columns": [{"name": "A", "type": "money"}], "rows": []})",
        R"({"columns": [{"name": "", "type": "text"}], "rows": []})",
        R"({"columns": [{"name": "A", "type": "integer"}], "rows": [[1, 2]]})",
        R"({"columns": [{"name": "A", "type": "integer"}], "rows": [["1"]]})",
        R"({"columns": [{"name": "A", "type": "integer"}], "rows": [[1.5]]})",
        R"({"columns": [{"name": "A", "type": "date"}], "rows": [["yesterday"]]})",
        R"({"columns": [{"name": "A", "type": "blob"}], "rows": [["not base64!"]]})",
    };
    for (const char *json : bad)
        EXPECT_THROW(table(json), AppError) << json;
}

// Adds nothing to DatabaseFixture; it gives the suite its own name.
class OnlineCopyTargetTest : public DatabaseFixture
{
};

TEST_F(OnlineCopyTargetTest, NamesFromTheServiceMustBeFormulaTablesAndTheirColumns)
{
    // Names come from the service and end up inside SQL text, so the constructor has to refuse
    // existing tables that must not be filled, such as UPORABNIKI, as well as Firebird's system
    // tables, unknown names and names carrying quotes or further SQL.
    const char *refused[] = {"UPORABNIKI", "params", "SYSUPDATES", "SYSVERSION", "RDB$RELATIONS", "MON$ATTACHMENTS",
                             "NO_SUCH_TABLE", "", "BOKSI; delete from MIXI", "BOKSI\"", "\"BOKSI\"", "../BOKSI",
                             "BOKSI--", "1BOKSI"};
    for (const char *table : refused)
        EXPECT_THROW(OnlineCopyTarget(connection, QString::fromUtf8(table)), AppError) << table;

    // Blanks around the name are dropped and it is raised to upper case before the check.
    OnlineCopyTarget boxes(connection, QStringLiteral(" boksi "));
    EXPECT_EQ(boxes.table(), QStringLiteral("BOKSI"));
    // Column names are raised to upper case and quoted too, with one placeholder for each.
    EXPECT_EQ(boxes.insertStatement({QStringLiteral("BOKS"), QStringLiteral("koda")}),
              QStringLiteral("insert into \"BOKSI\" (\"BOKS\", \"KODA\") values (?, ?)"));
    // RDB$DB_KEY can be selected from a Firebird table but is not one of its declared columns, so
    // it is refused like an unknown name.
    for (const char *column : {"NO_SUCH", "KODA) values (1); --", "KODA\"", "RDB$DB_KEY", ""})
        EXPECT_THROW(boxes.checkedColumn(QString::fromUtf8(column)), AppError) << column;
}

TEST_F(OnlineCopyTargetTest, TheKeyGeneratorIsRaisedToTheLargestKeyAndNeverLowered)
{
    // The key is given outright, so the generator does not move and still stands below 7000.
    exec(QStringLiteral("insert into BOKSI (BOKS, OPIS) values (7000, 'far')"));
    OnlineCopyTarget boxes(connection, QStringLiteral("BOKSI"));
    EXPECT_EQ(boxes.largestKey(QStringLiteral("BOKS")).toLongLong(), 7000);
    connection.startTransaction();
    boxes.raiseKeyGenerator(QStringLiteral("BOKS"));
    connection.commit();
    // gen_id with a step of 0 reads the generator without advancing it.
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(GEN_BOKSI_ID, 0) from RDB$DATABASE")).toLongLong(), 7000);
    // With no key given, BOKS is filled from the generator: 7000 + 1 = 7001. Without the raise,
    // new rows would in time run into the copied keys.
    exec(QStringLiteral("insert into BOKSI (OPIS) values ('next')"));
    EXPECT_EQ(scalar(QStringLiteral("select BOKS from BOKSI where OPIS = 'next'")).toLongLong(), 7001);

    // This removes 7000 and 7001, so the largest key is now below the generator. Setting the
    // generator to that key would hand out old numbers again, so it has to stay at 7001.
    exec(QStringLiteral("delete from BOKSI where BOKS >= 7000"));
    exec(QStringLiteral("insert into BOKSI (BOKS, OPIS) values (10, 'low')"));
    connection.startTransaction();
    boxes.raiseKeyGenerator(QStringLiteral("BOKS"));
    connection.commit();
    EXPECT_EQ(scalar(QStringLiteral("select gen_id(GEN_BOKSI_ID, 0) from RDB$DATABASE")).toLongLong(), 7001);
}

class OnlineServiceTest : public OnlineServiceFixture
{
};

TEST_F(OnlineServiceTest, LogonReadsTheSixFieldsAndARefusedOneChangesNothing)
{
    startService();
    TdmDSMain service(settings(), codePage());
    // The values expected below come from accounts.json as SetUp writes it. A failed logon ends
    // the test here, since the fields would then mean nothing.
    ASSERT_TRUE(service.Logon(QStringLiteral("update"), QString::fromUtf8(password)));
    EXPECT_EQ(service.FParticipant, 42);
    EXPECT_EQ(service.FUserNickName, QStringLiteral("Šef"));
    EXPECT_EQ(service.FUserFullName, QStringLiteral("Ana Novak"));
    EXPECT_EQ(service.FUserRole, 3);
    EXPECT_EQ(service.FLastVisit, QStringLiteral("2026-12-01 08:00"));
    EXPECT_EQ(service.FInfluence, 5);
    EXPECT_TRUE(service.connected());

    // A refused logon returns false without throwing, and it also ends the connection of the
    // earlier good one. ServerMethods then throws.
    EXPECT_FALSE(service.Logon(QStringLiteral("update"), QStringLiteral("wrong")));
    EXPECT_FALSE(service.connected());
    EXPECT_THROW(service.ServerMethods(), AppError);

    // A certificate nobody vouches for, or a port nobody listens on: the service cannot be reached.
    OnlineServiceSettings untrusted = settings();
    // The password is still the right one, so the missing CA file alone makes Logon throw.
    untrusted.caFile.clear();
    EXPECT_THROW(TdmDSMain(untrusted, codePage()).Logon(QStringLiteral("update"), untrusted.password), AppError);
    OnlineServiceSettings plain = settings();
    // Plain HTTP sent to the port that speaks TLS. Logon throws when it cannot talk to the service
    // and returns false when the service refuses the user.
    plain.protocol = QStringLiteral("http");
    EXPECT_THROW(TdmDSMain(plain, codePage()).Logon(QStringLiteral("update"), plain.password), AppError);
}

TEST_F(OnlineServiceTest, ScriptsRunOnceInOrderAndAFailureStopsTheRunUntilItIsMended)
{
    exec(QStringLiteral("create table T_ONLINE (A integer, B varchar(20))"));
    setScript(1, 9001, QStringLiteral("insert into T_ONLINE (A, B) values (1, 'first');"));
    // A line with ^ separates the statements. The insert works and the update after it fails,
    // which shows what becomes of a half-done script.
    setScript(2, 9002, QStringLiteral("insert into T_ONLINE (A, B) values (2, 'second');\n^\nupdate NO_SUCH_TABLE set X = 1;"));
    setScript(3, 9003, QStringLiteral("update T_ONLINE set B = B || '+third';"));
    startService();

    OnlineUpdate::Result result = run();
    EXPECT_EQ(result.outcome, OnlineUpdate::ScriptFailed);
    EXPECT_TRUE(result.scriptErrors.contains(QStringLiteral("NO_SUCH_TABLE"))) << result.scriptErrors.toStdString();
    // 9001 ran, 9002 failed and 9003 was not tried.
    EXPECT_EQ(result.scriptsApplied, 1);
    EXPECT_TRUE(recorded(9001));
    EXPECT_FALSE(recorded(9002));
    EXPECT_FALSE(recorded(9003)) << "a later script must not run past a failed one";
    // One row, not two: the insert of 9002 was rolled back together with its failed update.
    EXPECT_EQ(count(QStringLiteral("T_ONLINE")), 1);

    // Still broken: the next run tries the same script again, and only it.
    result = run();
    EXPECT_EQ(result.outcome, OnlineUpdate::ScriptFailed);
    // 9001 is already recorded, so it is skipped, and 9002 fails again before anything is applied.
    EXPECT_EQ(result.scriptsApplied, 0);

    // Replaces the script while the service is running; the next run must see the new text.
    setScript(2, 9002, QStringLiteral("insert into T_ONLINE (A, B) values (2, 'second');"));
    result = run();
    EXPECT_EQ(result.outcome, OnlineUpdate::Finished);
    EXPECT_EQ(result.scriptsApplied, 2);
    // "+third" on both rows proves the order: had 9003 run before 9002, "second" would lack it.
    // The inner select sorts the rows because list has no order of its own.
    EXPECT_EQ(scalar(QStringLiteral("select list(B, ',') from (select B from T_ONLINE order by A)")).toString(),
              QStringLiteral("first+third,second+third"));

    result = run();
    EXPECT_EQ(result.outcome, OnlineUpdate::Finished);
    EXPECT_EQ(result.scriptsApplied, 0) << "each script runs once";
    // A repeated 9002 would have added a third row.
    EXPECT_EQ(count(QStringLiteral("T_ONLINE")), 2);
}

TEST_F(OnlineServiceTest, RowsTheLocalTablesLackAreCopiedWithTheirNulls)
{
    // 5001 exists on both sides with different texts, while 5002 pairs a null KODA with an empty
    // IME, so the copy must keep the two apart.
    fillSource({QStringLiteral("insert into BOKSI (BOKS, KODA, IME, OPIS) values (5001, 'K1', null, 'first')"),
                QStringLiteral("insert into BOKSI (BOKS, KODA, IME, OPIS) values (5002, null, '', 'second')"),
                QStringLiteral("insert into DOPOLNILA (DOPOLNILO, KODA, OPIS) values (6001, 'D', 'additive')")});
    exec(QStringLiteral("insert into BOKSI (BOKS, OPIS) values (5001, 'here already')"));
    // The lower-case name has to be accepted as well.
    setTables({QStringLiteral("BOKSI"), QStringLiteral("dopolnila")});
    startService();

    int tablesDone = 0;
    OnlineUpdateProgress progress;
    // The callback gets the number of tables done so far, so the last call leaves 2.
    progress.tablesCopied = [&](int done) { tablesDone = done; };
    const OnlineUpdate::Result result = run(progress);
    EXPECT_EQ(result.outcome, OnlineUpdate::Finished);
    EXPECT_EQ(tablesDone, 2);
    // 5002 and 6001 are copied; 5001 is already there and does not count.
    EXPECT_EQ(result.rowsCopied, 2);
    const auto copied = rows(QStringLiteral("select KODA, IME, OPIS from BOKSI where BOKS = 5002"));
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_TRUE(copied[0].value(QStringLiteral("KODA")).isNull()) << "a null stays null";
    EXPECT_EQ(copied[0].value(QStringLiteral("IME")).toString(), QString());
    // toString gives an empty string for a null as well, so isNull is needed to tell them apart.
    EXPECT_FALSE(copied[0].value(QStringLiteral("IME")).isNull());
    // A row with a known key is left as it is, not updated.
    EXPECT_EQ(scalar(QStringLiteral("select OPIS from BOKSI where BOKS = 5001")).toString(), QStringLiteral("here already"));
    EXPECT_EQ(count(QStringLiteral("DOPOLNILA"), QStringLiteral("DOPOLNILO = 6001")), 1);
    // At least, not exactly: the generator is never lowered, so one that already stood higher
    // stays there.
    EXPECT_GE(scalar(QStringLiteral("select gen_id(GEN_BOKSI_ID, 0) from RDB$DATABASE")).toLongLong(), 5002);
    EXPECT_GE(scalar(QStringLiteral("select gen_id(GEN_DOPOLNILA_ID, 0) from RDB$DATABASE")).toLongLong(), 6001);

    EXPECT_EQ(run().rowsCopied, 0) << "a second run finds nothing new";
}

TEST_F(OnlineServiceTest, AHostileTableEndsTheCopyAndTheTablesBeforeItStay)
{
    fillSource({QStringLiteral("insert into BOKSI (BOKS, OPIS) values (5001, 'copied')")});
    const int users = count(QStringLiteral("UPORABNIKI"));
    for (const QString &hostile : {QStringLiteral("UPORABNIKI"), QStringLiteral("SYSUPDATES"), QStringLiteral("BOKSI; delete from MIXI")}) {
        // BOKSI comes first, so it is finished before the refused name is reached.
        setTables({QStringLiteral("BOKSI"), hostile});
        startService();
        try {
            run();
            ADD_FAILURE() << hostile.toStdString() << ": accepted";
        } catch (const AppError &error) {
            // Ten characters cover both plain names in full and give "BOKSI; del" for the third,
            // which the accepted BOKSI would not match.
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(hostile.left(10))) << error.what();
        }
        // From the second pass on the row is already there, so 1 also shows that it was not copied
        // twice.
        EXPECT_EQ(count(QStringLiteral("BOKSI"), QStringLiteral("BOKS = 5001")), 1);
        EXPECT_EQ(count(QStringLiteral("UPORABNIKI")), users);
        // Stops the process before the next pass starts a new one on a fresh copy of the source.
        stopService();
    }
}

TEST_F(OnlineServiceTest, StopRollsBackTheTableInWork)
{
    serveBoxes(50);
    int reports = 0;
    OnlineUpdateProgress progress;
    progress.rowsCopied = [&](int) { ++reports; };
    // Asks to stop after the second report, in the middle of the table. The 50 rows must give at
    // least two reports, or the run would simply finish.
    progress.stopRequested = [&] { return reports >= 2; };
    const OnlineUpdate::Result result = run(progress);
    EXPECT_EQ(result.outcome, OnlineUpdate::Stopped);
    // Rows already inserted are rolled back with the table, so the next run finds all 50 missing.
    EXPECT_EQ(count(QStringLiteral("BOKSI"), QStringLiteral("BOKS > 5000")), 0);
    EXPECT_EQ(run().rowsCopied, 50) << "the next run copies the whole table";
}

TEST_F(OnlineServiceTest, TheToolRunsTheSameUpdateForAScheduledJob)
{
    fillSource({QStringLiteral("insert into BOKSI (BOKS, OPIS) values (5001, 'by the tool')")});
    // Changes no row but still counts as a script, so recorded(9301) shows whether scripts ran
    // without disturbing the data.
    setScript(1, 9301, QStringLiteral("update BOKSI set OPIS = OPIS where 1 = 0;"));
    setTables({QStringLiteral("BOKSI")});
    startService();
    const OnlineServiceSettings service = settings();
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("va_data.def"));
    const auto writeSettings = [&](const QString &userPassword) {
        // The file is written in the installation's code page because the password holds a
        // non-ASCII letter. Host and port of the service go under [DATABASE], its users under
        // [OnlineService]. The last arg call fills %3 and %4 together, so a percent sign in the
        // password is not taken for a place marker.
        WriteFile(settingsFile, codePage().encode(QStringLiteral("[DATABASE]\r\nHostName=%1\r\nPort=%2\r\n[OnlineService]\r\n"
                                                                 "PreLoginUser=guest\r\nUserName=update\r\nPassword=%3\r\nCAFile=%4\r\n")
                                                      .arg(service.hostName).arg(service.port).arg(userPassword, service.caFile)));
    };
    const QStringList arguments = {QStringLiteral("online"), QStringLiteral("--db"), db->params().database,
                                   QStringLiteral("--settings"), settingsFile};
    // The database password goes through the environment and stays out of the argument list.
    const QHash<QString, QString> environment = {{QStringLiteral("PIGMORA_DB_PASSWORD"), db->params().password}};

    // The refused logon comes first, while the script is still unrecorded, so the check below
    // proves that nothing ran.
    writeSettings(QStringLiteral("wrong"));
    DbToolRun run = runDbTool(arguments, environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QStringLiteral("Server user validation failed."))) << run.output.toStdString();
    EXPECT_FALSE(recorded(9301));

    writeSettings(QString::fromUtf8(password));
    run = runDbTool(arguments, environment);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
    // The local database lacks 5001, so exactly one row is copied.
    EXPECT_TRUE(run.output.contains(QStringLiteral("Tables copied: 1, rows: 1"))) << run.output.toStdString();
    EXPECT_TRUE(recorded(9301));
    EXPECT_EQ(count(QStringLiteral("BOKSI"), QStringLiteral("BOKS = 5001")), 1);
}

} // namespace

/*
 * Puts DatabaseUpdate to work on real database files, with a server process that hands out
 * archives from a local folder. The fixture prepares an installed database at 5.13 and a published
 * copy at 5.14, and counts how often the update closes and reopens the program's connection. The
 * tests follow a full replacement, then failures at successive stages, checking that the database
 * and the earlier backup survive. The last ones repeat the update over HTTPS and FTP and through
 * the command line tool. Files are copied or packed only after the connection that changed them
 * has ended.
 */
#include "UpdateTestSupport.h"

#include "update/DatabaseUpdate.h"
#include "update/UpdateLog.h"
#include "update/UpdateServerAddress.h"

#include "core/db/DbConnection.h"
#include "core/db/DbQuery.h"
#include "support/DatabaseFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives the 32 raw bytes of the digest, so a failed comparison does not print a whole database.
QByteArray sha256(const QString &path)
{
    return QCryptographicHash::hash(ReadFile(path), QCryptographicHash::Sha256);
}

// Joins the two columns into the form the server announces: 5 and 13 become "5.13".
QString versionOf(DbConnection &connection)
{
    DbQuery query(connection, QStringLiteral("select DB_MAJOR || '.' || DB_MINOR from SYSVERSION"));
    return query.scalar().toString();
}

// The texts of the log, without the time in front of each line.
QStringList textsOf(const UpdateLog &log)
{
    // Drops the first two fields separated by spaces and keeps the rest of the line, including its
    // own spaces.
    QStringList texts;
    for (const QString &line : log.lines())
        texts.append(line.section(QLatin1Char(' '), 2));
    return texts;
}

// A shop's database at version 5.13, an update server's folder with a 5.14 database in "good/", and
// the program's connection, which the update closes and reopens.
class DatabaseUpdateTest : public ::testing::Test
{
protected:
    // The order matters: the installed file is stamped 5.13 first, then copied, and only the copy
    // is raised to 5.14 and packed. m_live opens last, so no connection of the fixture holds the
    // file while it is copied.
    void SetUp() override
    {
        m_db = TestDatabase::fromTemplate();
        m_databasePath = m_db->filePath();
        m_fileName = QFileInfo(m_databasePath).fileName();
        {
            // The inner block ends this connection before the file is copied below; a copy taken
            // while it was open could miss pages not yet written.
            DbConnection connection;
            connection.open(m_db->params());
            RunStatements(connection, {QStringLiteral("update SYSVERSION set DB_MAJOR = 5, DB_MINOR = 13")});
        }
        // Through a server, the server's own user opens the publisher's copy.
        QFile::setPermissions(m_work.path(), QFile::Permissions(0x7777));
        // The copy keeps the installed file's name, because the update refuses an archive whose
        // entry is called something else.
        m_newDatabase = m_work.filePath(m_fileName);
        ASSERT_TRUE(QFile::copy(m_databasePath, m_newDatabase));
        // Each hex digit covers one class of users, with 6 for read and write. The folder above
        // has 7, since entering a folder needs the execute bit too.
        QFile::setPermissions(m_newDatabase, QFile::Permissions(0x6666));
        {
            // Besides the version, a row in ZETON marks the new file, so a test can tell that the
            // data was replaced and not just the number.
            DbConnection connection;
            connection.open(TestDatabase::paramsFor(m_newDatabase));
            RunStatements(connection, {QStringLiteral("update SYSVERSION set DB_MAJOR = 5, DB_MINOR = 14"),
                                       QStringLiteral("update or insert into ZETON (KLJUC, OPIS) values ('UPDATED', 'yes') matching (KLJUC)")});
        }
        publish(QStringLiteral("good"), {{m_fileName, ReadFile(m_newDatabase)}});
        m_live.open(m_db->params());
    }

    // Writes the folder's archive under the name the update asks for, replacing an earlier one.
    // With `stored` the entries go in uncompressed, so their bytes can be found in the archive. A
    // failed ASSERT leaves only this helper, not the calling test.
    void publish(const QString &folder, const QList<QPair<QString, QByteArray>> &entries, bool stored = false)
    {
        ASSERT_TRUE(QDir(m_root.path()).mkpath(folder));
        WriteZip(QDir(m_root.path()).filePath(folder + QStringLiteral("/baza51.zip")), entries, stored);
    }

    // The update gets the connection only through these two callbacks. The counters tell whether a
    // run got as far as closing it. Both callbacks capture the fixture, so a target must not
    // outlive it.
    DatabaseUpdate::Target target()
    {
        return {m_db->params(), [this] { m_live.close(); ++m_closed; }, [this] { m_live.open(m_db->params()); ++m_reopened; }};
    }

    // Runs an update as a program whose database is at 5.13. A test that has moved on from that
    // version has to build its own DatabaseUpdate. The short timeouts keep the case of the silent
    // server from holding up the run.
    bool runUpdate(const UpdateServerAddress &server, const QString &announced = QStringLiteral("5.14"))
    {
        DatabaseUpdate update(server, target(), m_log, m_temp.path());
        update.setTimeouts(5, 2);
        return update.run(announced, 5, 13);
    }

    // Members are destroyed in reverse order, so m_live goes before the folders and the database
    // it is attached to.
    std::unique_ptr<TestDatabase> m_db;
    QString m_databasePath, m_fileName, m_newDatabase;
    // m_work holds the test's own files, m_root is what the server hands out, and m_temp receives
    // the download.
    QTemporaryDir m_work, m_root, m_temp;
    DbConnection m_live;
    UpdateLog m_log;
    int m_closed = 0, m_reopened = 0;
};

TEST_F(DatabaseUpdateTest, ReplacesTheDatabaseAndKeepsTheOldOneAsBackup)
{
    const QString backupPath = DatabaseUpdate::backupPathOf(m_databasePath);
    // A backup from an earlier update is already there, so the run has to replace it and not just
    // create one.
    WriteFile(backupPath, "an older backup");
    const UpdateServerProcess server(m_root.path());
    ASSERT_TRUE(runUpdate(UpdateServerAddress(server.baseUrl() + QStringLiteral("good"), {}, {}))) << m_log.text().toStdString();

    ASSERT_TRUE(m_live.isOpen());
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(m_reopened, 1);
    // Asked through m_live, the program's own connection, which shows that it was reopened on the
    // new file.
    EXPECT_EQ(versionOf(m_live), QStringLiteral("5.14"));
    DbQuery marker(m_live, QStringLiteral("select OPIS from ZETON where KLJUC = 'UPDATED'"));
    EXPECT_EQ(marker.scalar().toString(), QStringLiteral("yes"));

    // The backup is the old database, and it is in use again (it opens).
    EXPECT_EQ(QFileInfo(backupPath).ownerId(), QFileInfo(m_databasePath).ownerId());
    DbConnection backup;
    backup.open(TestDatabase::paramsFor(backupPath));
    EXPECT_EQ(versionOf(backup), QStringLiteral("5.13"));
    backup.close();

    const QString archive = QDir(m_temp.path()).filePath(QStringLiteral("baza51.zip"));
    // The order of these lines is the order of the work: the new file is unpacked beside the
    // database, the old one is backed up, and only then is it replaced.
    const QStringList expected = {
        QStringLiteral("Transferring baza51.zip"),
        QStringLiteral("Unzipping from ") + archive + QStringLiteral(" to ") + m_databasePath + QStringLiteral(".update"),
        QStringLiteral("- Creating Database backup"),
        QStringLiteral("Copying from ") + m_databasePath + QStringLiteral(" to ") + backupPath,
        QStringLiteral("Backup created"),
        QStringLiteral("Replacing ") + m_databasePath,
        QStringLiteral("Reconnecting to database..."),
        QStringLiteral("Database update done."),
    };
    const QStringList texts = textsOf(m_log);
    ASSERT_FALSE(texts.isEmpty());
    // The opening line carries a time that changes with each run, so only its start is compared;
    // the others must match exactly.
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Log started at: ")));
    EXPECT_EQ(texts.mid(1), expected);
    // Neither the download nor the unpacked file may be left behind after success.
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_FALSE(QFile::exists(m_databasePath + QStringLiteral(".update")));
}

// Every bad archive or server leaves the database and the previous backup as they were.
TEST_F(DatabaseUpdateTest, BadArchivesAndServersChangeNothing)
{
    // A valid 5.14 database goes into the badly named archives, so the name or the number of
    // entries is the only thing left to object to.
    const QByteArray database = ReadFile(m_newDatabase);
    publish(QStringLiteral("parent"), {{QStringLiteral("../") + m_fileName, database}});
    publish(QStringLiteral("absolute"), {{QStringLiteral("/tmp/") + m_fileName, database}});
    publish(QStringLiteral("folder"), {{QStringLiteral("db/") + m_fileName, database}});
    publish(QStringLiteral("extra"), {{m_fileName, database}, {QStringLiteral("readme.txt"), "hello"}});
    publish(QStringLiteral("other-name"), {{QStringLiteral("Other.fdb"), database}});
    // The upper-case name still gets past the name check, so this archive is refused for its
    // content and not for its name.
    publish(QStringLiteral("not-a-database"), {{m_fileName.toUpper(), QByteArray(64 * 1024, 'x')}});
    // Stored without compression so that MARKER can be found in the archive. Changing its M to N
    // leaves the archive's structure whole, but the content no longer agrees with the recorded
    // checksum.
    publish(QStringLiteral("crc"), {{m_fileName, QByteArray("MARKER") + QByteArray(1000, 'y')}}, true);
    QByteArray damaged = ReadFile(QDir(m_root.path()).filePath(QStringLiteral("crc/baza51.zip")));
    damaged[damaged.indexOf("MARKER")] = 'N';
    WriteFile(QDir(m_root.path()).filePath(QStringLiteral("crc/baza51.zip")), damaged);
    const QByteArray good = ReadFile(QDir(m_root.path()).filePath(QStringLiteral("good/baza51.zip")));
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("cut")));
    // A ZIP file keeps its directory at the end, so half of one has no list of entries to read.
    WriteFile(QDir(m_root.path()).filePath(QStringLiteral("cut/baza51.zip")), good.left(good.size() / 2));

    {
        // Built from the newer copy and set back to 5.12 in a folder of its own, which leaves
        // m_newDatabase untouched.
        const QString older = m_work.filePath(QStringLiteral("older/")) + m_fileName;
        ASSERT_TRUE(QDir(m_work.path()).mkpath(QStringLiteral("older")));
        ASSERT_TRUE(QFile::copy(m_newDatabase, older));
        QFile::setPermissions(QFileInfo(older).absolutePath(), QFile::Permissions(0x7777));
        DbConnection connection;
        connection.open(TestDatabase::paramsFor(older));
        RunStatements(connection, {QStringLiteral("update SYSVERSION set DB_MINOR = 12")});
        // Closed by hand because the file is read on the next line, still inside the block.
        connection.close();
        publish(QStringLiteral("older"), {{m_fileName, ReadFile(older)}});
    }

    const UpdateServerProcess server(m_root.path());
    const QString base = server.baseUrl();
    // Each case is meant to fail on one point only, and `reason` is the text that proves it. The
    // good archive holds 5.14, so announcing 5.15 makes the two disagree. The older one is
    // announced as 5.12, in agreement with its content, so what remains is that it is not newer
    // than 5.13.
    const struct { const char *label; QString url, announced, reason; } cases[] = {
        {"entry in the parent folder", base + "parent", "5.14", "is not a plain file name"},
        {"absolute entry", base + "absolute", "5.14", "is not a plain file name"},
        {"entry in a folder", base + "folder", "5.14", "is not a plain file name"},
        {"extra entry", base + "extra", "5.14", "it holds 2 entries"},
        {"another file name", base + "other-name", "5.14", "instead of"},
        {"not a database", base + "not-a-database", "5.14", "does not hold a formula database"},
        {"CRC error", base + "crc", "5.14", "damaged"},
        {"truncated archive", base + "cut", "5.14", "cannot be read"},
        {"other version than announced", base + "good", "5.15", "the server announced 5.15"},
        {"older version", base + "older", "5.12", "not newer"},
        {"404", base + "missing", "5.14", "Error 404. File does not exists: " + base + "missing/baza51.zip"},
        {"500", base + "fault/500/good", "5.14", "Error 500"},
        {"silence", base + "fault/silent/good", "5.14", "Error 28"},
        {"truncated body", base + "fault/truncated/good", "5.14", "Error 18"},
    };
    const QString backupPath = DatabaseUpdate::backupPathOf(m_databasePath);
    WriteFile(backupPath, "an older backup");
    // The digest covers the whole file, so a single changed byte would show.
    const QByteArray before = sha256(m_databasePath);
    for (const auto &c : cases) {
        // The log is shared by all cases; without this, the text of an earlier failure could
        // satisfy the checks of a later one.
        m_log.clear();
        EXPECT_FALSE(runUpdate(UpdateServerAddress(c.url, {}, {}), c.announced)) << c.label;
        EXPECT_EQ(sha256(m_databasePath), before) << c.label;
        EXPECT_EQ(ReadFile(backupPath), QByteArray("an older backup")) << c.label;
        EXPECT_TRUE(m_log.has(QStringLiteral("Upgrade not complete!"))) << c.label;
        EXPECT_TRUE(m_log.text().contains(c.reason)) << c.label << "\n" << m_log.text().toStdString();
        EXPECT_TRUE(m_live.isOpen()) << c.label;
        EXPECT_FALSE(QFile::exists(m_databasePath + QStringLiteral(".update"))) << c.label;
    }
    // A total over all the cases: each of these faults is found before the update asks the program
    // to let go of its connection.
    EXPECT_EQ(m_closed, 0) << "no failure above may reach the database";
    // Read only after the loop, because a query starts a transaction, which can change the file's
    // header and with it the digest compared above.
    EXPECT_EQ(versionOf(m_live), QStringLiteral("5.13"));
}

TEST_F(DatabaseUpdateTest, RefusedWhileAnotherWorkstationIsAttached)
{
    const QString backupPath = DatabaseUpdate::backupPathOf(m_databasePath);
    WriteFile(backupPath, "an older backup");
    // A second session stands in for another workstation and stays attached throughout the run.
    DbConnection other;
    other.open(m_db->params());
    const UpdateServerProcess server(m_root.path());
    EXPECT_FALSE(runUpdate(UpdateServerAddress(server.baseUrl() + QStringLiteral("good"), {}, {})));

    EXPECT_TRUE(m_log.text().contains(QStringLiteral("Other users are working with the database"))) << m_log.text().toStdString();
    EXPECT_TRUE(m_log.has(QStringLiteral("Upgrade not complete!")));
    EXPECT_EQ(ReadFile(backupPath), QByteArray("an older backup"));
    // Unlike the bad archives, this is noticed only once the program's own connection is closed,
    // so the update must open it again after refusing.
    EXPECT_EQ(m_reopened, 1);
    ASSERT_TRUE(m_live.isOpen());
    EXPECT_EQ(versionOf(m_live), QStringLiteral("5.13"));
    // The other session was never thrown out and goes on working.
    EXPECT_EQ(versionOf(other), QStringLiteral("5.13"));
    // A write, not just a read: the database must not be left locked or read-only by the refused
    // update.
    RunStatements(other, {QStringLiteral("update or insert into ZETON (KLJUC, OPIS) values ('STILL', 'here') matching (KLJUC)")});
}

TEST_F(DatabaseUpdateTest, RemoteServersAreRefusedBeforeAnyTransfer)
{
    DatabaseUpdate::Target remote = target();
    // The host name in front of the path makes this a database on another machine, whose file the
    // update cannot replace from here. The path is otherwise the real one, so the host alone
    // causes the refusal.
    remote.params.database = QStringLiteral("shopserver:") + m_databasePath;
    DatabaseUpdate update(UpdateServerAddress(QStringLiteral("http://127.0.0.1:9/"), {}, {}), remote, m_log, m_temp.path());
    EXPECT_FALSE(update.run(QStringLiteral("5.14"), 5, 13));
    EXPECT_TRUE(m_log.text().contains(QStringLiteral("shopserver"))) << m_log.text().toStdString();
    // The refusal comes before the download, so the server address above is not used and need not
    // answer.
    EXPECT_FALSE(m_log.has(QStringLiteral("Transferring baza51.zip")));
    EXPECT_EQ(m_closed, 0);
}

// The same update over HTTPS with a certificate the test made, and over FTP with a login.
TEST_F(DatabaseUpdateTest, ReplacesOverHttpsAndFtp)
{
    const QString certificate = m_work.filePath(QStringLiteral("cert.pem"));
    const QString key = m_work.filePath(QStringLiteral("key.pem"));
    MakeCertificate(certificate, key);
    WriteFile(m_work.filePath(QStringLiteral("password")), "s3cret");
    {
        const UpdateServerProcess https(m_root.path(), {QStringLiteral("--tls"), QStringLiteral("--cert"), certificate,
                                                        QStringLiteral("--key"), key});
        UpdateServerAddress address(https.baseUrl() + QStringLiteral("good"), {}, {});
        // The certificate comes from no known authority, so the update has to be given it as the
        // one to trust.
        address.setCaFile(certificate);
        ASSERT_TRUE(runUpdate(address)) << m_log.text().toStdString();
        EXPECT_EQ(versionOf(m_live), QStringLiteral("5.14"));
    }
    {
        // The installed database is now at 5.14, and the same version again would be refused as
        // not newer. The published copy is therefore raised to 5.15.
        DbConnection connection;
        connection.open(TestDatabase::paramsFor(m_newDatabase));
        RunStatements(connection, {QStringLiteral("update SYSVERSION set DB_MINOR = 15")});
    }
    // The archive still holds the earlier bytes, so the changed file has to be packed again.
    publish(QStringLiteral("good"), {{m_fileName, ReadFile(m_newDatabase)}});
    const UpdateServerProcess ftp(m_root.path(), {QStringLiteral("--ftp"), QStringLiteral("--user"), QStringLiteral("shop"),
                                                  QStringLiteral("--password-file"), m_work.filePath(QStringLiteral("password"))});
    m_log.clear();
    // Built here and not through runUpdate(), which would state 5.13 as the installed version;
    // after the first round it is 5.14.
    DatabaseUpdate update(UpdateServerAddress(ftp.baseUrl() + QStringLiteral("good"), QStringLiteral("shop"), QStringLiteral("s3cret")),
                          target(), m_log, m_temp.path());
    ASSERT_TRUE(update.run(QStringLiteral("5.15"), 5, 14)) << m_log.text().toStdString();
    EXPECT_EQ(versionOf(m_live), QStringLiteral("5.15"));
    // The FTP login must not reach the log, not even as part of an address.
    EXPECT_FALSE(m_log.text().contains(QStringLiteral("s3cret")));
}

} // namespace

namespace {

// The tool's update for a server's scheduled job: the same checks, the log on its output, and the exit
// status saying whether the database is current.
TEST_F(DatabaseUpdateTest, ToolUpdatesFromTheCommandLine)
{
    // The tool learns the announced version from this description, under [dbversion], where the
    // other tests pass it in directly.
    const QByteArray description = "[update]\r\nnewversion=0\r\n[dbversion]\r\nnewversion=5.14\r\n";
    WriteFile(QDir(m_root.path()).filePath(QStringLiteral("good/pigmora5.inf")), description);
    publish(QStringLiteral("extra"), {{m_fileName, ReadFile(m_newDatabase)}, {QStringLiteral("readme.txt"), "hello"}});
    WriteFile(QDir(m_root.path()).filePath(QStringLiteral("extra/pigmora5.inf")), description);
    const UpdateServerProcess server(m_root.path());
    // The tool runs as a separate process, and an update is refused while any other session is
    // attached, so the fixture's connection has to go first.
    m_live.close();

    // The tool's own attach changes the file's header, so the version tells what it holds.
    const struct { const char *label; QString folder; int status; const char *output, *version; } cases[] = {
        {"no description", "missing", 1, "Upgrade not complete!", "5.13"},
        {"bad archive", "extra", 1, "Upgrade not complete!", "5.13"},
        {"newer database", "good", 0, "Database update done.", "5.14"},
        {"already current", "good", 0, "No new updates", "5.14"},
    };
    for (const auto &c : cases) {
        QProcess tool;
        // Starts from the current environment so that the tool keeps its usual settings, and adds
        // the password there; the other connection details go as arguments.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PIGMORA_DB_PASSWORD"), m_db->params().password);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(PIGMORA_DBTOOL), {QStringLiteral("update"), server.baseUrl() + c.folder, QStringLiteral("--db"),
                                                    m_db->params().database, QStringLiteral("--user"), m_db->params().user});
        ASSERT_TRUE(tool.waitForFinished(120000)) << c.label;
        // Both streams are joined, so a message counts whichever one the tool wrote it to.
        const QString output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        EXPECT_EQ(tool.exitCode(), c.status) << c.label << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromLatin1(c.output))) << c.label << "\n" << output.toStdString();
        // Opened only after the tool has finished and closed again before the next case, or that
        // run would find this session attached and refuse.
        m_live.open(m_db->params());
        EXPECT_EQ(versionOf(m_live), QString::fromLatin1(c.version)) << c.label;
        m_live.close();
    }
}

} // namespace

#include "core/db/DbConnection.h"
#include "core/db/DbQuery.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

namespace {

// The real program, started headless on a copy of the demo database with a settings file of its own
// in the installation folder and a user whose language is chosen.
class RunningProgram
{
public:
    explicit RunningProgram(const TestDatabase &db)
        : RunningProgram(db.params().database, db.params().user, db.params().password)
    {
    }

    RunningProgram(const QString &database, const QString &user, const QString &password)
        : m_installDir(QFileInfo(QStringLiteral(PIGMORA_EXECUTABLE)).absoluteDir())
        , m_defName(QStringLiteral("signal-test-%1.def").arg(QCoreApplication::applicationPid()))
    {
        QFile demo(m_installDir.filePath(QStringLiteral("va_data.def")));
        EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
        QByteArray settings = demo.readAll();
        settings.replace("ServerName=db/Marokom.gdb", "ServerName=" + database.toUtf8());
        QFile own(m_installDir.filePath(m_defName));
        EXPECT_TRUE(own.open(QIODevice::WriteOnly) && own.write(settings) == settings.size());
        QDir(m_home.path()).mkpath(QStringLiteral(".config/Dravik"));
        QFile userSettings(m_home.filePath(QStringLiteral(".config/Dravik/Pigmora50.conf")));
        EXPECT_TRUE(userSettings.open(QIODevice::WriteOnly) && userSettings.write("[Verzija]\nJezik=S\n") > 0);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PIGMORA_UNATTENDED"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(PIGMORA_EXECUTABLE), {m_defName, user, password});
    }

    ~RunningProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
        QFile::remove(m_installDir.filePath(m_defName));
    }

    QProcess &process() { return m_process; }

private:
    QDir m_installDir;
    QString m_defName;
    QTemporaryDir m_home;
    QProcess m_process;
};

// Attachments to the database other than the one asking; a fresh connection each time, as the
// monitoring tables keep what one transaction first saw.
int otherAttachments(const TestDatabase &db)
{
    DbConnection connection;
    connection.open(db.params());
    DbQuery query(connection, QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                             "where MON$ATTACHMENT_ID <> current_connection and MON$SYSTEM_FLAG = 0"));
    return query.scalar().toInt();
}

// Whether the process holds the database file open: the embedded engine's attachment. The monitoring
// tables can miss it: when the test's own last connection to the file closes, its engine removes the
// shared monitoring file that the program still uses, and the next connection starts a new one.
bool holdsFileOpen(qint64 pid, const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &descriptor : descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (!target.isEmpty() && descriptor.symLinkTarget() == target)
            return true;
    return false;
}

TEST(ShutdownSignalTest, StopSignalsCloseTheProgramAndFreeTheDatabaseAtOnce)
{
    const struct { int signal; const char *name; } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    // Every case's database stays until the end: a file made after another was removed may get its
    // inode, which names the engine's shared monitoring memory, and the program's attachment would then
    // not show in the monitoring tables.
    std::vector<std::unique_ptr<TestDatabase>> databases;
    for (const auto &c : cases) {
        const std::unique_ptr<TestDatabase> &db = databases.emplace_back(TestDatabase::fromTemplate());
        RunningProgram program(*db);
        QProcess &process = program.process();
        ASSERT_TRUE(process.waitForStarted()) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (!TestDatabase::throughServer() && holdsFileOpen(process.processId(), db->filePath()))
                || otherAttachments(*db) > 0;
        }, 30000))
            << c.name << ": " << process.readAll().toStdString();
        QTest::qWait(1500); // the main window comes up after the login
        ASSERT_EQ(process.state(), QProcess::Running) << c.name << ": " << process.readAll().toStdString();

        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(process.processId()), c.signal);
        ASSERT_TRUE(process.waitForFinished(10000)) << c.name << " left the program running";
        EXPECT_LT(clock.elapsed(), 3000) << c.name;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(process.exitCode(), 0) << c.name << ": " << process.readAll().toStdString();

        EXPECT_EQ(otherAttachments(*db), 0) << c.name << ": the database opens again, with nobody else on it";
    }
}

// A login that fails ends the program with its message and status 1, whatever failed.
TEST(ShutdownSignalTest, AFailedLoginEndsTheProgramWithStatusOne)
{
    const auto db = TestDatabase::fromTemplate();
    const struct
    {
        const char *name;
        QString database, user, password;
        bool serverOnly; // the embedded engine takes any password
    } cases[] = {
        {"unknown user", db->params().database, QStringLiteral("NIKOGAR"), QStringLiteral("x"), false},
        {"wrong password", db->params().database, db->params().user, QStringLiteral("napacno"), true},
        {"stopped server", QStringLiteral("127.0.0.1/1:") + db->filePath(), db->params().user, db->params().password, false},
    };
    for (const auto &c : cases) {
        if (c.serverOnly && !TestDatabase::throughServer())
            continue;
        RunningProgram program(c.database, c.user, c.password);
        QProcess &process = program.process();
        ASSERT_TRUE(process.waitForStarted()) << c.name;
        ASSERT_TRUE(process.waitForFinished(30000)) << c.name << " left the program running";
        const QString output = QString::fromUtf8(process.readAll());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.name << ": " << output.toStdString();
        EXPECT_EQ(process.exitCode(), 1) << c.name << ": " << output.toStdString();
        EXPECT_FALSE(output.trimmed().isEmpty()) << c.name << ": the program said nothing";
    }
}

} // namespace

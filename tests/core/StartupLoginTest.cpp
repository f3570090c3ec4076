#include "core/LoginFixture.h"

#include "core/dm/TdmMain.h"
#include "core/startup/StartupLogin.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

class StartupLoginTest : public LoginFixture
{
protected:
    LoginResult login(const QStringList &arguments)
    {
        m_login = std::make_unique<StartupLogin>(m_install.path(), CommandLine(arguments), m_settings);
        return m_login->DatabaseLogin();
    }

    UserSettings m_settings;
    std::unique_ptr<StartupLogin> m_login;
};

const QString AbortShown = QStringLiteral("error: Error on database login: \r\n\r\nOperation aborted");

} // namespace

TEST_F(StartupLoginTest, LogsInAndSetsUpThePrivateFolder)
{
    writeSettings(m_db->params().database);
    ASSERT_EQ(login(loginArguments()), LoginResult::LoggedIn) << m_messages.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_messages.shown.isEmpty());
    TdmMain &dm = *m_login->dmMain();
    EXPECT_EQ(dm.UserName().toUpper(), m_db->params().user.toUpper());
    EXPECT_EQ(dm.UserFullName(), QStringLiteral("Skrbnik"));
    EXPECT_EQ(dm.UserRole(), QStringLiteral("BOSS"));
    EXPECT_TRUE(dm.RightsBlankOK());
    EXPECT_TRUE(dm.PrivateDir.endsWith(QStringLiteral("PIGMORA50")));
    EXPECT_TRUE(QDir(dm.PrivateDir).exists());
}

TEST_F(StartupLoginTest, NoRootFolder)
{
    EXPECT_EQ(login(loginArguments()), LoginResult::Error);
    EXPECT_EQ(m_messages.shown, QStringList({QStringLiteral("error: Ne najdem osnovne mape Marovia"), AbortShown}));
    EXPECT_EQ(StartupLogin::resultMessage(LoginResult::Error), QStringLiteral("Undefined error (logError)"));
}

TEST_F(StartupLoginTest, EmptyServerName)
{
    writeSettings(QString());
    EXPECT_EQ(login(loginArguments()), LoginResult::Error);
    EXPECT_EQ(m_messages.shown, QStringList({AbortShown}));
}

TEST_F(StartupLoginTest, NothingListeningIsAConnectionFailureOnEveryPlatform)
{
    writeSettings(QStringLiteral("localhost/3099:") + m_db->filePath());
    EXPECT_EQ(login(loginArguments()), LoginResult::Error);
    ASSERT_EQ(m_messages.shown.size(), 1);
    EXPECT_TRUE(m_messages.shown.at(0).startsWith(
        QStringLiteral("warning: Connection to database server failed!\r\nDatabase service (fbguard.exe, fbserver.exe) might be disabled.\r\n(")))
        << m_messages.shown.at(0).toStdString();
}

TEST_F(StartupLoginTest, UserTheDatabaseDoesNotRegister)
{
    writeSettings(m_db->params().database);
    DbConnection connection;
    connection.open(m_db->params());
    RunStatements(connection, {QStringLiteral("delete from UPORABNIKI")});
    connection.close();
    EXPECT_EQ(login(loginArguments()), LoginResult::InvalidUser);
    EXPECT_TRUE(m_messages.shown.isEmpty());
    EXPECT_FALSE(m_login->dmMain()->connected());
    EXPECT_EQ(StartupLogin::resultMessage(LoginResult::InvalidUser), QStringLiteral("Invalid user (logInvalidUser)"));
}

TEST_F(StartupLoginTest, WrongPasswordAtAServer)
{
    if (!TestDatabase::throughServer())
        GTEST_SKIP() << "the embedded engine checks no password; set PIGMORA_TEST_SERVER";
    writeSettings(m_db->params().database);
    EXPECT_EQ(login({QStringLiteral("x"), m_db->params().user, QStringLiteral("wrong-password")}), LoginResult::InvalidUser);
    ASSERT_EQ(m_messages.shown.size(), 1);
    EXPECT_TRUE(m_messages.shown.at(0).startsWith(
        QStringLiteral("warning: Login failed!\r\nCheck your user name and pasword.\r\npassword is case sensitive!\r\n\r\n(Your user name and password")))
        << m_messages.shown.at(0).toStdString();
}

// Sets an environment variable for one scope (empty: unset).
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedEnvironment() { m_wasSet ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_wasSet;
};

TEST_F(StartupLoginTest, PrivateFolderIsTheUsersOwnAndClosedToOthers)
{
    writeSettings(m_db->params().database);
    QTemporaryDir runtime;
    QTemporaryDir cache;
    const QString runtimeFolder = QDir(runtime.path()).filePath(QStringLiteral("PIGMORA50"));
    const QString cacheFolder = QDir(cache.path()).filePath(QStringLiteral("PIGMORA50"));
    const struct
    {
        const char *what;
        QString runtimeDir;
        std::function<void()> before;
        QString expected;
    } cases[] = {
        {"the session's runtime folder", runtime.path(), [] {}, runtimeFolder},
        {"the cache folder without one", QString(), [] {}, cacheFolder},
        {"a runtime folder that is gone", runtime.path() + QStringLiteral("/gone"), [] {}, cacheFolder},
        {"an existing folder open to others", runtime.path(),
         [&] {
             QDir().mkdir(runtimeFolder);
             QFile::setPermissions(runtimeFolder, QFile::Permissions(0x7777));
         },
         runtimeFolder},
    };
    for (const auto &c : cases) {
        QDir(runtimeFolder).removeRecursively();
        QDir(cacheFolder).removeRecursively();
        c.before();
        ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir.toLocal8Bit());
        ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path().toLocal8Bit());
        m_messages.shown.clear();
        ASSERT_EQ(login(loginArguments()), LoginResult::LoggedIn) << c.what << m_messages.shown.join(' ').toStdString();
        EXPECT_EQ(m_login->dmMain()->PrivateDir, c.expected) << c.what;
        EXPECT_EQ(QFileInfo(c.expected).permissions() & QFile::Permissions(0x0077), QFile::Permissions()) << c.what;
        EXPECT_TRUE(QFileInfo(c.expected).permissions().testFlag(QFile::WriteOwner)) << c.what;
    }
}

TEST_F(StartupLoginTest, PrivateFolderThatCannotBeTrustedEndsTheStart)
{
    writeSettings(m_db->params().database);
    QTemporaryDir runtime;
    QTemporaryDir elsewhere;
    const QString folder = QDir(runtime.path()).filePath(QStringLiteral("PIGMORA50"));
    const struct
    {
        const char *what;
        QString runtimeDir;
        std::function<void()> before;
        QString expectedFolder;
    } cases[] = {
        // A folder where nobody, root included, can create a file.
        {"cannot be made", QStringLiteral("/proc"), [] {}, QStringLiteral("/proc/PIGMORA50")},
        {"a link to another folder", runtime.path(), [&] { QFile::link(elsewhere.path(), folder); }, folder},
    };
    for (const auto &c : cases) {
        c.before();
        ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir.toLocal8Bit());
        m_messages.shown.clear();
        EXPECT_EQ(login(loginArguments()), LoginResult::Error) << c.what;
        ASSERT_EQ(m_messages.shown.size(), 1) << c.what;
        EXPECT_TRUE(m_messages.shown.at(0).startsWith(
            QStringLiteral("warning: Cannot set private directory: %1!\r\nConsult your system engineer! Error: ").arg(c.expectedFolder)))
            << m_messages.shown.at(0).toStdString();
    }
}

TEST_F(StartupLoginTest, ConfiguredLoginWhenNoUserIsGiven)
{
    writeSettings(m_db->params().database);
    QFile loginFile(m_install.filePath(QStringLiteral("va_login.def")));
    ASSERT_TRUE(loginFile.open(QIODevice::WriteOnly));
    loginFile.write("[Login]\r\nUser=" + m_db->params().user.toUtf8() + "\r\nPassword=" + m_db->params().password.toUtf8() + "\r\n");
    loginFile.close();
    // Argument 3 without argument 2 is ignored.
    EXPECT_EQ(login({QStringLiteral("x"), QString(), QStringLiteral("ignored")}), LoginResult::LoggedIn)
        << m_messages.shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartupLoginTest, InstallationLoginThatCannotBeUsedSaysWhichFileAndWhy)
{
    writeSettings(m_db->params().database);
    const QString path = m_install.filePath(QStringLiteral("va_login.def"));
    const struct
    {
        const char *what;
        std::function<void()> make;
        QString why;
    } cases[] = {
        {"missing", [] {}, QStringLiteral("No such file or directory")},
        {"a folder", [&] { QDir().mkdir(path); }, QStringLiteral("directory")},
        {"no user", [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("[Login]\r\nPassword=x\r\n");
         },
         QStringLiteral("it names no user ([Login] User=)")},
    };
    for (const auto &c : cases) {
        QFile::remove(path);
        QDir().rmdir(path);
        c.make();
        m_messages.shown.clear();
        EXPECT_EQ(login({QStringLiteral("x")}), LoginResult::Error) << c.what;
        ASSERT_EQ(m_messages.shown.size(), 1) << c.what;
        const QString shown = m_messages.shown.at(0);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("error: Cannot read the login file %1: ").arg(path))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.why, Qt::CaseInsensitive)) << shown.toStdString();
    }
}

#include "core/LoginFixture.h"

#include "core/context/AppContext.h"
#include "core/dm/TdmMain.h"
#include "ui/main/TMainForm.h"

#include <QCoreApplication>

TEST_F(LoginFixture, MainWindowTitleAfterLogin)
{
    writeSettings(m_db->params().database);
    {
        DbConnection connection;
        connection.open(m_db->params());
        RunStatements(connection, {QStringLiteral("update SYSVERSION set DB_MAJOR = 5, DB_MINOR = 13"),
                                   QStringLiteral("update ZETON set OPIS = '.7' where KLJUC = 'VERZIJA'")});
    }
    UserSettings().writeString(QStringLiteral("Verzija"), QStringLiteral("Jezik"), QStringLiteral("S"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.13.0"));
    TMainForm form(m_install.path(), CommandLine(loginArguments()));
    ASSERT_TRUE(form.loggedIn()) << m_messages.lastText().toStdString();
    form.PreActivate();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("PIGMORA v. 5.13.0, DB v. 5.13.7"));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("S"));
}

TEST_F(LoginFixture, MainWindowEndsWithTheLoginMessage)
{
    TMainForm form(m_install.path(), CommandLine(loginArguments()));
    EXPECT_FALSE(form.loggedIn());
    EXPECT_EQ(m_messages.lastText(), QStringLiteral("Undefined error (logError)"));
}

/*
 * Starts the main window through its command-line login against a test database and checks the
 * outcome: the title built from program and database versions, the state and message left by a
 * login that fails, and what each role may change. The form logs in while it is constructed, so
 * settings, versions and language have to be in place before that; the failing case skips the
 * settings.
 */
#include "core/LoginFixture.h"

#include "core/context/AppContext.h"
#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/dm/TdmMain.h"
#include "support/DbTool.h"
#include "ui/main/TMainForm.h"
#include "ui/widgets/MessageBox.h"

#include <QCoreApplication>

TEST_F(LoginFixture, MainWindowTitleAfterLogin)
{
    writeSettings(m_db->params().database);
    {
        // The inner block ends this connection before the form opens its own.
        DbConnection connection;
        connection.open(m_db->params());
        // The database part of the title is pieced together from two tables: 5 and 13 from
        // SYSVERSION, then the text '.7' from ZETON, giving 5.13.7.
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

// Operators and administrators start the program with their own logins; the database itself keeps
// each to the rights of the role that UPORABNIKI gives them.
TEST_F(LoginFixture, EachLoginStartsWithTheRightsOfItsRole)
{
    writeSettings(m_db->params().database);
    UserSettings().writeString(QStringLiteral("Verzija"), QStringLiteral("Jezik"), QStringLiteral("S"));
    const struct
    {
        QString role;
        bool writesMasterData;
    } logins[] = {{QStringLiteral("CRW"), false}, {QStringLiteral("BOSS"), true}};
    for (const auto &login : logins) {
        // Declared before the form, so the form is destroyed first and the login outlives the
        // window that uses it.
        const TestLogin account(*m_db, login.role);
        TMainForm form(m_install.path(), CommandLine({QStringLiteral("x"), account.name(), account.password()}));
        ASSERT_TRUE(form.loggedIn()) << login.role.toStdString() << ": " << MessageBox::lastText().toStdString();
        form.PreActivate();
        form.show();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.dmMain().UserRole(), login.role);
        EXPECT_EQ(form.dmMain().UserFullName(), QStringLiteral("Testni uporabnik"));

        DbConnection &connection = form.dmMain().dbConnection();
        // A refused update arrives as a DbError and clears the flag. The rollback follows in both
        // cases, so the second role starts from unchanged prices.
        bool written = true;
        connection.startTransaction();
        try {
            DbQuery price(connection, QStringLiteral("update MIXI set CENA = CENA + 1"));
            price.exec();
        } catch (const DbError &) {
            written = false;
        }
        connection.rollback();
        EXPECT_EQ(written, login.writesMasterData) << login.role.toStdString();
        form.close();
    }
}

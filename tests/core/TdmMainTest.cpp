#include "core/LoginFixture.h"

#include "core/db/DbError.h"
#include "core/db/DbQuery.h"
#include "core/dm/DbHelpers.h"
#include "core/dm/TdmMain.h"
#include "core/dm/TranslateDbError.h"
#include "core/error/AppError.h"
#include "core/startup/DatabaseVersion.h"

#include <chrono>
#include <thread>

namespace {

class TdmMainDbTest : public LoginFixture
{
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        writeSettings(m_db->params().database);
        m_dm.DataModuleCreate(m_install.path(), QStringLiteral("va_data.def"), UserSettings());
        ASSERT_TRUE(m_dm.Logon(m_db->params().user, m_db->params().password, QStringLiteral("BOSS")));
    }

    QString failureOf(const QString &sql)
    {
        try {
            m_dm.dbConnection().executeImmediate(sql);
        } catch (const DbError &error) {
            return error.message();
        }
        return QString();
    }

    TdmMain m_dm;
};

int countOf(DbConnection &connection, const QString &table)
{
    DbQuery query(connection, QStringLiteral("select count(*) from ") + table);
    return query.scalar().toInt();
}

} // namespace

TEST_F(TdmMainDbTest, TableLookupSendsTheValueAsItStands)
{
    RunStatements(m_dm.dbConnection(), {
        QStringLiteral("insert into ZETON (KLJUC, OPIS) values ('O''Hara', 'quote')"),
        QStringLiteral("insert into ZETON (KLJUC, OPIS) values ('50%', 'percent')"),
        QStringLiteral("insert into ZETON (KLJUC, OPIS) values ('500', 'digits')"),
    });
    EXPECT_EQ(m_dm.GetTableData(QStringLiteral("ZETON"), QStringLiteral("KLJUC"), QStringLiteral("O'Hara"), QStringLiteral("OPIS")),
              QVariant(QStringLiteral("quote")));
    EXPECT_EQ(m_dm.GetTableData(QStringLiteral("ZETON"), QStringLiteral("KLJUC"), QStringLiteral("50%"), QStringLiteral("OPIS")),
              QVariant(QStringLiteral("percent")));
    EXPECT_EQ(m_dm.GetTableData(QStringLiteral("ZETON"), QStringLiteral("KLJUC"), QStringLiteral("5%"), QStringLiteral("OPIS")),
              QVariant(QString()));
    EXPECT_EQ(m_dm.GetTableData(QStringLiteral("SYSVERSION"), QStringLiteral("RECORD_ID"), 999999, QStringLiteral("DB_MAJOR")),
              QVariant(0));
    EXPECT_THROW(m_dm.GetTableData(QStringLiteral("ZETON WHERE 1=1 --"), QStringLiteral("KLJUC"), QStringLiteral("x"),
                                   QStringLiteral("OPIS")), AppError);
    EXPECT_THROW(m_dm.GetTableData(QStringLiteral("ZETON"), QStringLiteral("KLJUC"), QStringLiteral("x"), QStringLiteral("NOPE")),
                 DbError);

    RunStatements(m_dm.dbConnection(), {QStringLiteral("create table T_DATES (D timestamp, OPIS varchar(10))"),
                                        QStringLiteral("insert into T_DATES values ('2024-03-05 00:00:00', 'day')")});
    EXPECT_EQ(m_dm.GetTableData(QStringLiteral("T_DATES"), QStringLiteral("D"), QDate(2024, 3, 5), QStringLiteral("OPIS")),
              QVariant(QStringLiteral("day")));
}

TEST_F(TdmMainDbTest, DatabaseErrorsReadInSlovenian)
{
    const QString duplicate = failureOf(QStringLiteral("insert into ZETON (KLJUC, OPIS) values ('VERZIJA', 'x')"));
    EXPECT_TRUE(TranslateDbError(duplicate).startsWith(QStringLiteral("Taka vrednost že obstaja !\r\n\r\nviolation of PRIMARY"))) << duplicate.toStdString();
    RunStatements(m_dm.dbConnection(), {QStringLiteral("insert into SYSUPDATES (UPDATE_ID) values (7)")});
    const QString unique = failureOf(QStringLiteral("insert into SYSUPDATES (UPDATE_ID) values (7)"));
    EXPECT_TRUE(TranslateDbError(unique).startsWith(QStringLiteral("Taka vrednost že obstaja !"))) << unique.toStdString();
    const QString foreign = failureOf(QStringLiteral("insert into UPVLOGE (UPORABNIK, SYSVLOGA) values ('NIKOGAR', 12345)"));
    EXPECT_EQ(TranslateDbError(foreign), QStringLiteral("Zapis ima že povezave v bazi !\r\n\r\n") + foreign) << foreign.toStdString();
}

// The operator reads a database exception's own text: no "exception N", no exception name, no
// "At block line" or procedure location, no digit of a two-digit exception number.
TEST(DbExceptionTextTest, TheTextOfADatabaseException)
{
    auto db = TestDatabase::empty();
    DbConnection connection;
    connection.open(db->params());
    QStringList setup;
    for (int i = 1; i <= 11; ++i)
        setup << QStringLiteral("create exception E_FILL%1 'fill'").arg(i);
    setup << QStringLiteral("create exception E_MIX 'Mix je v uporabi'") // the twelfth
          << QStringLiteral("create procedure P_CHECK as begin exception E_MIX 'Mix 2K 101 je v uporabi'; end")
          << QStringLiteral("create procedure P_OUTER as begin execute procedure P_CHECK; end");
    RunStatements(connection, setup);
    const struct
    {
        const char *statement;
        QString expected;
    } cases[] = {
        {"execute block as begin exception E_MIX; end", QStringLiteral("Mix je v uporabi")},
        {"execute block as begin exception E_FILL1 'Zaloga 5 kg'; end", QStringLiteral("Zaloga 5 kg")},
        {"execute procedure P_CHECK", QStringLiteral("Mix 2K 101 je v uporabi")},
        {"execute procedure P_OUTER", QStringLiteral("Mix 2K 101 je v uporabi")},
    };
    for (const auto &c : cases) {
        try {
            connection.executeImmediate(QLatin1String(c.statement));
            ADD_FAILURE() << "no exception raised: " << c.statement;
        } catch (const DbError &error) {
            EXPECT_EQ(TranslateDbError(error.message()), c.expected + QStringLiteral("\r\n"))
                << c.statement << "\n" << error.message().toStdString();
        }
    }
}

TEST(DbExceptionTextTest, TheRecordSetsOwnErrors)
{
    EXPECT_EQ(TranslateDbError(QStringLiteral("mandatory fields are null: IME, GOSTOTA")), QStringLiteral("Podatki niso popolni!"));
}

TEST_F(TdmMainDbTest, JoinedTransactionsEndOnlyWhatTheyStarted)
{
    DbConnection &connection = m_dm.dbConnection();
    const int before = countOf(connection, QStringLiteral("ZETON"));
    try {
        JoinedTransaction transaction(connection);
        EXPECT_TRUE(transaction.ownsTransaction());
        RunStatements(connection, {QStringLiteral("insert into ZETON (KLJUC) values ('A')")});
        throw std::runtime_error("unwind");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(countOf(connection, QStringLiteral("ZETON")), before);

    const TransactionDesc outer = m_dm.CheckTransaction();
    EXPECT_NE(outer.transactionId, 0);
    {
        JoinedTransaction inner(connection);
        EXPECT_FALSE(inner.ownsTransaction());
        RunStatements(connection, {QStringLiteral("insert into ZETON (KLJUC) values ('B')")});
        inner.commit();
        EXPECT_TRUE(connection.inTransaction());
    }
    {
        JoinedTransaction failing(connection); // joined: its unwind leaves the outer work alone
    }
    EXPECT_TRUE(connection.inTransaction());
    m_dm.CheckCommit(outer);
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(countOf(connection, QStringLiteral("ZETON")), before + 1);
    const qint64 current = GenValue(connection, QStringLiteral("GEN_SYSUPDATES_ID"), 0);
    EXPECT_EQ(GenValue(connection, QStringLiteral("GEN_SYSUPDATES_ID"), 1), current + 1);
    EXPECT_THROW(GenValue(connection, QStringLiteral("GEN_X, 1) FROM rdb$database; --"), 1), AppError);
}

TEST_F(TdmMainDbTest, RightsAreTheHighestLevelOverTheUsersRoles)
{
    RunStatements(m_dm.dbConnection(), {
        QStringLiteral("insert into SYSMODULI (SYSMODUL, MODUL) values (901, 'Mixi')"),
        QStringLiteral("insert into SYSVLOGE (SYSVLOGA, VLOGA) values (901, 'PRODAJA')"),
        QStringLiteral("insert into SYSVLOGE (SYSVLOGA, VLOGA) values (902, 'VODJA')"),
        QStringLiteral("insert into SYSPRAVICE (SYSPRAVICA, SYSVLOGA, SYSMODUL, NIVO) values (901, 901, 901, 2)"),
        QStringLiteral("insert into SYSPRAVICE (SYSPRAVICA, SYSVLOGA, SYSMODUL, NIVO) values (902, 902, 901, 4)"),
        QStringLiteral("insert into UPVLOGE (UPVLOGA, UPORABNIK, SYSVLOGA) values (901, '%1', 901)").arg(m_db->params().user.toUpper()),
        QStringLiteral("insert into UPVLOGE (UPVLOGA, UPORABNIK, SYSVLOGA) values (902, '%1', 902)").arg(m_db->params().user.toUpper()),
    });
    m_dm.RefreshParams();
    EXPECT_EQ(m_dm.GetRights(QStringLiteral("MIXI")), 4);
    EXPECT_EQ(m_dm.GetRights(QStringLiteral("Zaloge")), 5); // SYSDBA: a module without rows is open
    EXPECT_EQ(m_dm.GetLoginName().toUpper(), m_db->params().user.toUpper());
}

TEST_F(TdmMainDbTest, NoRightsRowsMeanNoRightsWhenTheStoreSaysSo)
{
    if (TestDatabase::throughServer())
        GTEST_SKIP() << "needs a second login name, which only the embedded engine accepts unchecked";
    RunStatements(m_dm.dbConnection(), {QStringLiteral("insert into UPORABNIKI (UPORABNIK, IME) values ('janez', 'Janez')"),
                                        QStringLiteral("grant CRW to JANEZ")});
    m_dm.dsIniWriteBool(QStringLiteral("Sistem"), QStringLiteral("RightsBlankOK"), false);
    ASSERT_TRUE(m_dm.Logon(QStringLiteral("JANEZ"), QString(), QString()));
    EXPECT_EQ(m_dm.UserFullName(), QStringLiteral("Janez"));
    EXPECT_EQ(m_dm.UserRole(), QStringLiteral("CRW")); // no SKUPINA: the default role
    EXPECT_FALSE(m_dm.RightsBlankOK());
    EXPECT_EQ(m_dm.GetRights(QStringLiteral("Mixi")), 0);
}

TEST_F(TdmMainDbTest, VersionAndTitle)
{
    RunStatements(m_dm.dbConnection(), {QStringLiteral("update SYSVERSION set DB_MAJOR = 5, DB_MINOR = 12"),
                                        QStringLiteral("update ZETON set OPIS = '-demo' where KLJUC = 'VERZIJA'")});
    const DatabaseVersion version = DatabaseVersion::read(m_dm);
    EXPECT_TRUE(version.isObsolete());
    EXPECT_EQ(version.windowTitle(QStringLiteral("5.13.0"), true), QStringLiteral("PIGMORA v. 5.13.0, DB v. 5.12-demo *"));
    const struct { int major, minor; bool obsolete; } cases[] = {{5, 13, false}, {6, 0, false}, {0, 0, true}, {4, 99, true}};
    for (const auto &c : cases)
        EXPECT_EQ((DatabaseVersion{c.major, c.minor, QString()}.isObsolete()), c.obsolete) << c.major << "." << c.minor;
    EXPECT_EQ(DatabaseVersion::number(QStringLiteral("x5")), 0);
}

TEST_F(TdmMainDbTest, UpdateScriptRunsOnceAndAllOrNothing)
{
    m_dm.PrivateDir = m_install.path() + QLatin1Char('/');
    const auto recorded = [&](int id) {
        return m_dm.GetTableData(QStringLiteral("SYSUPDATES"), QStringLiteral("UPDATE_ID"), id, QStringLiteral("RECORD_ID")).toInt() > 0;
    };
    // The engine sees a new table only once its transaction has committed: one script makes it.
    EXPECT_EQ(m_dm.ExecScript({QStringLiteral("--$TITLE: table"), QStringLiteral("create table T_UPD (A integer);")}, 500).outcome,
              ScriptResult::Applied);
    const QStringList script = {QStringLiteral("insert into T_UPD values (1);"), QStringLiteral("^"),
                                QStringLiteral("update T_UPD set A = A * 10;"), QStringLiteral("^")};
    EXPECT_EQ(m_dm.ExecScript(script, 501).outcome, ScriptResult::Applied);
    EXPECT_EQ(countOf(m_dm.dbConnection(), QStringLiteral("T_UPD where A = 10")), 1);
    EXPECT_EQ(m_dm.ExecScript(QStringList{QStringLiteral("insert into T_UPD values (2);")}, 501).outcome,
              ScriptResult::AlreadyApplied);
    EXPECT_EQ(countOf(m_dm.dbConnection(), QStringLiteral("T_UPD")), 1) << "an applied script never runs again";

    // The second command fails: the first is undone, no record is written, the log and the result say why.
    const ScriptResult failed = m_dm.ExecScript({QStringLiteral("insert into T_UPD values (3);"), QStringLiteral("^"),
                                                 QStringLiteral("insert into NO_SUCH_TABLE values (1);")}, 502);
    EXPECT_EQ(failed.outcome, ScriptResult::Failed);
    EXPECT_TRUE(failed.message.contains(QStringLiteral("NO_SUCH_TABLE"))) << failed.message.toStdString();
    EXPECT_EQ(countOf(m_dm.dbConnection(), QStringLiteral("T_UPD")), 1);
    EXPECT_FALSE(recorded(502));
    EXPECT_TRUE(m_dm.privateLog().read().contains(QStringLiteral("NO_SUCH_TABLE"))) << m_dm.privateLog().read().toStdString();

    // Only comments: nothing runs and nothing is recorded.
    EXPECT_EQ(m_dm.ExecScript({QStringLiteral("-- nothing here"), QString()}, 503).outcome, ScriptResult::NothingToRun);
    EXPECT_FALSE(recorded(503));

    // Inside someone else's transaction the runner leaves commit and rollback to that owner...
    m_dm.dbConnection().startTransaction();
    EXPECT_EQ(m_dm.ExecScript({QStringLiteral("insert into T_UPD values (4);")}, 504).outcome, ScriptResult::Applied);
    m_dm.dbConnection().rollback();
    EXPECT_EQ(countOf(m_dm.dbConnection(), QStringLiteral("T_UPD")), 1);
    EXPECT_FALSE(recorded(504));

    // ...and a script failing there takes back only its own work: the caller's row stays, and so does
    // the caller's transaction.
    m_dm.dbConnection().startTransaction();
    RunStatements(m_dm.dbConnection(), {QStringLiteral("insert into T_UPD values (5)")});
    EXPECT_EQ(m_dm.ExecScript({QStringLiteral("insert into T_UPD values (6);"), QStringLiteral("^"),
                               QStringLiteral("insert into NO_SUCH_TABLE values (1);")}, 505).outcome,
              ScriptResult::Failed);
    ASSERT_TRUE(m_dm.dbConnection().inTransaction());
    m_dm.dbConnection().commit();
    EXPECT_EQ(countOf(m_dm.dbConnection(), QStringLiteral("T_UPD where A = 5")), 1);
    EXPECT_EQ(countOf(m_dm.dbConnection(), QStringLiteral("T_UPD where A = 6")), 0);
    EXPECT_FALSE(recorded(505));
}

TEST_F(TdmMainDbTest, TwoWorkstationsApplyingOneScriptGiveOneRow)
{
    m_dm.PrivateDir = m_install.path() + QLatin1Char('/');
    ASSERT_EQ(m_dm.ExecScript({QStringLiteral("create table T_RACE (A integer);")}, 600).outcome, ScriptResult::Applied);
    TdmMain other;
    other.DataModuleCreate(m_install.path(), QStringLiteral("va_data.def"), UserSettings());
    ASSERT_TRUE(other.Logon(m_db->params().user, m_db->params().password, QStringLiteral("BOSS")));
    const QStringList script = {QStringLiteral("insert into T_RACE values (1);")};

    // The other workstation has applied the script but not yet committed when this one starts it: this
    // one waits on the SYSUPDATES row and, once the other commits, finds the script applied.
    other.dbConnection().startTransaction();
    ASSERT_EQ(other.ExecScript(script, 601).outcome, ScriptResult::Applied);
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.dbConnection().commit();
    });
    const ScriptResult result = m_dm.ExecScript(script, 601);
    committer.join();
    EXPECT_EQ(result.outcome, ScriptResult::AlreadyApplied) << result.message.toStdString();
    EXPECT_EQ(countOf(m_dm.dbConnection(), QStringLiteral("T_RACE")), 1);
    EXPECT_EQ(countOf(m_dm.dbConnection(), QStringLiteral("SYSUPDATES where UPDATE_ID = 601")), 1);
}

#pragma once

#include "core/settings/SettingKeys.h"

#include "core/db/ConnectionParams.h"
#include "core/db/DbConnection.h"
#include "core/dm/JoinedTransaction.h"
#include "core/log/PrivateLog.h"
#include "core/script/ScriptResult.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class TIniParamsEx;
class UserSettings;

// The core data module: the one connection, the logged-in user with role and rights, single-value
// lookups, joined transactions, the database parameter store and the script runner.
class TdmMain
{
public:
    TdmMain();
    ~TdmMain();
    TdmMain(const TdmMain &) = delete;
    TdmMain &operator=(const TdmMain &) = delete;

    // Module creation: finds the root folder, reads the connection-settings file `defFile` and writes
    // `Database`. Throws AppError when no root folder can be found.
    void DataModuleCreate(const QString &installDir, const QString &defFile, const UserSettings &userSettings);

    const QString &Database() const { return m_database; }
    void setDatabase(const QString &database);
    QString IBServer() const;
    const QString &ServerCharSet() const { return m_serverCharSet; }

    DbConnection &dbConnection() { return *m_dbConnection; }
    void setDbConnection(DbConnection &connection);
    bool connected() const { return m_dbConnection->isOpen(); }

    // Before every connect: a silent abort (AbortError) while no database was written.
    void VA_VastoBeforeConnect();
    bool Logon(const QString &userName, const QString &userPassword, const QString &userRole);
    void RefreshParams();

    QVariant GetLoginData(const QString &field);
    QString GetLoginName();
    int GetRights(const QString &modul);
    QVariant GetTableData(const QString &table, const QString &searchField, const QVariant &searchValue,
                          const QString &resultField);

    TransactionDesc CheckTransaction();
    void CheckCommit(const TransactionDesc &desc);
    void CheckRollback(const TransactionDesc &desc);

    QString dsIniReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int dsIniReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool dsIniReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void dsIniWriteString(const QString &section, const QString &key, const QString &value);
    void dsIniWriteInteger(const QString &section, const QString &key, int value);
    void dsIniWriteBool(const QString &section, const QString &key, bool value);
    // The same by the named keys of SettingKeys.h, with their defaults.
    int dsIniRead(const IntKey &key) const;
    bool dsIniRead(const BoolKey &key) const;
    void dsIniWrite(const IntKey &key, int value);
    void dsIniWrite(const BoolKey &key, bool value);
    void dsIniApplyUpdates();

    // Applies an update script once: its SYSUPDATES row first, then its commands, all in one transaction
    // (a savepoint inside a caller's transaction). A failure leaves nothing of the script, is not raised
    // and goes to the private log; the script is tried again next time. When another workstation records
    // the same id first, this one waits for it and reports the script as already applied.
    ScriptResult ExecScript(const QStringList &sLines, int nUpdateID);

    // The private log of long operations, in `PrivateDir`.
    PrivateLog privateLog() const { return PrivateLog(PrivateDir); }

    const QString &UserName() const { return m_userName; }
    const QString &UserPassword() const { return m_userPassword; }
    const QString &UserRole() const { return m_userRole; }
    const QString &UserFullName() const { return m_userFullName; }
    bool RightsBlankOK() const { return m_rightsBlankOk; }
    // The counter's role (CRW): the database lets it change only the stock and its own settings, never
    // the shop's settings, master data or the database itself.
    bool OperatorRole() const { return m_userRole.compare(QLatin1String("CRW"), Qt::CaseInsensitive) == 0; }

    QString AppName = QStringLiteral("PIGMORA50");
    QString DefFile;
    QString RootDir;
    QString DirIzpisi;
    int SkinIndex = 1;
    QString PrivateDir;
    // Single-byte code page of the installation's text files (DATABASE\CodePage of the settings file).
    QString CodePageName = QStringLiteral("windows-1250");

private:
    void connect();
    void disconnect();
    void closeUserQueries();
    void openRights();
    void logScriptFailure(const QString &message);
    TIniParamsEx &iniParams() const;

    DbConnection m_vaVasto;
    DbConnection *m_dbConnection = &m_vaVasto;
    QString m_database;
    QString m_serverCharSet;
    bool m_paramsSet = false;
    ConnectionParams m_params;
    QString m_userName, m_userPassword, m_userRole, m_userFullName;
    bool m_rightsBlankOk = false;
    std::unique_ptr<TIniParamsEx> m_iniParams;
    QHash<QString, QVariant> m_loginData;       // read once, kept until the user changes
    std::unique_ptr<QHash<QString, int>> m_rights; // upper-cased module -> level; null while closed
};

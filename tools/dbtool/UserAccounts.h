#pragma once

#include <QList>
#include <QString>

class DbConnection;

// The logins of a formula database: the Firebird account (on a server, or in the embedded engine's
// security database), the UPORABNIKI row with the password's hash, the user's role in UPVLOGE and
// the Firebird role of the same name, which decides what the login may read and write.
class UserAccounts
{
public:
    struct Entry
    {
        QString name;
        QString fullName;
        QString role;
        bool hasAccount = false;
    };

    explicit UserAccounts(DbConnection &connection);

    // role is "BOSS" (administrator) or "CRW" (operator). An existing user is updated.
    void add(const QString &name, const QString &fullName, const QString &role, const QString &password);
    void remove(const QString &name);
    QList<Entry> list();

    // The login name as Firebird keeps it (upper case); throws std::runtime_error for a name that is
    // not a plain identifier, since account statements cannot take it as a parameter.
    static QString checkedName(const QString &name);

private:
    bool hasAccount(const QString &name);
    void deleteRoleRows(const QString &login);

    DbConnection &m_connection;
};

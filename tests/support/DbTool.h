#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TestDatabase;

// Runs the build's pigmora-dbtool the way an administrator does, with passwords in its environment.
struct DbToolRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

DbToolRun runDbTool(const QStringList &arguments, const QHash<QString, QString> &environment);

// A login of the test's own on its database (server account, UPORABNIKI, role), removed with it.
class TestLogin
{
public:
    TestLogin(const TestDatabase &db, const QString &role);
    ~TestLogin();
    TestLogin(const TestLogin &) = delete;
    TestLogin &operator=(const TestLogin &) = delete;

    QString name() const { return m_name; }
    QString password() const { return m_password; }

private:
    const TestDatabase &m_db;
    QString m_name;
    QString m_password;
};

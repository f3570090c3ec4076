#pragma once

#include "core/db/DbConnection.h"
#include "core/settings/UserSettings.h"
#include "support/DatabaseFixture.h"
#include "support/RecordingMessages.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// An installation folder with its own settings file, a private per-user store, a database with the
// system tables and the test's user registered, and a recorder of what the operator is told.
class LoginFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userDir.path());
        m_db = TestDatabase::fromTemplate();
        DbConnection connection;
        connection.open(m_db->params());
        RunStatements(connection, {QStringLiteral("update or insert into UPORABNIKI (UPORABNIK, IME, SKUPINA) "
                                                  "values ('%1', 'Skrbnik', 'BOSS') matching (UPORABNIK)")
                                       .arg(m_db->params().user.toUpper())});
    }

    void writeSettings(const QString &serverName)
    {
        QFile file(m_install.filePath(QStringLiteral("va_data.def")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[DATABASE]\r\nServerName=" + serverName.toUtf8() + "\r\n");
    }

    QStringList loginArguments() const { return {QStringLiteral("x"), m_db->params().user, m_db->params().password}; }

    QTemporaryDir m_userDir;
    QTemporaryDir m_install;
    std::unique_ptr<TestDatabase> m_db;
    RecordingMessages m_messages;
};

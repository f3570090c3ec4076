#pragma once

#include "update/UpdateServerAddress.h"

#include <QString>

// Asks the update server what it offers: fetches the description file "pigmora5.inf" and compares the
// versions it announces with the running program's and the database's.
class UpdateCheck
{
public:
    UpdateCheck(UpdateServerAddress server, QString tempDir);

    // Bounds for fetching the description (seconds); the start-up check keeps them short.
    void setTimeouts(int connectSeconds, int totalSeconds);

    // -1 when the description file could not be fetched (for whatever reason), else UpdateVersions::Result.
    int TestForUpdate(const QString &programVersion, int databaseMajor, int databaseMinor);

    // What the server announced at the last successful test ("0" when it announced nothing).
    const QString &FAppVersionNew() const { return m_appVersionNew; }
    const QString &FDBVersionNew() const { return m_dbVersionNew; }
    // The downloaded description file, for the program files' entries.
    QString descriptionPath() const;
    const QString &lastError() const { return m_lastError; }

    static QString descriptionFileName() { return QStringLiteral("pigmora5.inf"); }

private:
    UpdateServerAddress m_server;
    QString m_tempDir;
    QString m_appVersionNew = QStringLiteral("0");
    QString m_dbVersionNew = QStringLiteral("0");
    QString m_lastError;
    int m_connectSeconds = 20;
    int m_totalSeconds = 120;
};

#pragma once

#include "update/UpdateServerAddress.h"

#include "core/db/ConnectionParams.h"

#include <QString>

#include <functional>

class UpdateLog;

// The formula database replaced by the one in the server's "baza51.zip", without a window.
//
// Nothing touches the database until the new one has proved itself: downloaded whole, the archive
// holding only the database file, extracted beside it with its CRC checked, opened, and of the
// announced version. Then the database is taken out of use (refused while anybody else is attached),
// copied to a temporary name that is checked and renamed to the ".bak" file, and the new file renamed
// into place. Only an embedded database or one on a server of this computer is replaced. Whatever
// the outcome, the program's connections are reopened at the end.
class DatabaseUpdate
{
public:
    struct Target
    {
        ConnectionParams params;               // as the program attaches; `database` is the location
        std::function<void()> closeConnections; // the program lets go of the database
        std::function<void()> reopenConnections;
    };
    using Progress = std::function<bool(qint64 done, qint64 total)>; // false: the operator stopped

    DatabaseUpdate(UpdateServerAddress server, Target target, UpdateLog &log, QString tempDir);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    void setTimeouts(int connectSeconds, int stallSeconds);

    // `announced` is the database version the description file announced ("major.minor"); the new file
    // must be that version and newer than the current one. True when the database was replaced.
    bool run(const QString &announced, int currentMajor, int currentMinor);

    static QString backupPathOf(const QString &databasePath);

private:
    bool download(const QString &archivePath);
    void prepareNewFile(const QString &archivePath, const QString &databasePath, const QString &announced,
                           int currentMajor, int currentMinor);
    void replace(const QString &databasePath, const QString &newFile);
    void fail(const QString &reason);

    UpdateServerAddress m_server;
    Target m_target;
    UpdateLog &m_log;
    QString m_tempDir;
    Progress m_progress;
    int m_connectSeconds = 20;
    int m_stallSeconds = 60;
};

#pragma once

#include <QString>

// What an attach needs. `database` is a file path for the embedded engine or `server:path`.
struct ConnectionParams
{
    QString database;
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("UTF8");
    int pageBuffers = 0; // pages this attachment caches; 0 keeps the database's own setting
};

// "server:path" or "inet://server/path", not a file path (a drive letter's colon comes second).
inline bool isServerDatabase(const QString &database)
{
    return database.indexOf(QLatin1Char(':')) >= 2;
}

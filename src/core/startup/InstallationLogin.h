#pragma once

#include <QString>

// The database login an installation uses when none is given on the command line. It lives in
// va_login.def in the installation folder ([Login] User=, Password=), a file only its owner may read;
// it is never written to a log.
struct InstallationLogin
{
    QString user;
    QString password;

    static QString filePath(const QString &installDir);
    // Throws AppError naming the file and why when it is missing, unreadable or names no user.
    static InstallationLogin read(const QString &installDir);
};

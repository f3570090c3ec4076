#pragma once

#include <QString>

class DatabaseLocation;

// The engine's service manager for one database file: taking it out of use while it is replaced and
// back into use afterwards. Failures raise DbError with the engine's message.
class FirebirdServices
{
public:
    FirebirdServices(const DatabaseLocation &location, QString user, QString password);

    // Full shutdown that waits for nobody: it fails at once while any other attachment is open, and it
    // never throws anyone out.
    void shutdownWhenUnused(const QString &filePath) const;
    void bringOnline(const QString &filePath) const;

private:
    void runProperties(const QString &filePath, unsigned char modeTag, unsigned char mode, bool noWait) const;

    const DatabaseLocation &m_location;
    QString m_user;
    QString m_password;
};

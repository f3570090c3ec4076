#pragma once

#include <QString>

// A database location as the connection names it: a file path for the embedded engine, or
// server ":" path (the server possibly with "/port"). Only a file this computer holds can be replaced.
class DatabaseLocation
{
public:
    explicit DatabaseLocation(const QString &location);

    const QString &server() const { return m_server; }
    const QString &filePath() const { return m_filePath; }
    // Embedded, or a server on this computer's loopback address.
    bool isLocal() const;
    // How the engine reaches another file in the same place, and its service manager.
    QString attachName(const QString &filePath) const;
    QString serviceManager() const;

private:
    QString m_server;
    QString m_filePath;
};

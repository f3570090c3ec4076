#pragma once

#include <QString>

class IniFile;

// Where the update files are and how to reach them: section WebSync of the connection-settings file.
// An address with a scheme ("http://", "https://", "ftp://") says its protocol; one without is FTP when
// it contains "ftp" and HTTP otherwise. Credentials travel as transfer options, never inside a URL.
class UpdateServerAddress
{
public:
    enum Kind { Http, Ftp };

    UpdateServerAddress() = default;
    UpdateServerAddress(const QString &serverUrl, const QString &user, const QString &password);
    static UpdateServerAddress fromSettings(const IniFile &settings);

    const QString &serverUrl() const { return m_serverUrl; }
    Kind kind() const { return m_kind; }
    // The address of one file on the server; the credentials go with it for FTP only.
    QString fileUrl(const QString &fileName) const;
    QString user() const { return m_kind == Ftp ? m_user : QString(); }
    QString password() const { return m_kind == Ftp ? m_password : QString(); }
    // A certificate file to trust instead of the system's authorities (a local server).
    const QString &caFile() const { return m_caFile; }
    void setCaFile(const QString &caFile) { m_caFile = caFile; }

private:
    QString m_serverUrl;
    QString m_user;
    QString m_password;
    QString m_caFile;
    Kind m_kind = Http;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// The reference update server run as a child process for one test.
class UpdateServerProcess
{
public:
    // `arguments` after "--root ROOT"; the base URL is read from the first line of output.
    UpdateServerProcess(const QString &root, const QStringList &arguments = {});
    ~UpdateServerProcess();

    const QString &baseUrl() const { return m_baseUrl; }

private:
    QProcess m_process;
    QString m_baseUrl;
};

// Writes a zip archive with the given entries; `stored` keeps the content uncompressed.
void WriteZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries, bool stored = false);
QByteArray ReadFile(const QString &path);
void WriteFile(const QString &path, const QByteArray &content);

// A self-signed certificate for 127.0.0.1 and its key, made by the openssl program.
void MakeCertificate(const QString &certificatePath, const QString &keyPath);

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
    // `arguments` after "--root ROOT" (none for an empty root: the online service names its own folder);
    // the base URL is read from the first line of output.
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

typedef struct evp_pkey_st EVP_PKEY;

// An Ed25519 key pair made for one test: the publisher's side of the program update.
class SigningKey
{
public:
    SigningKey();
    ~SigningKey();
    SigningKey(const SigningKey &) = delete;
    SigningKey &operator=(const SigningKey &) = delete;

    QByteArray sign(const QByteArray &message) const;
    void writePublicKey(const QString &path) const;

private:
    EVP_PKEY *m_key;
};

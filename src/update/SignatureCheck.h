#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

// Ed25519 signatures checked with the public key the installation ships (a PEM file).
class SignatureCheck
{
public:
    // Throws AppError when the file holds no Ed25519 public key.
    explicit SignatureCheck(const QString &publicKeyPath);
    ~SignatureCheck();

    bool verify(const QByteArray &message, const QByteArray &signature) const;

    static QString keyFileName() { return QStringLiteral("update-key.pem"); }

private:
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY *)> m_key;
};

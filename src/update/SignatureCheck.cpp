/*
 * Loads an Ed25519 public key from a PEM file with OpenSSL and checks signatures against it. A
 * constructed object holds a usable key, since loading throws otherwise; a failed check is
 * reported as false.
 */
#include "update/SignatureCheck.h"

#include "core/error/AppError.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

SignatureCheck::SignatureCheck(const QString &publicKeyPath)
    : m_key(nullptr, &EVP_PKEY_free)
{
    QFile file(publicKeyPath);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("The key that checks updates cannot be read: %1").arg(file.errorString()));
    const QByteArray pem = file.readAll();
    // The BIO reads the PEM bytes in place without copying them, so pem must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    m_key.reset(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!m_key || EVP_PKEY_id(m_key.get()) != EVP_PKEY_ED25519)
        throw AppError(QStringLiteral("%1 holds no Ed25519 public key.").arg(publicKeyPath));
}

SignatureCheck::~SignatureCheck() = default;

bool SignatureCheck::verify(const QByteArray &message, const QByteArray &signature) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // No digest is named because Ed25519 does its own hashing; OpenSSL requires a null digest
    // here.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) != 1)
        return false;
    // Only 1 means a match; 0 and negative error codes both count as failure.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
                            size_t(message.size())) == 1;
}

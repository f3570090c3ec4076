#include "UpdateTestSupport.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <stdexcept>

UpdateServerProcess::UpdateServerProcess(const QString &root, const QStringList &arguments)
{
    const QStringList folder = root.isEmpty() ? QStringList() : QStringList{QStringLiteral("--root"), root};
    m_process.start(QStringLiteral(PIGMORA_UPDATE_SERVER), folder + QStringList{QStringLiteral("--lifetime"), QStringLiteral("240")} + arguments);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("the update server does not start");
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(10000))
            throw std::runtime_error("the update server names no address: " + m_process.readAllStandardError().toStdString());
    m_baseUrl = QString::fromUtf8(m_process.readLine()).trimmed();
}

UpdateServerProcess::~UpdateServerProcess()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

void WriteZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries, bool stored)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("cannot create a zip");
    for (const auto &[name, content] : entries) {
        zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error("cannot add a zip entry");
        if (stored)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write a zip");
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void MakeCertificate(const QString &certificatePath, const QString &keyPath)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl cannot make a certificate: " + openssl.readAllStandardError().toStdString());
}

SigningKey::SigningKey()
    : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
{
    if (!m_key)
        throw std::runtime_error("cannot make an Ed25519 key");
}

SigningKey::~SigningKey()
{
    EVP_PKEY_free(m_key);
}

QByteArray SigningKey::sign(const QByteArray &message) const
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    QByteArray signature(64, Qt::Uninitialized);
    size_t length = size_t(signature.size());
    const bool ok = EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key) == 1
        && EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                          reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size())) == 1;
    EVP_MD_CTX_free(context);
    if (!ok)
        throw std::runtime_error("cannot sign");
    return signature.left(qsizetype(length));
}

void SigningKey::writePublicKey(const QString &path) const
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, m_key);
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    WriteFile(path, QByteArray(data, length));
    BIO_free(bio);
}

#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The text routine the online service's logon uses on both sides: a Blowfish-style key schedule and
// block routine in CBC mode with a leading chain block, a final block carrying the count of its bytes,
// and Base64. The block routine as the service defines it hides nothing by itself (every round uses
// the halves as they entered, so the rounds cancel out); the logon must therefore travel only over
// TLS, and the first block is random.
class LogonCipher
{
public:
    explicit LogonCipher(const QByteArray &key16);

    // Base64 of 8 × (n div 8 + 2) bytes.
    QString encrypt(const QByteArray &plain) const;
    // Throws AppError "Invalid Base64 Character" or "Invalid file format" on malformed input.
    QByteArray decrypt(const QString &text) const;

    // For tests: the block routine, and encryption with a chosen first block.
    void encryptBlock(uint32_t &left, uint32_t &right) const;
    void decryptBlock(uint32_t &left, uint32_t &right) const;
    QByteArray encryptRaw(const QByteArray &plain, const QByteArray &firstBlock) const;

    static constexpr int blockSize = 8;

private:
    uint32_t f(uint32_t x) const;

    std::array<uint32_t, 18> m_p;
    std::array<std::array<uint32_t, 256>, 4> m_s;
};

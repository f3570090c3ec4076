/*
 * Encrypts and decrypts the logon's short texts with a 16-byte key. The constructor derives the
 * tables m_p and m_s from pi and the key; afterwards they do not change, and the block routines
 * just read them. encrypt draws a random first block and passes it to encryptRaw, which chains
 * each block to the previous output; decrypt checks the text, undoes the chain and cuts the
 * padding by the count in the last byte.
 */
#include "update/LogonCipher.h"

#include "update/PiWords.h"

#include "core/error/AppError.h"

#include <QRandomGenerator>

namespace {

// Reads the lowest byte first on any machine. The unsigned view matters: a signed char of 0xFF
// would widen to 0xFFFFFFFF and spoil the upper bytes.
uint32_t readWord(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void writeWord(char *bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((word >> (8 * i)) & 0xff);
}

// The 1042 words, 18 for m_p and 4 × 256 for m_s, are computed on first use and shared by later
// ciphers.
const std::vector<uint32_t> &piTables()
{
    static const std::vector<uint32_t> words = PiFractionWords(18 + 4 * 256);
    return words;
}

QByteArray xorBlocks(const QByteArray &a, const char *b)
{
    QByteArray result = a;
    for (int i = 0; i < LogonCipher::blockSize; ++i)
        result[i] = char(result[i] ^ b[i]);
    return result;
}

} // namespace

LogonCipher::LogonCipher(const QByteArray &key16)
{
    if (key16.size() != 16)
        throw AppError(QStringLiteral("The logon key must have 16 bytes."));
    const std::vector<uint32_t> &pi = piTables();
    // The key bytes repeat and are joined highest byte first, unlike in readWord: k = 0 takes
    // bytes 0 to 3, k = 4 starts again at byte 0, and k = 17 takes bytes 4 to 7.
    for (int k = 0; k < 18; ++k) {
        uint32_t keyWord = 0;
        for (int i = 0; i < 4; ++i)
            keyWord = (keyWord << 8) | uint8_t(key16[(4 * k + i) % 16]);
        m_p[k] = pi[k] ^ keyWord;
    }
    for (int box = 0; box < 4; ++box)
        for (int i = 0; i < 256; ++i)
            m_s[box][i] = pi[18 + 256 * box + i];

    // The tables are overwritten while encryptBlock reads them, and left and right carry on from
    // one table to the next. Filling m_p first and then the boxes in order is therefore part of
    // the result. Words are written in pairs, so the counts must be even.
    uint32_t left = 0, right = 0;
    const auto fill = [&](uint32_t *words, int count) {
        for (int i = 0; i < count; i += 2) {
            encryptBlock(left, right);
            words[i] = left;
            words[i + 1] = right;
        }
    };
    fill(m_p.data(), 18);
    for (auto &box : m_s)
        fill(box.data(), 256);
}

uint32_t LogonCipher::f(uint32_t x) const
{
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 255]) ^ m_s[2][(x >> 8) & 255]) + m_s[3][x & 255];
}

void LogonCipher::encryptBlock(uint32_t &left, uint32_t &right) const
{
    const uint32_t fLeft = f(left), fRight = f(right);
    left ^= m_p[0];
    for (int i = 1; i <= 15; i += 2) {
        right ^= m_p[i] ^ fLeft;
        left ^= m_p[i + 1] ^ fRight;
    }
    right ^= m_p[17];
}

void LogonCipher::decryptBlock(uint32_t &left, uint32_t &right) const
{
    // These values come from the encrypted halves and may differ from those in encryptBlock. The
    // inverse still holds because each is XORed in eight times, an even number, and drops out.
    const uint32_t fLeft = f(left), fRight = f(right);
    right ^= m_p[17];
    for (int i = 16; i >= 2; i -= 2) {
        left ^= m_p[i] ^ fRight;
        right ^= m_p[i - 1] ^ fLeft;
    }
    left ^= m_p[0];
}

QByteArray LogonCipher::encryptRaw(const QByteArray &plain, const QByteArray &firstBlock) const
{
    QByteArray out;
    const auto writeEncrypted = [&](const QByteArray &block) {
        uint32_t left = readWord(block.constData()), right = readWord(block.constData() + 4);
        encryptBlock(left, right);
        char written[blockSize];
        writeWord(written, left);
        writeWord(written + 4, right);
        out.append(written, blockSize);
    };
    // The first block must have at least 8 bytes. It is itself encrypted and becomes the chain
    // value for the first data block.
    writeEncrypted(firstBlock.left(blockSize));
    const qsizetype full = plain.size() / blockSize;
    for (qsizetype i = 0; i < full; ++i)
        writeEncrypted(xorBlocks(plain.mid(i * blockSize, blockSize), out.constData() + out.size() - blockSize));
    // This block is written even when nothing is left over. 20 bytes give two full blocks and a
    // rest of 4; 16 bytes give a final block of zeros with count 0. The rest is at most 7, so the
    // last byte is free for the count.
    QByteArray last(blockSize, '\0');
    const qsizetype rest = plain.size() % blockSize;
    last.replace(0, rest, plain.right(rest));
    last[blockSize - 1] = char(rest);
    writeEncrypted(xorBlocks(last, out.constData() + out.size() - blockSize));
    return out;
}

QString LogonCipher::encrypt(const QByteArray &plain) const
{
    QByteArray first(blockSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(first.data()), blockSize / 4);
    return QString::fromLatin1(encryptRaw(plain, first).toBase64());
}

QByteArray LogonCipher::decrypt(const QString &text) const
{
    // Checked before the conversion to Latin-1. Blanks and line breaks stop here; other wrong
    // characters inside the range, such as '?', are left to the decoder.
    for (const QChar c : text)
        if (c < QLatin1Char('+') || c > QLatin1Char('z'))
            throw AppError(QStringLiteral("Invalid Base64 Character"));
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw AppError(QStringLiteral("Invalid Base64 Character"));
    const QByteArray &bytes = decoded.decoded;
    // The smallest valid message is the chain block and the final block, which also guarantees
    // that `plain` is not empty below.
    if (bytes.size() < 2 * blockSize || bytes.size() % blockSize != 0)
        throw AppError(QStringLiteral("Invalid file format"));
    QByteArray plain;
    for (qsizetype at = blockSize; at < bytes.size(); at += blockSize) {
        uint32_t left = readWord(bytes.constData() + at), right = readWord(bytes.constData() + at + 4);
        decryptBlock(left, right);
        char block[blockSize];
        writeWord(block, left);
        writeWord(block + 4, right);
        plain += xorBlocks(QByteArray(block, blockSize), bytes.constData() + at - blockSize);
    }
    const int count = uint8_t(plain.back());
    if (count >= blockSize)
        throw AppError(QStringLiteral("Invalid file format"));
    // With 32 bytes received, 24 are decrypted; a count of 4 chops 4 and leaves 20, and a count of
    // 0 removes the whole final block.
    plain.chop(blockSize - count);
    return plain;
}

/*
 * Checks the cipher that encrypts texts under a 16-byte key: its starting words, its block
 * routine, whole texts and its refusals. encrypt puts a random block in front and returns Base64,
 * while encryptRaw takes that block from the caller and returns bytes, so the fixed answers go
 * through encryptRaw. decrypt takes the Base64 form of either.
 */
#include "update/LogonCipher.h"
#include "update/PiWords.h"

#include "core/error/AppError.h"

#include <gtest/gtest.h>

namespace {

const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

TEST(LogonCipherTest, StartsFromTheDigitsOfPi)
{
    // The starting array takes 18 words and the tables 4 * 256 = 1024, so index 17 ends the array,
    // 18 opens the first table and 18 + 1023 = 1041 is the last word.
    const std::vector<uint32_t> words = PiFractionWords(18 + 1024);
    // Published words of pi's hexadecimal fraction: the first and last of the starting array and
    // the first and last of the four tables.
    EXPECT_EQ(words.at(0), 0x243F6A88u);
    EXPECT_EQ(words.at(1), 0x85A308D3u);
    EXPECT_EQ(words.at(17), 0x8979FB1Bu);
    EXPECT_EQ(words.at(18), 0xD1310BA6u);
    EXPECT_EQ(words.at(18 + 1023), 0x3AC372E6u);
}

TEST(LogonCipherTest, BlockRoutineUndoesItselfAndRoundTripsEveryLength)
{
    const LogonCipher cipher(key);
    const struct { uint32_t left, right; } blocks[] = {{0, 0}, {0xFFFFFFFF, 0x01234567}, {0xDEADBEEF, 0xCAFEBABE}};
    for (const auto &b : blocks) {
        uint32_t left = b.left, right = b.right;
        cipher.encryptBlock(left, right);
        // Both halves change in place. One half could keep its value by chance, so the pair is
        // compared as a whole.
        EXPECT_FALSE(left == b.left && right == b.right);
        cipher.decryptBlock(left, right);
        EXPECT_EQ(left, b.left);
        EXPECT_EQ(right, b.right);
    }
    for (int length = 0; length <= 17; ++length) {
        const QByteArray plain = QByteArray("0123456789ABCDEFGH").left(length);
        const QString text = cipher.encrypt(plain);
        // One block for the random start, then the text and its count byte. 7 bytes give 8 * (0 +
        // 2) = 16, but 8 bytes give 8 * (1 + 2) = 24, because a full block leaves no room for the
        // count.
        EXPECT_EQ(QByteArray::fromBase64(text.toLatin1()).size(), 8 * (length / 8 + 2)) << length;
        EXPECT_EQ(cipher.decrypt(text), plain) << length;
        EXPECT_NE(cipher.encrypt(plain), text) << "the first block is random";
    }
    // Text and first block are the same on both sides, so the key alone makes the difference.
    EXPECT_NE(LogonCipher(QByteArray(16, 'k')).encryptRaw("secret", QByteArray(8, '\0')), cipher.encryptRaw("secret", QByteArray(8, '\0')));
}

TEST(LogonCipherTest, KnownAnswers)
{
    // Computed by the reference service's own implementation, written apart from this one.
    const struct { QByteArray key, first, plain; const char *base64; } cases[] = {
        {key, QByteArray(8, '\0'), "pigmora", "fny0aSNv4opwaWdtb3JhBw=="},
        {key, QByteArray(8, '\0'), "pigmora-online-update", "fny0aSNv4opwaWdtb3JhLWF7v20ieK7Sb2NqcGQXTF0="},
        {key, QByteArray::fromHex("0001020304050607"), "pigmora", "fn22aidq5I1waGVua3dnAA=="},
        {QByteArray::fromHex("52a81c23a683991b02a7e6cef552dcb6"), QByteArray(8, '\0'), "pigmora", "XmIdOz/wZChwaWdtb3JhBw=="},
    };
    // The key of the last case is the digest of "nop" that LmdDigestTest expects in
    // OnlineUpdateTest.cpp.
    for (const auto &c : cases) {
        const LogonCipher cipher(c.key);
        EXPECT_EQ(cipher.encryptRaw(c.plain, c.first).toBase64(), QByteArray(c.base64)) << c.plain.toStdString();
        // decrypt is not given the first block, because the text carries it.
        EXPECT_EQ(cipher.decrypt(QString::fromLatin1(c.base64)), c.plain);
    }
}

TEST(LogonCipherTest, MalformedTextsAreRefused)
{
    const LogonCipher cipher(key);
    // Eight bytes of text become 24: first block, text block, count block. Cut to 20, the text
    // ends inside the third block. badCount, cut to 16, loses its count block, so the 9 that ends
    // its text is read as the count.
    const QByteArray wellFormed = cipher.encryptRaw("12345678", QByteArray(8, '\1'));
    // The last block of a text with one full block removed: its count byte reads 8 or more.
    const QByteArray badCount = cipher.encryptRaw(QByteArray("1234567") + char(9), QByteArray(8, '\1')).left(16);
    // The bad characters lie below '+', above 'z' and between 'Z' and 'a'; a range check alone
    // would let the third through.
    const struct { const char *label; QString text; const char *message; } cases[] = {
        {"character below the alphabet", QStringLiteral("AAAA AAAAAAAAAAAAAAAAAAA="), "Invalid Base64 Character"},
        {"character above the alphabet", QStringLiteral("AAAA{AAAAAAAAAAAAAAAAAAA"), "Invalid Base64 Character"},
        {"letter outside Base64 inside the range", QStringLiteral("AAAA[AAAAAAAAAAAAAAAAAAA"), "Invalid Base64 Character"},
        {"empty", QString(), "Invalid file format"},
        {"a single block", QString::fromLatin1(wellFormed.left(8).toBase64()), "Invalid file format"},
        {"a part block", QString::fromLatin1(wellFormed.left(20).toBase64()), "Invalid file format"},
        {"count byte above 7", QString::fromLatin1(badCount.toBase64()), "Invalid file format"},
    };
    for (const auto &c : cases) {
        try {
            cipher.decrypt(c.text);
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const AppError &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromLatin1(c.message)) << c.label;
        }
    }
    EXPECT_THROW(LogonCipher(QByteArray(15, 'k')), AppError);
}

} // namespace

#include "update/LmdDigest.h"

#include "update/PiWords.h"

#include <array>
#include <cstdint>

namespace {

using Words4 = std::array<uint32_t, 4>;

constexpr int bufferSize = 256;
constexpr int keySize = 16;
constexpr int keyBlock = keySize / 2; // the key is mixed after every eight bytes of input
constexpr int cipherRounds = 8;

uint32_t readWord(const uint8_t *bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void writeWord(uint8_t *bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(word >> (8 * i));
}

// The library's 128-bit mixing step; its second-to-last XOR takes D, not C, and must stay so.
void mix(uint32_t &a, uint32_t &b, uint32_t &c, uint32_t &d)
{
    a += d; d += a; a ^= a >> 7;
    b += a; a += b; b ^= b << 13;
    c += b; b += c; c ^= c >> 17;
    d += c; c += d; d ^= d << 9;
    a += d; d += a; a ^= a >> 3;
    b += a; a += b; b ^= b << 7;
    c += b; b += c; c ^= d >> 15;
    d += c; c += d; d ^= d << 11;
}

// The LBC cipher's subkeys: the key spread over four salts, two words per round.
std::array<uint32_t, 32> lbcSubkeys(const Words4 &key)
{
    static constexpr uint32_t salts[4] = {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu};
    std::array<uint32_t, 32> subkeys{};
    for (int i = 0; i < 4; ++i) {
        uint32_t a = key[0], b = salts[i], c = key[1], d = salts[i];
        uint32_t e = key[2], f = salts[i], g = key[3], h = salts[i];
        for (int round = 0; round < 8; ++round) {
            a ^= b << 11; d += a; b += c;
            b ^= c >> 2; e += b; c += d;
            c ^= d << 8; f += c; d += e;
            d ^= e >> 16; g += d; e += f;
            e ^= f << 10; h += e; f += g;
            f ^= g >> 4; a += f; g += h;
            g ^= h << 8; b += g; h += a;
            h ^= a >> 9; c += h; a += b;
        }
        const uint32_t words[8] = {a, b, c, d, e, f, g, h};
        for (int w = 0; w < 8; ++w)
            subkeys[8 * i + w] = words[w];
    }
    return subkeys;
}

// One 16-byte block through the LBC cipher: the first half is the right side, the second the left.
void lbcEncrypt(const std::array<uint32_t, 32> &subkeys, uint8_t *block)
{
    uint32_t right0 = readWord(block), right1 = readWord(block + 4);
    uint32_t left0 = readWord(block + 8), left1 = readWord(block + 12);
    for (int round = 0; round < cipherRounds; ++round) {
        uint32_t a = right0, b = subkeys[2 * round], c = right1, d = subkeys[2 * round + 1];
        mix(a, b, c, d);
        mix(c, d, a, b); // the library swaps the pairs between its two mixes
        const uint32_t work0 = left0 ^ c ^ d, work1 = left1 ^ a ^ b;
        left0 = right0;
        left1 = right1;
        right0 = work0;
        right1 = work1;
    }
    writeWord(block, left0);
    writeWord(block + 4, left1);
    writeWord(block + 8, right0);
    writeWord(block + 12, right1);
}

class LmdState
{
public:
    LmdState()
    {
        const std::vector<uint32_t> pi = PiFractionWords(bufferSize / 4);
        for (int i = 0; i < bufferSize; ++i)
            m_buffer[i] = uint8_t(pi[i / 4] >> (24 - 8 * (i % 4)));
        m_key.fill(0x55);
    }

    void add(uint8_t byte)
    {
        m_buffer[m_bufferIndex] ^= byte;
        m_bufferIndex = (m_bufferIndex + 1) % bufferSize;
        m_key[m_keyIndex] ^= byte;
        if (++m_keyIndex == keyBlock) {
            Words4 k = keyWords();
            uint32_t a = k[3], b = k[2], c = k[1], d = k[0];
            for (int round = 0; round < 4; ++round)
                mix(a, b, c, d);
            const Words4 mixed = {a, b, c, d};
            for (int i = 0; i < 4; ++i)
                writeWord(m_key.data() + 4 * i, mixed[i]);
            m_keyIndex = 0;
        }
    }

    QByteArray finish(int digestSize)
    {
        // A one and as many zeros as fill the key's half block, so the last mix always runs.
        const int padding = keyBlock - m_keyIndex;
        for (int i = 0; i < padding; ++i)
            add(i == 0 ? 1 : 0);
        const auto subkeys = lbcSubkeys(keyWords());
        for (int at = 0; at < bufferSize; at += 16)
            lbcEncrypt(subkeys, m_buffer.data() + at);
        return QByteArray(reinterpret_cast<const char *>(m_buffer.data()), qBound(0, digestSize, bufferSize));
    }

private:
    Words4 keyWords() const
    {
        return {readWord(m_key.data()), readWord(m_key.data() + 4), readWord(m_key.data() + 8),
                readWord(m_key.data() + 12)};
    }

    std::array<uint8_t, bufferSize> m_buffer{};
    std::array<uint8_t, keySize> m_key{};
    int m_bufferIndex = 0;
    int m_keyIndex = 0;
};

} // namespace

QByteArray LmdDigest(const QByteArray &message, int digestSize)
{
    LmdState state;
    for (const char byte : message)
        state.add(uint8_t(byte));
    return state.finish(digestSize);
}

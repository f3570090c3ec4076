"""The online service's logon routine: the LMD message digest and the Blowfish text routine.

Both start from the hexadecimal fraction digits of pi, computed here with integers (Machin's
formula), so no table of constants is copied in. All words are 32-bit; bytes turn into words least
significant first unless said otherwise.
"""

import base64
import binascii
import functools
import string
import struct

MASK = 0xFFFFFFFF
BLOCK = 8
BLOWFISH_WORDS = 18 + 4 * 256
BASE64_CHARACTERS = frozenset(string.ascii_letters + string.digits + "+/=")


class CipherError(ValueError):
    """A text that the routine cannot decrypt."""


@functools.lru_cache(maxsize=1)
def pi_fraction_bytes(count=BLOWFISH_WORDS * 4):
    """The first `count` bytes of pi's hexadecimal fraction (0x24, 0x3F, 0x6A, 0x88, ...)."""
    guard = 64
    bits = count * 8 + guard
    one = 1 << bits

    def arctan_inverse(x):
        total = term = one // x
        x_squared = x * x
        divisor = 1
        sign = -1
        while term:
            term //= x_squared
            divisor += 2
            total += sign * (term // divisor)
            sign = -sign
        return total

    pi = 4 * (4 * arctan_inverse(5) - arctan_inverse(239))
    fraction = (pi - (3 << bits)) >> guard
    return fraction.to_bytes(count, "big")


def _words(data, byteorder):
    code = "<" if byteorder == "little" else ">"
    return list(struct.unpack("%s%dI" % (code, len(data) // 4), data))


# --- LMD digest ------------------------------------------------------------------------------

def _mix(a, b, c, d):
    a = (a + d) & MASK; d = (d + a) & MASK; a ^= a >> 7
    b = (b + a) & MASK; a = (a + b) & MASK; b ^= (b << 13) & MASK
    c = (c + b) & MASK; b = (b + c) & MASK; c ^= c >> 17
    d = (d + c) & MASK; c = (c + d) & MASK; d ^= (d << 9) & MASK
    a = (a + d) & MASK; d = (d + a) & MASK; a ^= a >> 3
    b = (b + a) & MASK; a = (a + b) & MASK; b ^= (b << 7) & MASK
    c = (c + b) & MASK; b = (b + c) & MASK; c ^= d >> 15
    d = (d + c) & MASK; c = (c + d) & MASK; d ^= (d << 11) & MASK
    return a, b, c, d


def _lbc_subkeys(key_words):
    subkeys = []
    for salt in (0x55555555, 0xAAAAAAAA, 0x33333333, 0xCCCCCCCC):
        a, b, c, d, e, f, g, h = key_words[0], salt, key_words[1], salt, key_words[2], salt, key_words[3], salt
        for _ in range(8):
            a ^= (b << 11) & MASK; d = (d + a) & MASK; b = (b + c) & MASK
            b ^= c >> 2; e = (e + b) & MASK; c = (c + d) & MASK
            c ^= (d << 8) & MASK; f = (f + c) & MASK; d = (d + e) & MASK
            d ^= e >> 16; g = (g + d) & MASK; e = (e + f) & MASK
            e ^= (f << 10) & MASK; h = (h + e) & MASK; f = (f + g) & MASK
            f ^= g >> 4; a = (a + f) & MASK; g = (g + h) & MASK
            g ^= (h << 8) & MASK; b = (b + g) & MASK; h = (h + a) & MASK
            h ^= a >> 9; c = (c + h) & MASK; a = (a + b) & MASK
        subkeys += [a, b, c, d, e, f, g, h]
    return subkeys


def _lbc_encrypt_block(subkeys, words, rounds=8):
    right = [words[0], words[1]]
    left = [words[2], words[3]]
    for r in range(rounds):
        aa, bb, cc, dd = _mix(right[0], subkeys[2 * r], right[1], subkeys[2 * r + 1])
        aa, bb, cc, dd = _mix(cc, dd, aa, bb)
        work = [left[0] ^ aa ^ bb, left[1] ^ cc ^ dd]
        left = right
        right = work
    return [left[0], left[1], right[0], right[1]]


class _LmdState:
    """The digest buffer and the key that every eighth byte stirs."""

    def __init__(self):
        self.digest = bytearray(pi_fraction_bytes()[:256])
        self.digest_index = 0
        self.key = bytearray(b"\x55" * 16)
        self.key_index = 0

    def update(self, byte):
        self.digest[self.digest_index] ^= byte
        self.digest_index = (self.digest_index + 1) % 256
        self.key[self.key_index] ^= byte
        self.key_index += 1
        if self.key_index == 8:
            k = _words(bytes(self.key), "little")
            a, b, c, d = k[3], k[2], k[1], k[0]
            for _ in range(4):
                a, b, c, d = _mix(a, b, c, d)
            self.key[:] = struct.pack("<4I", a, b, c, d)
            self.key_index = 0

    def finish(self):
        for byte in [1] + [0] * (7 - self.key_index):
            self.update(byte)
        subkeys = _lbc_subkeys(_words(bytes(self.key), "little"))
        for offset in range(0, 256, 16):
            block = _lbc_encrypt_block(subkeys, _words(bytes(self.digest[offset:offset + 16]), "little"))
            self.digest[offset:offset + 16] = struct.pack("<4I", *block)
        return bytes(self.digest[:16])


def lmd_digest(data):
    """The 16-byte LMD digest of `data` (bytes)."""
    state = _LmdState()
    for byte in data:
        state.update(byte)
    return state.finish()


# --- Blowfish text routine -------------------------------------------------------------------

class LogonCipher:
    """The text routine under one key: Blowfish blocks chained in CBC, with the count block last."""

    def __init__(self, key):
        if not key:
            raise ValueError("the logon key is empty")
        words = _words(pi_fraction_bytes(), "big")
        self.p = words[:18]
        self.s = [words[18 + 256 * i:18 + 256 * (i + 1)] for i in range(4)]
        cycled = (bytes(key) * (72 // len(key) + 1))[:72]
        for k, word in enumerate(_words(cycled, "big")):
            self.p[k] ^= word
        left = right = 0
        for table in [self.p] + self.s:
            for i in range(0, len(table), 2):
                left, right = self._encrypt_words(left, right)
                table[i], table[i + 1] = left, right

    def _f(self, x):
        s0, s1, s2, s3 = self.s
        return ((((s0[x >> 24] + s1[(x >> 16) & 255]) & MASK) ^ s2[(x >> 8) & 255]) + s3[x & 255]) & MASK

    # Every round works with the halves as they entered the routine, not with the ones the
    # earlier rounds changed; the peers' routine does so, and ours must match it.
    def _encrypt_words(self, left0, right0):
        p = self.p
        left = left0 ^ p[0]
        right = right0
        for i in range(1, 16, 2):
            right ^= p[i] ^ self._f(left0)
            left ^= p[i + 1] ^ self._f(right0)
        right ^= p[17]
        return left, right

    def _decrypt_words(self, left0, right0):
        p = self.p
        left = left0
        right = right0 ^ p[17]
        for i in range(16, 1, -2):
            left ^= p[i] ^ self._f(right0)
            right ^= p[i - 1] ^ self._f(left0)
        left ^= p[0]
        return left, right

    def encrypt_block(self, block):
        left, right = struct.unpack("<2I", block)
        return struct.pack("<2I", *self._encrypt_words(left, right))

    def decrypt_block(self, block):
        left, right = struct.unpack("<2I", block)
        return struct.pack("<2I", *self._decrypt_words(left, right))

    def encrypt(self, plain, first_block):
        """Base64 text of `plain` (bytes); `first_block` is the 8 bytes that start the chain."""
        if len(first_block) != BLOCK:
            raise ValueError("the first block takes 8 bytes")
        chain = self.encrypt_block(first_block)
        out = [chain]
        whole = len(plain) - len(plain) % BLOCK
        rest = plain[whole:]
        blocks = [plain[i:i + BLOCK] for i in range(0, whole, BLOCK)]
        blocks.append(rest + bytes(BLOCK - 1 - len(rest)) + bytes([len(rest)]))
        for block in blocks:
            chain = self.encrypt_block(_xor(block, chain))
            out.append(chain)
        return base64.b64encode(b"".join(out)).decode("ascii")

    def decrypt(self, text):
        """The bytes behind a text of `encrypt`; CipherError when the text is not one."""
        if any(ch not in BASE64_CHARACTERS for ch in text):
            raise CipherError("Invalid Base64 Character")
        try:
            data = base64.b64decode(text, validate=True)
        except binascii.Error:
            raise CipherError("Invalid file format")
        if len(data) % BLOCK or len(data) < 2 * BLOCK:
            raise CipherError("Invalid file format")
        blocks = [data[i:i + BLOCK] for i in range(0, len(data), BLOCK)]
        plain = b"".join(_xor(self.decrypt_block(block), previous) for previous, block in zip(blocks, blocks[1:]))
        count = plain[-1]
        if count >= BLOCK:
            raise CipherError("Invalid file format")
        return plain[:len(plain) - BLOCK + count]


def _xor(first, second):
    return bytes(a ^ b for a, b in zip(first, second))

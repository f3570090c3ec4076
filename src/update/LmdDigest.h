#pragma once

#include <QByteArray>

// The message digest of the LockBox library ("LMD"): a 2048-bit buffer seeded with pi's digits that
// the input is XORed into, a 128-bit key mixed every eight bytes of input, and at the end the buffer
// enciphered with the library's LBC block cipher under that key. The online service derives its
// session key with it, so both sides must compute it bit for bit alike. It is no modern hash: the
// logon's secrecy rests on TLS.
QByteArray LmdDigest(const QByteArray &message, int digestSize = 16);

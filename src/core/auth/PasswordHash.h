#pragma once

#include <QString>

// Passwords kept in the database as "pbkdf2$<iterations>$<salt>$<digest>" (PBKDF2 with HMAC-SHA-256,
// salt and digest in Base64), so that the stored text never gives the password away.
class PasswordHash
{
public:
    // A new hash of the password with a fresh random salt.
    static QString make(const QString &password);
    // The hash of the password under the settings of a stored hash ("pbkdf2$<iterations>$<salt>");
    // empty when the settings are not of that form.
    static QString withSettings(const QString &password, const QString &settings);
    // The part of a stored hash that the next hash needs: everything before the digest.
    static QString settingsOf(const QString &stored);
    static bool isHash(const QString &stored);
};

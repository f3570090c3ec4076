#pragma once

#include <QString>

class DbConnection;

// A user's password in UPORABNIKI.GESLO, checked by the database: the program hashes the typed text
// under the stored hash's settings and the database compares, so no hash ever reaches a client.
// A value still stored as clear text matches once more and is then replaced by its hash.
class StoredPassword
{
public:
    static bool matches(DbConnection &connection, const QString &user, const QString &typed);
};

#pragma once

#include <QString>

class DbConnection;
class TdmMain;

// The structure version of the formula database (SysVersion) and the version text of ZETON.
struct DatabaseVersion
{
    int major = 0; // 0 when the database holds no number
    int minor = 0;
    QString token; // OPIS of the ZETON row VERZIJA, shown right after the numbers

    static DatabaseVersion read(TdmMain &dmMain);
    // Only the numbers of SysVersion, of any connection (a database about to replace this one).
    static DatabaseVersion readNumbers(DbConnection &connection);
    static int number(const QString &text);

    // Older than 5.13.
    bool isObsolete() const;
    // "PIGMORA v. <program>, DB v. <major>.<minor><token>", with " *" when the update server was unreachable.
    QString windowTitle(const QString &programVersion, bool updateServerUnreachable) const;
};

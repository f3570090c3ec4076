#pragma once

#include <QString>

class DbConnection;

// What the attached login may do with the rows of a table: the grants of its user, its role and
// PUBLIC; the table's owner and SYSDBA may do everything. Screens offer only what the database allows.
struct TablePrivileges
{
    bool insert = false;
    bool update = false;
    bool remove = false;

    static TablePrivileges of(DbConnection &connection, const QString &table);
};

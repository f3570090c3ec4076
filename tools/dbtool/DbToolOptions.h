#pragma once

#include "core/db/ConnectionParams.h"

#include <QString>
#include <QStringList>

// What one run of pigmora-dbtool is asked to do. Passwords come from files or the environment
// rather than the command line, where other users of the machine could read them.
struct DbToolOptions
{
    enum class Command { Create, UserAdd, UserRemove, UserList, Update, Code, Rows, Online };

    Command command = Command::Create;
    QString database;       // file path for the embedded engine, or host:path
    QString user = QStringLiteral("SYSDBA");
    QString password;       // connection password (PIGMORA_DB_PASSWORD or --password-file)
    QString adminPassword;  // UPORABNIKI.GESLO of SYSDBA (PIGMORA_ADMIN_PASSWORD or --admin-password-file)
    QString operatorPassword; // login of the demo's operator (PIGMORA_OPERATOR_PASSWORD or --operator-password-file)
    QString login;          // user add / remove: the login name
    QString fullName;       // user add: UPORABNIKI.IME
    QString role = QStringLiteral("CRW"); // user add: BOSS or CRW
    QString loginPassword;  // user add (PIGMORA_USER_PASSWORD or --user-password-file)
    QString engineDir;      // the embedded engine's folder (FIREBIRD)
    bool demo = false;
    int colours = 0;        // generated colour names on top of the demo
    bool replace = false;
    // `update URL --db DATABASE`: the database replaced from an update server instead of created.
    QString updateUrl;
    QString settingsFile;   // connection-settings file: [WebSync] (update), [DATABASE] and [OnlineService] (online)
    QString caFile;         // certificate to trust for HTTPS besides the system's
    // `code --db DATABASE`: the protected columns coded; verification can be left out.
    bool verify = true;

    // The login on `database` that every command uses.
    ConnectionParams connectionParams() const;

    // Throws std::runtime_error with a message for the user when the arguments are not usable.
    static DbToolOptions parse(const QStringList &arguments);
};

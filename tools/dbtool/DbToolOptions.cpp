#include "DbToolOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

QString readSecret(const QString &file, const char *variable)
{
    if (file.isEmpty())
        return qEnvironmentVariable(variable);
    QFile secret(file);
    if (!secret.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + file + ": " + secret.errorString()).toStdString());
    return QString::fromUtf8(secret.readAll()).trimmed();
}

} // namespace

DbToolOptions DbToolOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a Pigmora formula database from its scripts and fills it with the demo data, or with\n"
        "\"update URL --db DATABASE\" replaces a database by the newer one an update server offers.\n"
        "Passwords: PIGMORA_DB_PASSWORD (connection) and PIGMORA_ADMIN_PASSWORD (administrator unlock), "
        "or the file options."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("Database file, or host:path on a server."));
    const QCommandLineOption user({QStringLiteral("u"), QStringLiteral("user")}, QStringLiteral("Database user."),
                                  QStringLiteral("name"), QStringLiteral("SYSDBA"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("File holding the database password."), QStringLiteral("file"));
    const QCommandLineOption adminFile(QStringLiteral("admin-password-file"),
                                       QStringLiteral("File holding the administrator password stored for SYSDBA."),
                                       QStringLiteral("file"));
    const QCommandLineOption engine(QStringLiteral("engine"),
                                    QStringLiteral("Embedded engine folder (default: firebird beside the tool)."),
                                    QStringLiteral("folder"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Fill in the demo data."));
    const QCommandLineOption colours(QStringLiteral("colours"),
                                     QStringLiteral("Add this many generated colour names (implies --demo)."),
                                     QStringLiteral("count"));
    const QCommandLineOption replace(QStringLiteral("replace"),
                                     QStringLiteral("Replace an existing database file (embedded only)."));
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("The database to update."), QStringLiteral("database"));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Connection-settings file; its [WebSync] section gives the FTP login."),
                                      QStringLiteral("file"));
    const QCommandLineOption caFile(QStringLiteral("ca-file"), QStringLiteral("Certificate to trust for HTTPS."),
                                    QStringLiteral("file"));
    parser.addOptions({user, passwordFile, adminFile, engine, demo, colours, replace, db, settings, caFile});
    parser.process(arguments);

    DbToolOptions options;
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty() && positional.constFirst() == QLatin1String("update")) {
        if (positional.size() != 2 || !parser.isSet(db))
            throw std::runtime_error("usage: update URL --db DATABASE");
        options.update = true;
        options.updateUrl = positional.at(1);
        options.database = parser.value(db);
        options.settingsFile = parser.value(settings);
        options.caFile = parser.value(caFile);
    } else if (positional.size() != 1) {
        throw std::runtime_error("name one database (a file, or host:path)");
    } else {
        options.database = positional.constFirst();
    }
    options.user = parser.value(user);
    options.password = readSecret(parser.value(passwordFile), "PIGMORA_DB_PASSWORD");
    options.adminPassword = readSecret(parser.value(adminFile), "PIGMORA_ADMIN_PASSWORD");
    options.engineDir = parser.isSet(engine) ? parser.value(engine)
                                             : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("firebird"));
    options.replace = parser.isSet(replace);
    if (parser.isSet(colours)) {
        bool ok = false;
        options.colours = parser.value(colours).toInt(&ok);
        if (!ok || options.colours < 0)
            throw std::runtime_error("--colours takes a whole number of 0 or more");
    }
    options.demo = parser.isSet(demo) || options.colours > 0;
    if (options.demo && options.adminPassword.isEmpty())
        throw std::runtime_error("the demo needs an administrator password: set PIGMORA_ADMIN_PASSWORD or "
                                 "use --admin-password-file");
    return options;
}

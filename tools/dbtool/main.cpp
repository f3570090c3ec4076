#include "DbToolOptions.h"
#include "DemoData.h"
#include "LargeDataGenerator.h"
#include "SchemaInstaller.h"

#include "core/db/DbConnection.h"
#include "core/db/DbError.h"
#include "core/db/FirebirdEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace {

// A path with a server part (at least two characters before the colon, so "C:\x" is a local path).
bool isRemote(const QString &database)
{
    return database.indexOf(QLatin1Char(':')) >= 2;
}

void report(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}

void run(const DbToolOptions &options)
{
    FirebirdEnvironment::configure(options.engineDir, FirebirdEnvironment::lockDirOf(QFileInfo(options.engineDir).path()));
    if (QFile::exists(options.database) && !isRemote(options.database)) {
        if (!options.replace)
            throw std::runtime_error(("the database " + options.database + " exists; use --replace").toStdString());
        if (!QFile::remove(options.database))
            throw std::runtime_error(("cannot remove " + options.database).toStdString());
    }

    ConnectionParams params;
    params.database = options.database;
    params.user = options.user;
    params.password = options.password;
    QElapsedTimer timer;
    timer.start();
    DbConnection::createDatabase(params);
    DbConnection connection;
    params.pageBuffers = 8192; // loading writes far more pages than the default cache holds
    connection.open(params);
    SchemaInstaller(connection).install(SchemaInstaller::builtInScripts());
    report(QStringLiteral("schema: %1 ms").arg(timer.restart()));
    if (options.demo) {
        DemoData(connection, options.adminPassword).fill();
        report(QStringLiteral("demo data: %1 ms").arg(timer.restart()));
    }
    if (options.colours > 0) {
        const LargeDataGenerator::Counts counts = LargeDataGenerator(connection, QDir(options.engineDir).absoluteFilePath(QStringLiteral("bulk")))
                                                         .generate(options.colours);
        report(QStringLiteral("generated %1 colour names, %2 formulas, %3 formula lines: %4 ms")
                   .arg(counts.colourNames).arg(counts.formulas).arg(counts.lines).arg(timer.restart()));
    }
    if (options.demo) {
        connection.executeImmediate(QStringLiteral("execute procedure SYS_SET_STATISTICS"));
        report(QStringLiteral("index statistics: %1 ms").arg(timer.restart()));
    }
    connection.close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pigmora-dbtool"));
    try {
        run(DbToolOptions::parse(app.arguments()));
    } catch (const DbError &error) {
        QTextStream(stderr) << "pigmora-dbtool: " << error.message() << Qt::endl;
        return 1;
    } catch (const std::exception &error) {
        QTextStream(stderr) << "pigmora-dbtool: " << error.what() << Qt::endl;
        return 1;
    }
    return 0;
}

// The database update of a large formula database from the local reference server, against a baseline
// of the bare steps it cannot avoid (download and extraction of the archive, one copy of the database).
// Reports times and the peak memory of each.
//   build/bench/update/pigmora_bench_update [megabytes, default 200]
#include "Measure.h"

#include "update/DatabaseArchive.h"
#include "update/DatabaseUpdate.h"
#include "update/FileDownloader.h"
#include "update/UpdateLog.h"
#include "update/UpdateServerAddress.h"

#include "core/db/DbConnection.h"
#include "core/db/FirebirdEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>

namespace {

// Turns a copy of the template into the new release to be served. For 200 MB it inserts 200 * 1024
// / 8 = 25600 rows; each value grows by 64 bytes at a time, four UUIDs of 16, until it reaches
// 7936 bytes. The file also holds the template's own data and the engine's overhead, so the size
// is approximate.
void makeNewDatabase(const QString &path, int megabytes)
{
    DbConnection connection;
    ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("SYSDBA");
    connection.open(params);
    // The same version is passed to the update run in main, so the two have to be changed
    // together.
    connection.executeImmediate(QStringLiteral("update SYSVERSION set DB_MAJOR = 5, DB_MINOR = 14"));
    connection.executeImmediate(QStringLiteral("create table BENCH_FILL (V varchar(8000) character set octets)"));
    // Rows of random bytes, which the engine cannot compress, until the file has the size asked for.
    connection.executeImmediate(QStringLiteral(
        "execute block as declare i integer = 0; declare s varchar(8000) character set octets; begin "
        "while (i < %1) do begin "
        "s = ''; while (octet_length(s) < 7936) do s = s || gen_uuid() || gen_uuid() || gen_uuid() || gen_uuid(); "
        "insert into BENCH_FILL values (:s); i = i + 1; end end").arg(megabytes * 1024 / 8));
    // The caller zips the file next, so the connection must let go of it first.
    connection.close();
}

// Packs one file under its bare name, without folders, because extraction asks for it by that
// name. libzip reads the source only in zip_close, so the file has to stay in place until then,
// and read or compression errors show up there. A failed open leaves the source null and ends in
// the same message.
void zipFile(const QString &archivePath, const QString &file)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    zip_source_t *source = archive ? zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1) : nullptr;
    if (!source || zip_file_add(archive, QFileInfo(file).fileName().toUtf8().constData(), source, 0) < 0 || zip_close(archive) != 0)
        fail("cannot write the archive");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const QString demo = QStringLiteral(PIGMORA_DEMO_DIR);
    FirebirdEnvironment::configure(FirebirdEnvironment::engineDirOf(demo), FirebirdEnvironment::lockDirOf(demo));

    QTemporaryDir work;
    const QDir dir(work.path());
    // The live database is in shop, the new one is built in next, the server hands out the archive
    // from server/db, and the baseline and the update both work in temp.
    dir.mkpath(QStringLiteral("shop"));
    dir.mkpath(QStringLiteral("server/db"));
    dir.mkpath(QStringLiteral("next"));
    dir.mkpath(QStringLiteral("temp"));
    const QString live = dir.filePath(QStringLiteral("shop/Marokom.gdb"));
    // The new database has the same file name as the live one, since that name becomes the archive
    // entry the baseline extracts.
    const QString next = dir.filePath(QStringLiteral("next/Marokom.gdb"));
    if (!QFile::copy(QStringLiteral(PIGMORA_BUILD_TEST_TEMPLATE), live) || !QFile::copy(live, next))
        fail("build the template database first (target pigmora_demo_database)");
    // Copies inherit the template's permissions, and both databases are written to.
    QFile::setPermissions(live, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(next, QFile::ReadOwner | QFile::WriteOwner);
    makeNewDatabase(next, megabytes);
    zipFile(dir.filePath(QStringLiteral("server/db/baza51.zip")), next);
    std::printf("database %.0f MB, archive %.0f MB\n", QFileInfo(next).size() / 1048576.0,
                QFileInfo(dir.filePath(QStringLiteral("server/db/baza51.zip"))).size() / 1048576.0);

    QProcess server;
    server.start(QStringLiteral(PIGMORA_UPDATE_SERVER), {QStringLiteral("--root"), dir.filePath(QStringLiteral("server"))});
    // The first line the server prints is its address, so waiting for output also waits until it
    // is up, for ten seconds at most. "db" is appended directly, so the line has to end with a
    // slash.
    if (!server.waitForReadyRead(10000))
        fail("the update server does not start");
    const UpdateServerAddress address(QString::fromUtf8(server.readLine()).trimmed() + QStringLiteral("db"), {}, {});

    // Baseline: what any update must do at least.
    const Measure baseline = measure([&] {
        const QString archive = dir.filePath(QStringLiteral("temp/baza51.zip"));
        if (!FileDownloader(address).download(QStringLiteral("baza51.zip"), archive).ok)
            fail("baseline download failed");
        DatabaseArchive(archive, QStringLiteral("Marokom.gdb")).extractTo(dir.filePath(QStringLiteral("temp/extracted")));
        QFile::copy(live, dir.filePath(QStringLiteral("temp/copy")));
        // The update works in the same temp folder, so the archive is removed to leave the
        // download to it.
        QFile::remove(archive);
    });

    // Plays the running program, which has the live database open when the update begins. The
    // update gets callbacks to close and reopen this connection, as a database in use cannot
    // simply be replaced.
    DbConnection program;
    ConnectionParams params;
    params.database = live;
    params.user = QStringLiteral("SYSDBA");
    program.open(params);
    UpdateLog log;
    const Measure update = measure([&] {
        DatabaseUpdate run(address, {params, [&] { program.close(); }, [&] { program.open(params); }}, log,
                           dir.filePath(QStringLiteral("temp")));
        if (!run.run(QStringLiteral("5.14"), 5, 13)) {
            // The log is printed before fail, which ends the process at once.
            std::fprintf(stderr, "%s\n", qPrintable(log.text()));
            fail("the update failed");
        }
    });
    // The server is stopped only after both measurements, and waited for so that its QProcess is
    // not destroyed while still running.
    server.kill();
    server.waitForFinished();

    std::printf("baseline (download, extract, copy): %.2f s, peak %.0f MB\n", baseline.seconds, baseline.peakMb);
    std::printf("database update:                    %.2f s, peak %.0f MB\n", update.seconds, update.peakMb);
    // A ratio of 1.5 means the update takes half as long again as the bare steps.
    std::printf("ratio update / baseline: %.2f\n", update.seconds / baseline.seconds);
    return 0;
}

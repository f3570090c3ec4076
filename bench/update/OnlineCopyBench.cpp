// The online update's copy of one table of many rows from the reference service on loopback: the
// program's way (one answer and one transaction per table) against copying the same answer with a
// transaction per row. Both start from the same local database and fetch through the same logon.
//   build/bench/update/pigmora_bench_online_copy [rows, default 100000]
#include "Measure.h"
#include "UpdateTestSupport.h"

#include "update/OnlineCopyTarget.h"
#include "update/OnlineUpdate.h"
#include "update/ServiceTable.h"
#include "update/TServerMethods1Client.h"
#include "update/TdmDSMain.h"

#include "core/db/DbConnection.h"
#include "core/db/DbQuery.h"
#include "core/db/FirebirdEnvironment.h"
#include "core/dm/TdmMain.h"
#include "core/text/CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <functional>

namespace {

ConnectionParams paramsOf(const QString &path)
{
    ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("SYSDBA");
    return params;
}

// QFile::copy refuses to overwrite, so an earlier copy is removed first; the local database is
// copied anew for each session. A failed copy ends the program.
void copyTemplate(const QString &target)
{
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(PIGMORA_BUILD_TEST_TEMPLATE), target))
        fail("build the template database first (target pigmora_demo_database)");
    // The copy takes over the template's permissions, which may be read-only, while the benchmark
    // has to write to it.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

// Adds the rows inside the engine with a single block, so no statement per row is sent. Keys run
// up from 100000, to 199999 for 100 000 rows. Every third row, starting with the first, has a null
// IME, so the copies also carry nulls.
void fillSource(const QString &path, int rows)
{
    DbConnection source;
    source.open(paramsOf(path));
    source.executeImmediate(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < %1) do begin "
        "insert into BOKSI (BOKS, KODA, IME, OPIS) values (100000 + :i, 'K' || :i, iif(mod(:i, 3) = 0, null, 'box'), 'bench'); "
        "i = i + 1; end end").arg(rows));
}

// The same rows copied with a commit after each one: how a copy without a table transaction fares.
qint64 copyPerRow(DbConnection &local, TServerMethods1Client &service)
{
    OnlineCopyTarget target(local, QStringLiteral("BOKSI"));
    // Fetching takes two calls. The first passes the largest BOKS held locally and gets back the
    // text of a statement; the second opens that statement and returns the rows.
    const ServiceTable statement = service.Open(QStringLiteral("dpSysUpdStatement"),
        {{QStringLiteral("Tabela"), QStringLiteral("BOKSI")}, {QStringLiteral("Ident"), target.largestKey(QStringLiteral("BOKS")).toLongLong()},
         {QStringLiteral("Upd_Type"), 0}});
    const ServiceTable rows = service.Open(QStringLiteral("dpTemp"),
        {{QStringLiteral("statement"), statement.value(0, QStringLiteral("UPDSTATEMENT")).toString()}});
    QStringList columns;
    // The insert takes its columns in the order of the answer, because each row's values are bound
    // by position.
    for (const DbColumn &column : rows.columns)
        columns.append(column.name);
    // Made once and executed again for each row, so the loop pays for binding, inserting and
    // committing but not for building the statement.
    DbQuery insert(local, target.insertStatement(columns));
    for (const QVector<QVariant> &row : rows.rows) {
        // Each row has a transaction of its own, which is the cost this baseline is there to show.
        local.startTransaction();
        insert.bindValues(QVariantList(row.cbegin(), row.cend()));
        insert.exec();
        local.commit();
    }
    return rows.rows.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const QString demo = QStringLiteral(PIGMORA_DEMO_DIR);
    FirebirdEnvironment::configure(FirebirdEnvironment::engineDirOf(demo), FirebirdEnvironment::lockDirOf(demo));

    QTemporaryDir work;
    const QDir dir(work.path());
    dir.mkpath(QStringLiteral("service/updates"));
    const QString folder = dir.filePath(QStringLiteral("service"));
    const QString local = dir.filePath(QStringLiteral("local.fdb"));
    // The source and the local database start from the same template, so the rows added here are
    // what the local one lacks.
    copyTemplate(folder + QStringLiteral("/source.fdb"));
    fillSource(folder + QStringLiteral("/source.fdb"), rows);
    // The account and the pre-logon name have to agree with the settings and the Logon call
    // further down. Both this file and the table list, which names the one table to copy, are
    // written before the server is started.
    WriteFile(folder + QStringLiteral("/accounts.json"),
              R"({"prelogin": "guest", "users": {"update": {"password": "bench", "participant": 1, "nick": "b",
                  "full": "Bench", "role": 1, "lastVisit": "", "influence": 0}}})");
    WriteFile(folder + QStringLiteral("/tables.txt"), "BOKSI\n");

    const QString certificate = dir.filePath(QStringLiteral("cert.pem")), key = dir.filePath(QStringLiteral("key.pem"));
    MakeCertificate(certificate, key);
    // The server lives until the end of main, as both sessions log on to it. Its certificate was
    // made just before and is also given to the client as the CA file, so that the TLS connection
    // is accepted.
    const UpdateServerProcess server(QString(), {QStringLiteral("--service"), folder, QStringLiteral("--tls"),
                                                 QStringLiteral("--cert"), certificate, QStringLiteral("--key"), key,
                                                 QStringLiteral("--dbtool"), QStringLiteral(PIGMORA_DBTOOL),
                                                 QStringLiteral("--lifetime"), QStringLiteral("3600")});
    // Host and port are taken from the running server, not fixed here.
    const QUrl base(server.baseUrl());
    OnlineServiceSettings settings;
    settings.hostName = base.host();
    settings.port = base.port();
    settings.preLoginUser = QStringLiteral("guest");
    settings.caFile = certificate;

    // Prepares one copy: a fresh local database, a connection, a data module and a logon, all
    // outside the measured time. Everything is released when it returns, so the next session can
    // replace the database file.
    const auto session = [&](const std::function<void(TdmMain &, TServerMethods1Client &)> &copy) {
        copyTemplate(local);
        DbConnection connection;
        connection.open(paramsOf(local));
        TdmMain module;
        module.setDbConnection(connection);
        module.PrivateDir = work.path() + QLatin1Char('/');
        TdmDSMain service(settings, CodePage::named(CodePage::defaultName()));
        if (!service.Logon(QStringLiteral("update"), QStringLiteral("bench")))
            fail("the reference service refused the logon");
        copy(module, service.ServerMethods());
    };
    qint64 perTableRows = 0, perRowRows = 0;
    Measure perTable{}, perRow{};
    // Both measurements include fetching from the service as well as writing locally, so they
    // differ in how the rows are stored and not in what is fetched.
    session([&](TdmMain &module, TServerMethods1Client &service) {
        perTable = measure([&] { perTableRows = OnlineUpdate(module, service).Execute().rowsCopied; });
    });
    session([&](TdmMain &module, TServerMethods1Client &service) {
        perRow = measure([&] { perRowRows = copyPerRow(module.dbConnection(), service); });
    });

    std::printf("per table (the program): %lld rows in %.2f s, peak %.0f MB\n", perTableRows, perTable.seconds, perTable.peakMb);
    std::printf("per row (baseline):      %lld rows in %.2f s, peak %.0f MB\n", perRowRows, perRow.seconds, perRow.peakMb);
    // Below 1 the program's way is faster: 2 s against 8 s gives 0.25.
    std::printf("ratio per table / per row: %.2f\n", perTable.seconds / perRow.seconds);
    // The times compare only if both ways copied every row, so any other count makes the exit code
    // 1.
    return perTableRows == rows && perRowRows == rows ? 0 : 1;
}

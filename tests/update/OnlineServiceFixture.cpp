/*
 * Builds the two sides of an online update: a local database behind m_local, and a service process
 * that works from files in a temporary folder. SetUp writes the accounts, an empty table list and
 * the certificate. A test then adds scripts, tables and source rows and calls startService, which
 * must come before settings and run because they ask the process for its address. run logs on anew
 * and carries out one whole update against the local database.
 */
#include "OnlineServiceFixture.h"

#include "update/TdmDSMain.h"

#include "core/error/AppError.h"
#include "core/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QUrl>

const CodePage &codePage()
{
    return CodePage::named(CodePage::defaultName());
}

void OnlineServiceFixture::SetUp()
{
    // The base SetUp goes first, because the next line hands its connection to m_local.
    DatabaseFixture::SetUp();
    m_local.setDbConnection(connection);
    m_local.PrivateDir = m_private.path() + QLatin1Char('/');

    m_source = TestDatabase::fromTemplate();
    m_folder = m_serviceDir.path();
    QDir(m_folder).mkpath(QStringLiteral("updates"));
    // The password is pasted into the JSON unescaped, so it must hold no quote or backslash.
    WriteFile(m_folder + QStringLiteral("/accounts.json"),
              QByteArray(R"({"prelogin": "guest", "users": {"update": {"password": ")") + password
                  + R"(", "participant": 42, "nick": "Šef", "full": "Ana Novak", "role": 3,
                        "lastVisit": "2026-12-01 08:00", "influence": 5}}})");
    // An empty list, so a test that never calls setTables copies no rows.
    setTables({});
    MakeCertificate(m_serviceDir.filePath(QStringLiteral("cert.pem")), m_serviceDir.filePath(QStringLiteral("key.pem")));
}

void OnlineServiceFixture::setScript(int recordId, int updateId, const QString &script)
{
    // The ids form the file name: 2 and 9002 give updates/2-9002.sql. The second id is the one
    // recorded() looks up.
    WriteFile(m_folder + QStringLiteral("/updates/%1-%2.sql").arg(recordId).arg(updateId), script.toUtf8());
}

void OnlineServiceFixture::setTables(const QStringList &tables)
{
    WriteFile(m_folder + QStringLiteral("/tables.txt"), tables.join(QLatin1Char('\n')).toUtf8());
}

void OnlineServiceFixture::fillSource(const QStringList &statements)
{
    // The connection is local, so it is gone before startService copies the database file.
    DbConnection source;
    source.open(m_source->params());
    RunStatements(source, statements);
}

void OnlineServiceFixture::startService()
{
    const QString served = m_folder + QStringLiteral("/source.fdb");
    // QFile::copy does not overwrite, so the copy left by an earlier start has to go first.
    QFile::remove(served);
    if (!QFile::copy(m_source->filePath(), served))
        throw std::runtime_error("cannot copy the source database");
    // The new process is created before the assignment drops an old one, so a test that starts
    // twice calls stopService in between.
    m_service = std::make_unique<UpdateServerProcess>(
        QString(), QStringList{QStringLiteral("--service"), m_folder, QStringLiteral("--tls"), QStringLiteral("--cert"),
                              m_serviceDir.filePath(QStringLiteral("cert.pem")), QStringLiteral("--key"),
                              m_serviceDir.filePath(QStringLiteral("key.pem")), QStringLiteral("--dbtool"),
                              QStringLiteral(PIGMORA_DBTOOL)});
}

void OnlineServiceFixture::serveBoxes(int count)
{
    QStringList statements;
    for (int key = 5001; key <= 5000 + count; ++key)
        statements.append(QStringLiteral("insert into BOKSI (BOKS, OPIS) values (%1, 'row')").arg(key));
    // The rows must be in the source before startService copies it.
    fillSource(statements);
    setTables({QStringLiteral("BOKSI")});
    startService();
}

OnlineServiceSettings OnlineServiceFixture::settings(const QString &userPassword) const
{
    OnlineServiceSettings result;
    const QUrl url(m_service->baseUrl());
    result.hostName = url.host();
    result.port = url.port();
    result.preLoginUser = QStringLiteral("guest");
    result.userName = QStringLiteral("update");
    result.password = userPassword;
    // The service's own certificate doubles as the CA file, which lets the client verify it.
    result.caFile = m_serviceDir.filePath(QStringLiteral("cert.pem"));
    return result;
}

OnlineUpdate::Result OnlineServiceFixture::run(OnlineUpdateProgress progress)
{
    TdmDSMain service(settings(), codePage());
    if (!service.Logon(QStringLiteral("update"), settings().password))
        throw AppError(QStringLiteral("logon refused"));
    // Execute finishes within this statement, while the local service object behind ServerMethods
    // still lives.
    return OnlineUpdate(m_local, service.ServerMethods(), std::move(progress)).Execute();
}

bool OnlineServiceFixture::recorded(int updateId)
{
    return count(QStringLiteral("SYSUPDATES"), QStringLiteral("UPDATE_ID = ?"), {updateId}) == 1;
}

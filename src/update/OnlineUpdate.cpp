/*
 * Brings the local database up to date from the online service, first by running its update
 * scripts, then by copying rows table by table. A failed script ends the run before a table is
 * copied. For each table the service supplies the key column, field count and select statement,
 * while OnlineCopyTarget checks the names and builds the insert. A Result passed by reference
 * collects the counts and script errors; unreadable answers leave as exceptions.
 */
#include "update/OnlineUpdate.h"

#include "update/OnlineCopyTarget.h"
#include "update/ServiceConnection.h"
#include "update/TServerMethods1Client.h"

#include "core/db/DbQuery.h"
#include "core/dm/JoinedTransaction.h"
#include "core/dm/TdmMain.h"

#include <QRegularExpression>

namespace {

constexpr int rowsPerReport = 10;

// Skips a callback that was not set, so a caller may supply just the ones it needs.
template<typename Callback, typename... Arguments>
void report(const Callback &callback, Arguments... arguments)
{
    if (callback)
        callback(arguments...);
}

QStringList scriptLines(const QString &script)
{
    // The two-character break must come first in the pattern: otherwise "a\r\nb" would give three
    // lines, with an empty one in the middle.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return script.split(lineBreak);
}

// A null ident is sent as JSON null, which is how a table without rows is told apart from one
// whose largest key is 0.
QJsonObject statementParams(const QString &table, const QVariant &ident, int updateType)
{
    return {{QStringLiteral("Tabela"), table},
            {QStringLiteral("Ident"), ident.isNull() ? QJsonValue() : QJsonValue::fromVariant(ident)},
            {QStringLiteral("Upd_Type"), updateType}};
}

} // namespace

OnlineUpdate::OnlineUpdate(TdmMain &local, TServerMethods1Client &service, OnlineUpdateProgress progress)
    : m_local(local)
    , m_service(service)
    , m_progress(std::move(progress))
{
}

OnlineUpdate::Result OnlineUpdate::Execute()
{
    Result result;
    if (!runScripts(result)) {
        result.outcome = ScriptFailed;
        return result;
    }
    const ServiceTable tables = m_service.Open(QStringLiteral("dpSysUpdTables"));
    report(m_progress.tablesToCopy, int(tables.rows.size()));
    for (int i = 0; i < tables.rows.size(); ++i) {
        // A stop is looked for before a table is begun. copyTable returns false just for a stop,
        // so false can be reported as Stopped; tables finished earlier stay counted.
        if (stopRequested() || !copyTable(tables.value(i, QStringLiteral("TABLENAME")).toString(), result)) {
            result.outcome = Stopped;
            return result;
        }
        report(m_progress.tablesCopied, ++result.tablesCopied);
    }
    return result;
}

bool OnlineUpdate::runScripts(Result &result)
{
    DbQuery last(m_local.dbConnection(), QStringLiteral("select max(UPDATE_ID) as LastID from SYSUPDATES"));
    // With no updates recorded yet the maximum is null, which converts to 0.
    const qint64 lastId = last.scalar().toLongLong();
    const ServiceTable updates = m_service.Open(QStringLiteral("dpSysUpdates"), {{QStringLiteral("Last_ID"), lastId}});
    const PrivateLog log = m_local.privateLog();
    log.write(m_local.UserName(), QString(), true, QString());
    for (int i = 0; i < updates.rows.size(); ++i) {
        bool isNumber = false;
        const int updateId = updates.value(i, QStringLiteral("UPDATE_ID")).toInt(&isNumber);
        if (!isNumber)
            ThrowUnreadableServiceAnswer();
        const ScriptResult outcome = m_local.ExecScript(scriptLines(updates.value(i, QStringLiteral("UPDATE_SCRIPT")).toString()), updateId);
        if (outcome.outcome == ScriptResult::Failed) {
            // Running the next one would record a higher id, and the next run would start past this one.
            result.scriptErrors = log.read();
            // A blank log would leave the caller without a reason, so the script's own message
            // takes its place.
            if (result.scriptErrors.trimmed().isEmpty())
                result.scriptErrors = outcome.message;
            return false;
        }
        // An outcome that is neither Failed nor Applied lets the loop go on but is not counted.
        if (outcome.outcome == ScriptResult::Applied)
            ++result.scriptsApplied;
    }
    return true;
}

bool OnlineUpdate::copyTable(const QString &table, Result &result)
{
    // Built first, so that a table name that may not be written throws before the service is asked
    // about it.
    OnlineCopyTarget target(m_local.dbConnection(), table);
    const ServiceTable insert = m_service.Open(QStringLiteral("dpSysUpdStatement"), statementParams(target.table(), 0, 1));
    const QString keyColumn = insert.value(0, QStringLiteral("PK_FIELDNAME")).toString();
    bool isNumber = false;
    const int fieldCount = insert.value(0, QStringLiteral("FLD_COUNT")).toInt(&isNumber);
    if (insert.rows.isEmpty() || !isNumber || fieldCount <= 0)
        ThrowUnreadableServiceAnswer();

    const QVariant largest = target.largestKey(keyColumn);
    const ServiceTable select = m_service.Open(QStringLiteral("dpSysUpdStatement"), statementParams(target.table(), largest, 0));
    // The select statement is handed back to the service to run there; it is not executed on the
    // local database.
    const ServiceTable rows = m_service.Open(QStringLiteral("dpTemp"),
                                             {{QStringLiteral("statement"), select.value(0, QStringLiteral("UPDSTATEMENT")).toString()}});
    // More columns than fieldCount are allowed: with 5 fields and 6 columns, the sixth is ignored.
    // Fewer would make the loop below read past the end.
    if (rows.columns.size() < fieldCount)
        ThrowUnreadableServiceAnswer();
    QStringList columns;
    for (int c = 0; c < fieldCount; ++c)
        columns.append(rows.columns[c].name);

    report(m_progress.rowsToCopy, int(rows.rows.size()));
    // Begun after the service has answered, so the transaction does not stay open while waiting
    // for the network.
    JoinedTransaction transaction(m_local.dbConnection());
    DbQuery insertRow(m_local.dbConnection(), target.insertStatement(columns));
    for (int r = 0; r < rows.rows.size(); ++r) {
        if (stopRequested())
            return false;
        // Takes the first fieldCount values, in the same order as `columns`; each row must hold at
        // least that many.
        insertRow.bindValues(QVariantList(rows.rows[r].cbegin(), rows.rows[r].cbegin() + fieldCount));
        insertRow.exec();
        if ((r + 1) % rowsPerReport == 0)
            report(m_progress.rowsCopied, r + 1);
    }
    // Reports the remainder: 25 rows are reported at 10, 20 and, here, 25.
    report(m_progress.rowsCopied, int(rows.rows.size()));
    // Must follow the inserts, because it reads the largest key anew.
    target.raiseKeyGenerator(keyColumn);
    transaction.commit();
    // Added after the commit, so a table stopped halfway adds nothing to the total.
    result.rowsCopied += rows.rows.size();
    return true;
}

bool OnlineUpdate::stopRequested() const
{
    return m_progress.stopRequested && m_progress.stopRequested();
}

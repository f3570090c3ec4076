/*
 * Guards the local table that the online update writes to and builds the SQL for it. The
 * constructor reads the table's column names from the database catalogue into m_columns, and
 * checkedColumn tests later names against that set before they enter a statement. After the rows
 * are inserted, raiseKeyGenerator moves the generators used by the table's triggers up to the
 * largest key. The connection is held by reference and must outlive the object.
 */
#include "update/OnlineCopyTarget.h"

#include "core/context/AppContext.h"
#include "core/db/DbConnection.h"
#include "core/db/DbQuery.h"
#include "core/error/AppError.h"

#include <QRegularExpression>

namespace {

// Accepts one letter followed by up to 62 letters, digits, underscores or dollar signs, 63
// characters in all.
bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return plain.match(name).hasMatch();
}

// The comparison is case-sensitive and relies on the constructor having put the name in upper
// case.
bool isProgramTable(const QString &table)
{
    return table == QLatin1String("UPORABNIKI") || table == QLatin1String("PARAMS") || table.startsWith(QLatin1String("SYS"));
}

// Doubles inner quotation marks so that they cannot end the identifier: A"B becomes "A""B".
QString quoted(QString identifier)
{
    return QLatin1Char('"') + identifier.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

OnlineCopyTarget::OnlineCopyTarget(DbConnection &connection, const QString &table)
    : m_connection(connection)
    , m_table(table.trimmed().toUpper())
{
    if (isPlainIdentifier(m_table) && !isProgramTable(m_table)) {
        // Views and system tables yield no rows here. The trim removes the padding of catalogue
        // names, which would otherwise keep the look-up in m_columns from matching.
        DbQuery columns(connection, QStringLiteral(
            "select trim(F.RDB$FIELD_NAME) from RDB$RELATION_FIELDS F "
            "join RDB$RELATIONS R on R.RDB$RELATION_NAME = F.RDB$RELATION_NAME "
            "where F.RDB$RELATION_NAME = ? and coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null"));
        columns.bindValues(QVariantList{m_table});
        columns.open();
        while (columns.next())
            m_columns.insert(std::as_const(columns).value(0).toString());
    }
    // One test covers each refusal: a malformed name, a program table, a view and a table that
    // does not exist all leave the set empty.
    if (m_columns.isEmpty())
        throw AppError(GetTextDef(QStringLiteral("MsgOnlineBadTable"),
                                  QStringLiteral("The online service named a table that is not copied: %1")).arg(table.left(80)));
}

QString OnlineCopyTarget::checkedColumn(const QString &column) const
{
    // Brought to the same form as the names in m_columns; callers get this upper-case form back,
    // not the text they passed.
    const QString name = column.trimmed().toUpper();
    if (!isPlainIdentifier(name) || !m_columns.contains(name))
        throw AppError(GetTextDef(QStringLiteral("MsgOnlineBadColumn"),
                                  QStringLiteral("The online service named a column that the table %1 does not have: %2"))
                           .arg(m_table, column.left(80)));
    return name;
}

QVariant OnlineCopyTarget::largestKey(const QString &keyColumn)
{
    // Identifiers cannot be bound as parameters, so the names go into the text, checked and
    // quoted.
    DbQuery query(m_connection, QStringLiteral("select max(%1) from %2").arg(quoted(checkedColumn(keyColumn)), quoted(m_table)));
    return query.scalar();
}

// The markers stand in the order of `columns`, so values must be bound in that same order. The
// list must not be empty.
QString OnlineCopyTarget::insertStatement(const QStringList &columns) const
{
    QStringList names, markers;
    for (const QString &column : columns) {
        names.append(quoted(checkedColumn(column)));
        markers.append(QStringLiteral("?"));
    }
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(quoted(m_table), names.join(QStringLiteral(", ")),
                                                               markers.join(QStringLiteral(", ")));
}

void OnlineCopyTarget::raiseKeyGenerator(const QString &keyColumn)
{
    bool isNumber = false;
    const qint64 largest = largestKey(keyColumn).toLongLong(&isNumber);
    // A largest key that does not convert to a whole number, such as a text key, leaves the
    // generators alone.
    if (!isNumber)
        return;
    // The distinct keeps a generator that several triggers use from being handled twice.
    DbQuery generators(m_connection, QStringLiteral(
        "select distinct trim(D.RDB$DEPENDED_ON_NAME) from RDB$DEPENDENCIES D "
        "join RDB$TRIGGERS T on T.RDB$TRIGGER_NAME = D.RDB$DEPENDENT_NAME "
        "where T.RDB$RELATION_NAME = ? and D.RDB$DEPENDED_ON_TYPE = 14"));
    generators.bindValues(QVariantList{m_table});
    generators.open();
    QStringList names;
    while (generators.next())
        names.append(std::as_const(generators).value(0).toString());
    generators.close();
    // The generator's name comes from the database's own catalogue, not from the service.
    for (const QString &generator : names) {
        // A step of 0 reads the current value without changing it.
        DbQuery current(m_connection, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(quoted(generator)));
        const qint64 now = current.scalar().toLongLong();
        // gen_id adds its step: at 100 with a largest key of 120 it adds 20. A generator already
        // at or above the key is not lowered. Firebird does not take such a change back on
        // rollback.
        if (now < largest) {
            DbQuery raise(m_connection, QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(quoted(generator)).arg(largest - now));
            raise.scalar();
        }
    }
}

/*
 * Fetches one TEHTNICE row by its numeric key and converts its columns to plain numbers, texts and
 * flags. load() parses the key, runs the query and steps to the first row; fromQuery() then reads
 * that row without moving the query, so a caller using it directly must already stand on a row.
 */
#include "scale/ScaleTypeRow.h"

#include "core/db/DbQuery.h"

namespace {

// CHAR columns come back padded to their length; the flow-control names compare exactly.
QString text(DbQuery &query, const char *column)
{
    QString value = query.value(QLatin1String(column)).toString();
    // Only trailing blanks go, leading ones stay; a column of nothing but blanks becomes the empty
    // text.
    while (value.endsWith(QLatin1Char(' ')))
        value.chop(1);
    return value;
}

bool isOne(DbQuery &query, const char *column)
{
    return query.value(QLatin1String(column)).toInt() == 1;
}

} // namespace

ScaleTypeRow ScaleTypeRow::fromQuery(DbQuery &query)
{
    ScaleTypeRow row;
    row.tehtnica = query.value(QStringLiteral("TEHTNICA")).toInt();
    row.baudRate = query.value(QStringLiteral("BAUD_RATE")).toInt();
    row.dataBits = query.value(QStringLiteral("DATABITS")).toInt();
    row.stopBits = query.value(QStringLiteral("STOPBITS")).toInt();
    row.parityBits = query.value(QStringLiteral("PARITYBITS")).toInt();
    row.filterType = query.value(QStringLiteral("FILTERTYPE")).toInt();
    row.tariranje = text(query, "TARIRANJE");
    row.fcControlDtr = text(query, "FCCONTROLDTR");
    row.fcControlRts = text(query, "FCCONTROLRTS");
    row.fcOutCtsFlow = isOne(query, "FCOUTCTSFLOW");
    row.fcOutDsrFlow = isOne(query, "FCOUTDSRFLOW");
    row.fcXonXoffIn = isOne(query, "FCXONXOFFIN");
    row.fcXonXoffOut = isOne(query, "FCXONXOFFOUT");
    return row;
}

std::optional<ScaleTypeRow> ScaleTypeRow::load(DbConnection &connection, const QString &scaleType)
{
    bool isKey = false;
    // Parsed as decimal, so "0000001" gives 1. Text that is no number, or too large for an int,
    // gives no row and runs no query.
    const int key = scaleType.trimmed().toInt(&isKey);
    if (!isKey)
        return std::nullopt;
    DbQuery query(connection, QStringLiteral("SELECT * FROM TEHTNICE WHERE TEHTNICA = ?"));
    query.bindValue(0, key);
    query.open();
    if (!query.next())
        return std::nullopt;
    return fromQuery(query);
}

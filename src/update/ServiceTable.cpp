/*
 * Converts a JSON answer with a column list and row arrays into a table of typed values, and looks
 * values up by row and column name. The columns are read first, because their types decide how the
 * cells at the same positions are converted. Parsing is strict: one wrong cell, type name or row
 * length rejects the whole answer with an exception. Lookups are lenient and answer with an empty
 * value instead.
 */
#include "update/ServiceTable.h"

#include "update/ServiceConnection.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QTime>

namespace {

[[noreturn]] void malformed()
{
    ThrowUnreadableServiceAnswer();
}

DbType typeNamed(const QString &name)
{
    static const QHash<QString, DbType> types = {
        {QStringLiteral("integer"), DbType::BigInt},     {QStringLiteral("float"), DbType::Double},
        {QStringLiteral("text"), DbType::Text},          {QStringLiteral("date"), DbType::Date},
        {QStringLiteral("time"), DbType::Time},          {QStringLiteral("timestamp"), DbType::Timestamp},
        {QStringLiteral("blob"), DbType::BlobBinary},    {QStringLiteral("boolean"), DbType::Boolean},
    };
    // Type names must match exactly, including case; an unknown one rejects the answer rather than
    // passing as text.
    const auto found = types.constFind(name);
    if (found == types.constEnd())
        malformed();
    return *found;
}

QVariant typedValue(const QJsonValue &value, DbType type)
{
    // A JSON null is accepted for each column type and becomes an invalid QVariant.
    if (value.isNull())
        return QVariant();
    switch (type) {
    case DbType::BigInt:
        // toInteger gives 0 for a number that is not whole, so 2.5 is compared with 0 and
        // rejected, while 3.0 equals 3 and passes.
        if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
            malformed();
        return value.toInteger();
    case DbType::Double:
        if (!value.isDouble())
            malformed();
        return value.toDouble();
    case DbType::Boolean:
        if (!value.isBool())
            malformed();
        return value.toBool();
    default:
        break;
    }
    // The remaining types all travel as JSON strings, so one test serves them before the text is
    // parsed.
    if (!value.isString())
        malformed();
    const QString text = value.toString();
    switch (type) {
    case DbType::Date: {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            malformed();
        return date;
    }
    case DbType::Time: {
        const QTime time = QTime::fromString(text, Qt::ISODateWithMs);
        if (!time.isValid())
            malformed();
        return time;
    }
    case DbType::Timestamp: {
        const QDateTime stamp = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!stamp.isValid())
            malformed();
        return stamp;
    }
    case DbType::BlobBinary: {
        // Strict decoding: a stray character makes the answer malformed instead of being skipped
        // and shortening the blob.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            malformed();
        return decoded.decoded;
    }
    default:
        return text;
    }
}

} // namespace

int ServiceTable::columnIndex(const QString &name) const
{
    // If two names differ only in case, the first column wins.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ServiceTable::value(int row, const QString &column) const
{
    const int index = columnIndex(column);
    // QVector::value returns a default for an index out of range, so a missing row, a missing
    // column and a null cell all look alike to the caller.
    return index < 0 ? QVariant() : rows.value(row).value(index);
}

ServiceTable ServiceTable::fromJson(const QJsonObject &answer)
{
    const QJsonValue columns = answer.value(QLatin1String("columns"));
    const QJsonValue rows = answer.value(QLatin1String("rows"));
    // A missing key yields an undefined value, which is no array and is rejected here too.
    if (!columns.isArray() || !rows.isArray())
        malformed();
    ServiceTable table;
    for (const QJsonValue &column : columns.toArray()) {
        // An entry that is no object becomes an empty one, and its empty type name is then
        // refused.
        const QJsonObject described = column.toObject();
        DbColumn typed;
        typed.name = described.value(QLatin1String("name")).toString();
        typed.type = typeNamed(described.value(QLatin1String("type")).toString());
        if (typed.name.isEmpty())
            malformed();
        table.columns.append(typed);
    }
    const QJsonArray rowArray = rows.toArray();
    table.rows.reserve(rowArray.size());
    for (const QJsonValue &row : rowArray) {
        const QJsonArray values = row.toArray();
        // toArray turns a non-array into an empty array, which would match a table without
        // columns; hence the separate isArray test. Equal lengths also keep the column index below
        // in range.
        if (!row.isArray() || values.size() != table.columns.size())
            malformed();
        QVector<QVariant> typed;
        typed.reserve(values.size());
        for (int i = 0; i < values.size(); ++i)
            typed.append(typedValue(values[i], table.columns[i].type));
        table.rows.append(std::move(typed));
    }
    return table;
}

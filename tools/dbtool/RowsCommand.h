#pragma once

#include <QByteArray>

class DbConnection;
struct DbToolOptions;

// `pigmora-dbtool rows --db DATABASE`: the reference online service's reader. Each line of the standard
// input is one request, {"sql": SELECT, "params": [...]}, run with bound parameters in the connection's
// read-only transaction; each answer is one line, {"columns": [{"name", "type"}], "rows": [[...]]} or
// {"error": TEXT}. Values take the service's forms: dates and times as ISO texts with milliseconds,
// binary blobs as Base64, nulls as null.
class RowsCommand
{
public:
    explicit RowsCommand(DbConnection &connection);

    // The answer line (without its line end) to one request line.
    QByteArray answer(const QByteArray &request);

private:
    DbConnection &m_connection;
};

// Serves requests until the input ends. Returns the exit status.
int RunRowsCommand(const DbToolOptions &options);

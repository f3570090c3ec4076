#pragma once

#include <QString>

class DbConnection;

// The large database a benchmark times, opened embedded on the engine of the build's demo folder.
namespace BenchDatabase {

inline const QString User = QStringLiteral("SYSDBA");

// Points the client at the demo folder's engine and opens `database` as `User`.
void open(DbConnection &connection, const QString &database);

} // namespace BenchDatabase

/*
 * Opens a benchmark's database on the embedded engine. The engine and lock directories, both
 * derived from the demo folder, are configured before the connection is opened with only a path
 * and a user.
 */
#include "BenchDatabase.h"

#include "core/db/ConnectionParams.h"
#include "core/db/DbConnection.h"
#include "core/db/FirebirdEnvironment.h"

namespace BenchDatabase {

void open(DbConnection &connection, const QString &database)
{
    const QString demo = QStringLiteral(PIGMORA_BUILD_DEMO_DIR);
    FirebirdEnvironment::configure(FirebirdEnvironment::engineDirOf(demo), FirebirdEnvironment::lockDirOf(demo));
    ConnectionParams params;
    params.database = database;
    params.user = User;
    connection.open(params);
}

} // namespace BenchDatabase

#pragma once

struct DbToolOptions;

// `pigmora-dbtool update URL --db DATABASE`: asks the server what it offers and, when it has a newer
// database, replaces the local one with the checks of the program's update. The log goes to the
// standard output. Returns the exit status: 0 updated or nothing new, 1 not updated.
int RunDatabaseUpdate(const DbToolOptions &options);

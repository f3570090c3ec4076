#pragma once

struct DbToolOptions;

// `pigmora-dbtool online --db DATABASE --settings va_data.def`: the online database update without a
// window, for a scheduled job: the service's scripts, then its rows, with a line per step on the
// standard output. Returns the exit status: 0 the database is current, 1 not.
int RunOnlineUpdate(const DbToolOptions &options);

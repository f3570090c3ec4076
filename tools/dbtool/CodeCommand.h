#pragma once

struct DbToolOptions;

// `pigmora-dbtool code --db DATABASE [--settings va_data.def] [--no-verify]`: codes the protected
// columns of a plain database in one transaction, as the administrator's run does, with its log on the
// standard output. Returns the exit status: 0 coded, 1 not coded (already coded, or undone after an
// error).
int RunCodingRun(const DbToolOptions &options);

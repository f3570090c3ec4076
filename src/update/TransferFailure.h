#pragma once

#include <QString>

// Why a transfer of the update failed, told in the interface's language: the transfer library's own
// error text never reaches the operator. `curlCode` is the library's error number, `httpStatus` the
// server's answer when it refused (0 when none came).
QString TransferFailure(int curlCode, long httpStatus = 0);

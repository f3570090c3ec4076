#pragma once

#include <QByteArray>

typedef void CURL;

// libcurl's process-wide set-up, done once before the first transfer of any kind.
void EnsureCurlInitialised();

// What every transfer of the update shares: the peer's certificate and host name checked (`caFile`, when
// not empty, is trusted besides the system's authorities), no signals, the error text into
// `errorBuffer` (CURL_ERROR_SIZE bytes), and the connect and stall timeouts. The strings must outlive
// the transfer.
void ApplyCheckedTransferOptions(CURL *handle, const QByteArray &caFile, char *errorBuffer, int connectSeconds,
                                 int stallSeconds);

#pragma once

#include <QString>

#include <functional>

class UpdateServerAddress;

// How one download ended. `code` is the HTTP status for an answer the server refused, 404 also for a
// file an FTP server does not have, otherwise the transfer library's error number.
struct DownloadResult
{
    bool ok = false;
    int code = 0;
    QString message;
};

// Fetches one file from the update server into a local file over libcurl: HTTP, HTTPS with the peer's
// certificate and name checked, FTP passive and binary. The target appears only when the whole file
// arrived; a refused, silent or cut-off transfer leaves no file behind.
class FileDownloader
{
public:
    // done, total (0 when unknown) -> false to stop the transfer.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    explicit FileDownloader(const UpdateServerAddress &server);

    // Seconds to connect, seconds without a single byte before the transfer counts as failed, and
    // seconds for the whole transfer (0: no limit).
    void setTimeouts(int connectSeconds, int stallSeconds, int totalSeconds = 0);
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    DownloadResult download(const QString &fileName, const QString &targetPath) const;

private:
    const UpdateServerAddress &m_server;
    int m_connectSeconds = 20;
    int m_stallSeconds = 60;
    int m_totalSeconds = 0;
    Progress m_progress;
};

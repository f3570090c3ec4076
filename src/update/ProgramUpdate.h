#pragma once

#include "update/UpdateServerAddress.h"

#include <QString>

#include <functional>

class UpdateLog;

// The program's files replaced by the ones the description file lists. Every entry's Ed25519
// signature is checked with the installation's public key before anything is fetched; every file is
// fetched under a temporary name and must match its size and SHA-256; only when all have arrived are
// they renamed into place. The replaced files are kept as NAME.old until the new program has started
// once (`removeKeptFiles`), so a program that does not start can still be put back by hand.
class ProgramUpdate
{
public:
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    ProgramUpdate(UpdateServerAddress server, QString installDir, UpdateLog &log);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    void setTimeouts(int connectSeconds, int stallSeconds);

    // `descriptionPath`: the downloaded description; `announced`: its program version.
    bool run(const QString &descriptionPath, const QString &announced);

    // Called once the program has started: the files the last update kept are no longer needed.
    static void removeKeptFiles(const QString &installDir);

private:
    void fail(const QString &reason);

    UpdateServerAddress m_server;
    QString m_installDir;
    UpdateLog &m_log;
    Progress m_progress;
    int m_connectSeconds = 20;
    int m_stallSeconds = 60;
};

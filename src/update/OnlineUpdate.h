#pragma once

#include <QString>

#include <functional>

class TdmMain;
class TServerMethods1Client;

// What the online update reports while it runs; every member may be left empty.
struct OnlineUpdateProgress
{
    std::function<void(int count)> tablesToCopy;
    std::function<void(int done)> tablesCopied;
    std::function<void(int count)> rowsToCopy;
    std::function<void(int done)> rowsCopied; // every ten rows; the window keeps painting here
    std::function<bool()> stopRequested;      // ends the run after the current row
};

// The online update without a window: the service's pending update scripts through the script
// runner, then the rows the local formula tables lack, table by table.
class OnlineUpdate
{
public:
    enum Outcome {
        Finished,     // every script ran and every table is current
        ScriptFailed, // a script failed; nothing after it ran and no table was copied
        Stopped,      // the operator stopped it; the table in work was rolled back
    };

    struct Result
    {
        Outcome outcome = Finished;
        QString scriptErrors; // the private log of the failed script
        int scriptsApplied = 0;
        int tablesCopied = 0;
        qint64 rowsCopied = 0;
    };

    OnlineUpdate(TdmMain &local, TServerMethods1Client &service, OnlineUpdateProgress progress = {});

    // Throws AppError when the service fails or names what may not be written; the table in work is
    // rolled back, the scripts and tables finished before it stay.
    Result Execute();

private:
    // False when a script failed.
    bool runScripts(Result &result);
    // False when stopped.
    bool copyTable(const QString &table, Result &result);
    bool stopRequested() const;

    TdmMain &m_local;
    TServerMethods1Client &m_service;
    OnlineUpdateProgress m_progress;
};

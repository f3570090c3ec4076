#pragma once

#include <QString>

// What became of one update script handed to the runner.
struct ScriptResult
{
    enum Outcome {
        Applied,        // its commands ran and its update id is recorded
        AlreadyApplied, // its update id was recorded before, here or by another workstation
        NothingToRun,   // the script holds no command; nothing is recorded
        Failed,         // nothing of it stays; `message` says why
    };

    Outcome outcome = NothingToRun;
    QString message;
};

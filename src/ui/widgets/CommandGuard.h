#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

// The error boundary of every window command: a command that fails tells the operator why (database
// errors translated, a lost connection with the advice to restart) and leaves its window usable,
// instead of letting the error leave the slot, the timer or the event loop.
class CommandGuard
{
public:
    // Runs `work`; false when it failed and the operator was told.
    static bool run(QWidget *window, const std::function<void()> &work);

    // `work` as a slot for connect(), run under the guard.
    template <typename Work> static auto slot(QWidget *window, Work work)
    {
        return [window, work = std::move(work)] { run(window, work); };
    }

    // What the operator reads for an error; empty for a silent abort.
    static QString operatorText(const std::exception &error);
    // Tells the operator about an error that reached a boundary; unexpected ones go to the error log.
    static void report(QWidget *window, const std::exception &error);
};

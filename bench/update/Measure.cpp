/*
 * Runs a piece of work and returns its wall time and the peak resident memory of the process,
 * taken from Linux's /proc. The peak is reset just before the work starts, but memory already held
 * then still counts. It reads 0 where the status file cannot be opened.
 */
#include "Measure.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Peak resident memory since the last reset, in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives this value in kB, so "VmHWM: 204800 kB" becomes 200.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void resetPeak()
{
    // Writing 5 sets the recorded peak back to the current resident size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

Measure measure(const std::function<void()> &work)
{
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e9, peakMegabytes()};
}

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

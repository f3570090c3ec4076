#pragma once

#include <functional>

// Wall time and peak resident memory of one piece of work.
struct Measure
{
    double seconds;
    double peakMb;
};

Measure measure(const std::function<void()> &work);

[[noreturn]] void fail(const char *what);

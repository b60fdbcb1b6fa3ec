#pragma once

#include <ctime>

namespace Engine {

/// Measures how long work takes. For profiling only: the game's state must not depend on it.
class Stopwatch {
public:
    static Stopwatch ThreadCpu() { return Stopwatch(CLOCK_THREAD_CPUTIME_ID); }
    static Stopwatch Wall() { return Stopwatch(CLOCK_MONOTONIC); }

    double Seconds() const { return Read() - _start; }

private:
    explicit Stopwatch(clockid_t clock) : _clock(clock), _start(Read()) {}

    double Read() const {
        timespec now{};
        clock_gettime(_clock, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    clockid_t _clock;
    double _start;
};

}  // namespace Engine

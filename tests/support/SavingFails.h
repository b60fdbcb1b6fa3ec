#pragma once

#include <sys/resource.h>

#include <csignal>

namespace Testing {

/// From its start on every commit of the preferences fails, its first at once, as on a full disk, yet the small files
/// of a save can still be copied, so that a `World::Restart` in its time is a start after a kill that saving never
/// caught up with. Its end lets saving work again.
class SavingFails {
public:
    SavingFails();
    ~SavingFails();
    SavingFails(const SavingFails&) = delete;
    SavingFails& operator=(const SavingFails&) = delete;

private:
    rlimit _limit{};
    sighandler_t _handler;
};

}  // namespace Testing

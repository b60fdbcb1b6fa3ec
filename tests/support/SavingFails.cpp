#include "support/SavingFails.h"

#include <string>

#include "engine/storage/Preferences.h"

namespace Testing {
namespace {

constexpr const char* FillerKey = "SavingFails.Filler";
/// No file may grow past this: a save, its log and the game's log stay well below it, the filler does not.
constexpr rlim_t Room = 8'000'000;

}  // namespace

SavingFails::SavingFails() : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &_limit);
    const rlimit lower{Room, _limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lower);
    // Every commit holds what was written since the last good one, so each from now on holds this too.
    Engine::Preferences::SetString(FillerKey, std::string(2 * Room, 'x'));
    (void)Engine::Preferences::Commit();
}

SavingFails::~SavingFails() {
    Engine::Preferences::DeleteKey(FillerKey);
    setrlimit(RLIMIT_FSIZE, &_limit);
    std::signal(SIGXFSZ, _handler);
}

}  // namespace Testing

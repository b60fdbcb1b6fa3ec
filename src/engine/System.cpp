/*
 * Keeps a list of systems for each phase and inserts each one by name, so that the run order rests
 * on names rather than on which static initialiser ran first.
 */
#include "engine/System.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Guarded.h"

namespace Engine {
namespace {

struct System {
    std::string_view name;
    void (*run)();
};

std::vector<System>& SystemsOf(Phase phase) {
    // Built on first use, as registrations may run before this file's own statics are initialised.
    static std::array<std::vector<System>, static_cast<std::size_t>(Phase::Count)> systems;
    return systems[static_cast<std::size_t>(phase)];
}

}  // namespace

bool Detail::RegisterSystem(Phase phase, const char* name, void (*run)()) {
    auto& systems = SystemsOf(phase);
    systems.insert(std::ranges::upper_bound(systems, std::string_view(name), {}, &System::name), {name, run});
    return true;
}

void RunSystems(Phase phase) {
    for (const System& system : SystemsOf(phase)) RunGuarded(system.name, system.run);
}

}  // namespace Engine

/*
 * Counts the completion lines before placing the kit, so that an earlier start-up cannot pass for
 * this one.
 */
#include "support/Backend.h"

namespace Testing {

bool RunKitStartUp(World& world) {
    const auto completions = [&] { return world.Logged("[CorvellKit] Initialization complete."); };
    const int before = completions();
    world.Place("{use: managers/corvell-kit}");
    return world.RunUntil([&] { return completions() > before; });
}

}  // namespace Testing

#pragma once

#include "support/World.h"

namespace Testing {

/// Starts the managers of the profile and the progression, as the game does, and runs their first frame.
void StartRules(World& world);

/// `World::Restart`, and then `StartRules`.
void RestartRules(World& world, double secondsLater = 0);

}  // namespace Testing

#pragma once

#include <span>

namespace Engine::Simulation {

class Body;
class Encounters;

/// Moves the projectiles among the bodies through one step, after everything else has moved, and notes what they meet.
void FlyProjectiles(std::span<Body* const> bodies, Encounters& encounters);

}  // namespace Engine::Simulation

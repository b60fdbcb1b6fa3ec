#pragma once

#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

// What the dropship and the armoured carrier do alike with the soldiers that ride them.

namespace Template::CharacterMovement {
class CharacterMovementWithNavMesh;
}

namespace GameCore {

class Unit;

namespace Passengers {

/// Moves a passenger under `parent` (the vehicle's passengers root when it boards, the vehicle's own parent when it
/// leaves), keeping its pose in the world; its walk stands while `suspended`, as aboard or dead.
void Seat(const Engine::Ref<Engine::Transform>& passenger,
          const Engine::Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& movement,
          const Engine::Ref<Engine::Transform>& parent, bool suspended);

/// Nobody aboard outlives the hull: each living passenger takes a copy of the blow that killed the vehicle when there
/// was one, and dies whatever that left of it.
void KillAboard(const std::vector<Engine::Ref<Unit>>& passengers, const DamagePtr& blow);

}  // namespace Passengers
}  // namespace GameCore

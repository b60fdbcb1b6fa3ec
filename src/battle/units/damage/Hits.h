#pragma once

#include "battle/units/UnitInterfaces.h"

namespace Engine {
class SceneMember;
}

/// What everything that takes hits has in common.
namespace GameCore::Hits {

/// The record of a projectile, given by its collider or its rigid body; none for anything else.
DamagePtr CarriedBy(const Engine::Ref<Engine::SceneMember>& projectile);

/// Draws whether the hit is critical, by its own chance.
void RollCritical(DamageData& damage);

/// What is left of the hit points; never less than 0.
int HPAfter(int hp, const DamageData& damage);

}  // namespace GameCore::Hits

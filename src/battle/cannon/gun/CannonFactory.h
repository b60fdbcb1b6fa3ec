#pragma once

#include "battle/cannon/gun/CannonBase.h"
#include "toolkit/tasks/Task.h"

namespace GameCore::Factory {

/// Builds and sets up a gun from its battle template, in the task's first step. Throws if the catalogue lacks it.
Template::Tools::Task<Engine::Ref<CannonBase>> CreateCannon(CannonType type, int id, UpgradesLevels upgrades,
                                                            CrewAbilityValues crewAbilities, Engine::Vector3 position,
                                                            Engine::Quaternion rotation);

}  // namespace GameCore::Factory

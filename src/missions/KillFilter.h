#pragma once

#include "battle/units/Team.h"
#include "engine/core/Ref.h"

namespace GameCore {

class BaseUnit;
class Unit;

/// Which units and which deaths a count of kills takes in.
struct KillFilter {
    /// Of the team, a spy exactly if the team is, and not kept out of conditions.
    bool Covers(const Unit& unit) const;
    bool Counts(const Engine::Ref<BaseUnit>& died) const;

    Team team;
    bool onlyByPlayer = false;
};

}  // namespace GameCore

/*
 * Decides which units and deaths a kill count takes in; with onlyByPlayer set, a death without
 * recorded last damage does not count.
 */
#include "missions/KillFilter.h"

#include "battle/units/Unit.h"

namespace GameCore {

bool KillFilter::Covers(const Unit& unit) const {
    return unit.GetTeam() == team && unit.IsSpy() == team.isSpy && !unit.DontUseInConditions();
}

bool KillFilter::Counts(const Engine::Ref<BaseUnit>& died) const {
    const auto unit = died.As<Unit>();
    if (!unit || !Covers(*unit)) return false;
    return !onlyByPlayer || (unit->LastDamage() && unit->LastDamage()->IsPlayer);
}

}  // namespace GameCore

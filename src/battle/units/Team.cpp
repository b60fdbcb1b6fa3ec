/*
 * Loads a team's fields and decides enmity in one direction.
 */
#include "battle/units/Team.h"

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

void Team::Describe(Fields<Team>& fields) {
    fields.Add("id", &Team::id)
        .Add("isNeutral", &Team::isNeutral)
        .Add("isSpy", &Team::isSpy)
        .Add("spyTarget", &Team::spyTarget);
}

bool Team::IsEnemy(const Team& other) const {
    if (id == 0 || other.id == 0) return false;
    // Within one id, enmity needs a spy here and a spy target there.
    return id == other.id ? isSpy && other.spyTarget : !other.isNeutral;
}

}  // namespace GameCore

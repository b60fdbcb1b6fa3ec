/*
 * Keeps a gun's catalogue row and starts the set-up that each kind of gun supplies.
 */
#include "battle/cannon/gun/CannonBase.h"

#include "battle/cannon/gun/CannonRotation.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(CannonBase, Component);

void CannonBase::Describe(Fields<CannonBase>& fields) {
    fields.Add("rotationBehaviour", &CannonBase::rotationBehaviour);
}

void CannonBase::Initialize(const CannonData& cannonData, const UpgradesLevels& upgrades,
                            const CrewAbilityValues& crewAbilities) {
    // Comes first: `CannonController::Setup` reads this row back and would throw without it.
    _currentBaseData = cannonData;
    Setup(upgrades, crewAbilities);
}

}  // namespace GameCore

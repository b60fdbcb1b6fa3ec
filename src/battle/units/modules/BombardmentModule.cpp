/*
 * Launches the bombers of the spawner on its object when the inherited countdown ends.
 */
#include "battle/units/modules/BombardmentModule.h"

#include "battle/cannon/bombing/BombardmentSpawner.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

namespace GameCore::UnitModules {

using namespace Engine;

REGISTER_TYPE(BombardmentModule, AlarmModule);

void BombardmentModule::Describe(Fields<BombardmentModule>&) {}

Ref<BombardmentSpawner> BombardmentModule::Bombardment() {
    if (!_bombardment) _bombardment = Get<BombardmentSpawner>();
    return _bombardment;
}

void BombardmentModule::Alarm() {
    // Asked only now, so a unit killed during the countdown calls nobody. The module's own death
    // isn't considered.
    if (!_ownerUnit->IsDead()) Bombardment()->Spawn();
}

}  // namespace GameCore::UnitModules

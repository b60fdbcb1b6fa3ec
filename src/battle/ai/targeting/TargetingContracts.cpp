/*
 * Registers the targeting base classes as components and answers whether an enemy is a hunter by
 * searching the list that the concrete detector supplies.
 */
#include "battle/ai/targeting/TargetingContracts.h"

#include "engine/content/Fields.h"

namespace Vuroza::UnitComponents {

REGISTER_TYPE(FightTargetDetectorBase, Engine::Component);
REGISTER_TYPE(FightTargetSelectorBase, Engine::Component);
REGISTER_TYPE(BeingTargetedDetectorBase, Engine::Component);

bool IBeingTargetedDetector::IsBeingTargetedBy(const FightTargetRef& enemy) const {
    const auto& hunters = BeingTargetedByEnemies();
    return std::find(hunters.begin(), hunters.end(), enemy) != hunters.end();
}

}  // namespace Vuroza::UnitComponents

/*
 * Copies a gun's battle template into the scene and initialises it with its catalogue row, the
 * upgrades and the crew's abilities.
 */
#include "battle/cannon/gun/CannonFactory.h"

#include "battle/cannon/records/CannonCollection.h"
#include "game/configs/CannonConfigs.h"

namespace GameCore::Factory {

using namespace Engine;

// The arguments are taken by value, so the coroutine owns them.
Template::Tools::Task<Ref<CannonBase>> CreateCannon(CannonType type, int id, UpgradesLevels upgrades,
                                                    CrewAbilityValues crewAbilities, Vector3 position,
                                                    Quaternion rotation) {
    const Ref<SceneObject> template_ = CannonCollection::Get()->GetLODTemplate(type, id);
    const auto pattern = template_->Get<CannonBase>();
    // Checked on the template, so a wrong one throws before anything is added to the scene.
    if (!pattern) throw std::logic_error(fmt::format("The template {} holds no gun component", template_->Name()));

    const auto cannon = Instantiate(pattern, position, rotation);
    cannon->Initialize(CannonsConfig::Instance()->GetData(type, id), upgrades, crewAbilities);
    co_return cannon;
}

}  // namespace GameCore::Factory

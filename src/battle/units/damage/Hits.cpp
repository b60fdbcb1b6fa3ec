/*
 * Finds the damage a projectile carries, rolls its critical and takes its damage off hit points.
 */
#include "battle/units/damage/Hits.h"

#include "battle/units/damage/DamageData.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "game/GameTagsAndLayers.h"

namespace GameCore {

using namespace Engine;

DamagePtr Hits::CarriedBy(const Ref<SceneMember>& projectile) {
    if (!projectile || !projectile->GetObject()->HasTag(GameTagsAndLayers::DAMAGE_DEALER_TAG)) return nullptr;
    const auto dealer = projectile->Get<IDamageDealer>();
    return dealer ? dealer->Damage() : nullptr;
}

// The draw is a whole number from 0 up, so a chance of 25 wins on 0 to 24 and a chance of 0 never.
void Hits::RollCritical(DamageData& damage) {
    damage.IsCritical = damage.CritChance() > static_cast<float>(Random::Range(0, 100));
}

int Hits::HPAfter(int hp, const DamageData& damage) { return std::max(hp - damage.TotalDamage(), 0); }

}  // namespace GameCore

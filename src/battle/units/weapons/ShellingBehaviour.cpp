/*
 * Counts the shots fired at its unit and keeps the listed colliders disabled until missCount of
 * them have been made.
 */
#include "battle/units/weapons/ShellingBehaviour.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(ShellingBehaviour, Component);

void ShellingBehaviour::Describe(Fields<ShellingBehaviour>& fields) {
    fields.Add("missCount", &ShellingBehaviour::missCount)
        .Add("missChance", &ShellingBehaviour::_missChance)
        .Add("colliders", &ShellingBehaviour::_colliders);
}

void ShellingBehaviour::CountShots() {
    ++CurrentShots;
    if (CurrentShots <= missCount) Log::Info("Miss count: {0}", missCount - CurrentShots);
    // With a missCount of 2, the first shot leaves the colliders off and the second turns them on.
    UpdateColliders();
}

void ShellingBehaviour::UpdateColliders() {
    for (const auto& collider : _colliders) collider->SetEnabled(!IsMiss());
}

}  // namespace GameCore

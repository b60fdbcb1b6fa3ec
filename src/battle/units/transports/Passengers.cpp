/*
 * Seats a passenger under a new parent, and kills those aboard a dying vehicle, passing them its
 * last blow first.
 */
#include "battle/units/transports/Passengers.h"

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/units/Unit.h"

using namespace Engine;

namespace GameCore::Passengers {

void Seat(const Ref<Transform>& passenger,
          const Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& movement, const Ref<Transform>& parent,
          bool suspended) {
    if (movement) movement->Suspend(suspended);
    if (passenger->Parent() != parent) passenger->SetParent(parent, true);
}

void KillAboard(const std::vector<Ref<Unit>>& passengers, const DamagePtr& blow) {
    for (const auto& unit : passengers) {
        if (!unit || unit->IsDead()) continue;
        if (blow) unit->TakeDamage(blow->Clone());
        // The blow may not suffice: a unit with 100 HP that loses 60 keeps 40, so its HP is set to
        // 0 and it dies here.
        if (unit->IsDead()) continue;
        unit->SetHP(0);
        unit->Die();
    }
}

}  // namespace GameCore::Passengers

#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace GameCore {

class MovementController;
class Unit;

/// From the first hit that counts, its unit drives and turns faster, for as long as this is enabled.
class SpeedUpMovementOnHit : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<SpeedUpMovementOnHit>& fields);

    void Death() override { SetEnabled(false); }
    void Revive() override { SetEnabled(true); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnUnitDamaged(Engine::Ref<Unit> damagedUnit, DamagePtr damage);

    Engine::Ref<Unit> unit;
    Engine::Ref<MovementController> movementController;
    float speedMultiplier = 1;
    float rotationSpeedMultiplier = 1;
    bool onlyPlayer = false;
    Engine::Ref<Unit> _subscribedTo;
};

}  // namespace GameCore

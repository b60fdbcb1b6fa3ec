#pragma once

#include "battle/cannon/hud/damage/UIPlayerDamaged.h"
#include "battle/units/UnitInterfaces.h"

namespace Engine {
class Camera;
}

namespace GameCore {

class BaseUnit;
class PlayerUnit;

/// Lights the screen's edge on the side that a hit on the gun came from.
class PlayerPointerHandler : public Engine::Component {
public:
    static void Describe(Engine::Fields<PlayerPointerHandler>& fields);

    PlayerPointerHandler();

    void OnPlayerDamageTaken(const Engine::Ref<BaseUnit>& unit, const DamagePtr& damageData);
    /// By where the dealer, or else the blast, stands on the screen; Top when neither is known.
    HitDirectory CalculateIncomingDamageSide(const Engine::Ref<BaseUnit>& unit, const DamagePtr& damageData) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

private:
    void OnDamaged(const Engine::Ref<PlayerUnit>& unit, const DamagePtr& damage);

    Engine::Ref<PlayerUnit> _player;
    Engine::Ref<UIPlayerDamaged> _uiPlayerDamaged;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Vector3 _screenCenter;  ///< px, as the screen was when the handler was made
};

}  // namespace GameCore

#pragma once

#include <string>
#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace GameCore {

class PlayerUnit;

namespace Infantry {
class SoldierDeathBehaviour;
}

/// A crew figure beside a gun: it ducks when the gun is hit and is thrown off when the gun dies.
class CannonCrewman : public Engine::Component {
public:
    static void Describe(Engine::Fields<CannonCrewman>& fields);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnCannonDamaged(const Engine::Ref<PlayerUnit>& unit, const DamagePtr& damage);
    void OnCannonDeath(const Engine::Ref<PlayerUnit>& unit, const DamagePtr& damage);

    Engine::Ref<PlayerUnit> _cannonUnit;
    Engine::Ref<Infantry::SoldierDeathBehaviour> _deathBehaviour;
    Engine::Ref<Engine::Animator> _animation;
    std::vector<std::string> _duck_AnimationParameters;  ///< triggers, one drawn a hit
    std::string _duckSpeedMultiplier_AnimationParameter;
    float _duckSpeedMultiplierMin = 1;
    float _duckSpeedMultiplierMax = 1.6f;
    float _explosionForce = 1000;
    float _explosionRange = 5;  ///< m
};

}  // namespace GameCore

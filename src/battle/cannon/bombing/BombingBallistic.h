#pragma once

#include "battle/cannon/bullets/BallisticBullet.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// A single bomb that a mission script sends on an arc from a launch point onto this object's place.
class BombingBallistic : public Engine::Component {
public:
    static void Describe(Engine::Fields<BombingBallistic>& fields);

    Engine::Ref<BallisticBullet> Launch() { return Launch(_defaultDamageData); }
    Engine::Ref<BallisticBullet> Launch(const DamageData& damage);
    /// Launches and waits until the bomb has landed.
    Engine::Routine LaunchAndWait() { return LaunchAndWait(_defaultDamageData); }
    Engine::Routine LaunchAndWait(DamageData damage);

    /// That of the last launch.
    const BallisticTrajectory& Trajectory() const { return _ballisticTrajectory; }

private:
    Engine::Ref<Engine::Transform> _from;  ///< where it is launched, and how it is turned
    float _arcHeight = 5;                  ///< m above the higher end
    float _etaSec = 2;
    Engine::Ref<BallisticBullet> _bombTemplate;
    DamageData _defaultDamageData;
    float _explosionRange = 20;  ///< m
    DamageData _defaultExplosionDamageData;

    BallisticTrajectory _ballisticTrajectory;
};

}  // namespace GameCore

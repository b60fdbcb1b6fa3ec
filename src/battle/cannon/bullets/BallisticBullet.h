#pragma once

#include "battle/cannon/bullets/BaseBullet.h"
#include "toolkit/physics/BallisticTrajectory.h"

namespace GameCore {

struct BallisticBulletData {
    BallisticTrajectory Trajectory;
    DamagePtr ExplosionDamageData;  ///< none keeps the explosion's own
    float ExplosionRange = 0;       ///< m
};

/// A shell that follows a given arc, also beyond its end.
class BallisticBullet : public BaseBullet<BallisticBulletData> {
public:
    /// An inactive instance of the named template from the pool, at a world pose.
    static Engine::Ref<BallisticBullet> Take(std::string_view name, Engine::Vector3 position,
                                             Engine::Quaternion rotation);

protected:
    void Set(const DamagePtr& damageData, const BallisticBulletData& data) override;
    void OnPhysicsStep() override;

private:
    float _currentFlyTime = 0;  ///< s
};

}  // namespace GameCore

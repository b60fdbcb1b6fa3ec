#pragma once

#include "battle/cannon/bullets/BaseBullet.h"

namespace GameCore {

struct PhysicsBulletData {
    Engine::Vector3 velocity;  ///< m/s
    Engine::Vector3 offset;    ///< m, from the point that the path was aimed from to where the shell starts
    float offsetDuration = 0;  ///< s in which it drifts back onto the aimed path; 0 for no correction
};

/// A shell that is thrown and then left to the physics.
class PhysicsBullet : public BaseBullet<PhysicsBulletData> {
public:
    /// An inactive instance of the named template from the pool, at a world pose.
    static Engine::Ref<PhysicsBullet> Take(std::string_view name, Engine::Vector3 position,
                                           Engine::Quaternion rotation);

protected:
    void Set(const DamagePtr& damageData, const PhysicsBulletData& data) override;

private:
    Engine::Routine CorrectOffset(Engine::Vector3 correction, float seconds);
};

}  // namespace GameCore

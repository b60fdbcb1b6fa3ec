#pragma once

#include <vector>

#include "battle/cannon/bullets/Rocket.h"
#include "battle/units/weapons/GunController.h"

namespace GameCore {

/// Fires barrages from its tubes in turn. The tubes keep their elevation: it is the rockets' speed that is chosen, to
/// bring them down where the target was when the barrage began.
class RocketLauncherController : public GunController, public IUnitPart {
public:
    static void Describe(Engine::Fields<RocketLauncherController>& fields);

    RocketLauncherController() : GunController(5) {}

    /// Without a target it aims at its minimum range.
    void Shot(const Engine::Ref<BaseUnit>& target) override;
    void TestShot() { Shot(nullptr); }
    /// Not nearer than its minimum range.
    bool InRange(const Engine::Ref<BaseUnit>& target) const override;

    void Init(const UnitPartsData& parts) override;
    DamageData& AOEDamageData() { return _aoeDamage; }

protected:
    void OnCreated() override { _aoeDamage.CurrentDamageType = DamageType::Explosive; }

    virtual std::string_view BulletName() const { return "Rocket"; }
    /// An inactive one from the pool.
    virtual Engine::Ref<Rocket> GetBullet() const;

private:
    Engine::Routine Barrage(Engine::Ref<BaseUnit> target);
    Engine::Routine LaunchLater(Engine::Ref<Engine::Transform> tube, Engine::Vector3 aim, Engine::Ref<BaseUnit> target);
    float BallisticSpeed(const Engine::Transform& tube, Engine::Vector3 aim) const;
    std::optional<HomingData> HomingOn(const Engine::Ref<BaseUnit>& target, float launchSpeed) const;

    std::vector<Engine::Ref<Engine::Transform>> _sources;  ///< the tubes
    int launchCount = 1;                                   ///< rockets in a barrage
    float fireInterval = 0.1f;                             ///< s
    float launchDelay = 0.1f;                              ///< s from a flash to its rocket
    int _minRange = 10;                                    ///< m
    int minSpeed = 10;                                     ///< m/s
    int maxSpeed = 30;                                     ///< m/s
    float scatterRadius = 1;                               ///< m, at the minimum range
    bool useHomingBehaviour = false;
    HomingData _homingData;
    int _aoeRange = 0;  ///< m
    DamageData _aoeDamage;
    Engine::Ref<Engine::Rigidbody> mainBody;
    Engine::Vector3 launchRecoilForce;  ///< N s on that body, along the world's axes
};

class TurretRocketLauncherController : public RocketLauncherController {
private:
    std::string_view BulletName() const override { return "TurretRocket"; }
};

}  // namespace GameCore

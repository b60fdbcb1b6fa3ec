#pragma once

#include <memory>
#include <vector>

#include "battle/cannon/records/CannonStats.h"
#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioSource;
class ParticleSystem;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;

/// Which barrels fire on one shot.
enum class FiringBehaviour { Simultaneously, Alternately };
ENUM_NAMES(FiringBehaviour, Simultaneously, Alternately);

/// One barrel of the anti-aircraft gun.
struct AAGunBarrel {
    static void Describe(Engine::Fields<AAGunBarrel>& fields);

    Engine::Ref<Engine::Transform> muzzle;
    Engine::Ref<Engine::Transform> sleeveExtractor;  ///< where spent cases leave
    Engine::Ref<Engine::ParticleSystem> muzzleFlashVFX;
    Engine::Ref<Engine::AudioSource> fireSFX;
    Engine::Ref<DunmarTweener> recoilTweener;
};

/// The anti-aircraft gun's firing part: a fixed rate while the button is held, heat that builds to an overheat, and a
/// scatter that widens the longer it fires. Its shells fly on arcs of a fixed time.
class AAFire : public Engine::Component {
public:
    static constexpr float MaxFlightTime = 0.5f;  ///< s

    static void Describe(Engine::Fields<AAFire>& fields);

    /// The records are the gun's working ones, so that later modifiers reach them.
    void Initialize(std::shared_ptr<const FireRateData> fireRate, std::shared_ptr<const HeatGunData> heatData,
                    std::shared_ptr<const AAGunRecoilData> recoilData, std::shared_ptr<DamageData> damage,
                    std::shared_ptr<const CannonProjectileData> projectileData);

    /// One volley, by `firingBehaviour`.
    void Shot();
    void Shot(int barrelIndex);

    float CurrentHeat() const { return currentHeat; }
    void SetCurrentHeat(float heat);
    bool Overheat() const { return _overheat; }
    void SetOverheat(bool overheat);
    float CurrentRecoilAngle() const { return currentRecoilAngle; }  ///< degrees

    float HeatCapacity() const { return _heat->TotalHeatCapacity(); }
    float HeatRate() const { return _heat->heatRate; }
    float CoolingRate() const { return _heat->TotalCoolingRate(); }
    float OverheatedCoolingRate() const { return _heat->overheatedCoolingRate; }
    float CurrentCoolRate() const { return _overheat ? OverheatedCoolingRate() : CoolingRate(); }
    float MaxShotDistance() const { return _projectile->TotalDistance(); }  ///< m
    float MaxRecoilAngle() const { return _recoil->maxRecoilAngle; }
    float RecoilRate() const { return _recoil->recoilRate; }
    float FocusRate() const { return _recoil->focusRate; }

    const std::vector<AAGunBarrel>& Barrels() const { return _barrels; }
    const Engine::Ref<Engine::Transform>& ViewSource() const { return viewSource; }

    static inline Engine::Static<Engine::Event<float>> OnHeatChange;
    static inline Engine::Static<Engine::Event<bool>> OnOverheat;

    bool Fire = false;  ///< the HUD's button
    bool IsInitialized = false;

protected:
    void OnFrame() override;

private:
    bool IsFireHeld() const;
    void FireAt(float rate);
    void CoolDown();
    void EjectSleeve(const AAGunBarrel& barrel) const;

    Engine::Ref<Engine::Transform> viewSource;  ///< where the gun looks from, and along
    std::vector<AAGunBarrel> _barrels;
    FiringBehaviour firingBehaviour = FiringBehaviour::Simultaneously;
    std::string _bulletName = "AABullet";
    std::string _sleeveName = "AASleeve";

    std::shared_ptr<const FireRateData> _fireRate;
    std::shared_ptr<const HeatGunData> _heat;
    std::shared_ptr<const AAGunRecoilData> _recoil;
    std::shared_ptr<DamageData> _damage;
    std::shared_ptr<const CannonProjectileData> _projectile;

    float currentHeat = 0;
    bool _overheat = false;
    float currentRecoilAngle = 0;  ///< degrees to either side
    float nextFire = 0;            ///< s of game time
    int currentBarrelShotIndex = 0;
};

}  // namespace GameCore

#pragma once

#include "battle/units/UnitInterfaces.h"
#include "battle/units/damage/DamageData.h"
#include "engine/scene/Component.h"
#include "toolkit/timers/Timer.h"

namespace Engine {
class ParticleSystem;
}

namespace GameCore {

class AudioItem;
class BaseUnit;

/// A unit's weapon. It fires where it points: turning it is the shooter's job.
class GunController : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<GunController>& fields);

    /// Loaded, and not in the middle of a burst. A new weapon is.
    virtual bool IsReady() const { return reloadTimer.IsComplete() && !_isFiring; }
    /// Does nothing unless it is ready. The target may be none.
    virtual void Shot(const Engine::Ref<BaseUnit>& target) = 0;
    virtual bool InRange(const Engine::Ref<BaseUnit>& target) const { return true; }

    /// A burst or a barrage is under way.
    bool IsFiring() const { return _isFiring; }
    const Timer& ReloadTimer() const { return reloadTimer; }
    /// s; the reload under way keeps its start.
    void SetReloadTime(float seconds) { reloadTimer.seconds = seconds; }

    DamageArmorType CurrentDamageArmorType() const { return _damageArmorType; }
    /// The pattern of which each projectile gets a clone; harmless until the unit has its stats.
    DamageData& GetDamageData() { return _damageData; }
    void SetDamageData(const DamageData& damageData) { _damageData = damageData; }

    void Death() override { SetEnabled(false); }
    void Revive() override { SetEnabled(true); }

    /// For each bullet and shell, but not for rockets.
    Engine::Event<> ShotEvent;

protected:
    explicit GunController(float reloadSeconds) : reloadTimer(reloadSeconds) {}

    /// Cuts a burst short.
    void OnDisabled() override;

    void BeginFiring() { _isFiring = true; }
    /// Ends the burst, if there is one.
    void Reload();

    const Engine::Ref<Engine::ParticleSystem>& MuzzleFlash() const { return _muzzleFlashVFX; }
    void PlayShot(const Engine::Ref<Engine::ParticleSystem>& flash) const;
    void InvokeShotEvent() const { ShotEvent.Raise(); }

    /// Turns a direction at random, by up to `radius` metres at `distance`.
    static Engine::Vector3 Scatter(Engine::Vector3 direction, float radius, int distance);

private:
    DamageArmorType _damageArmorType = DamageArmorType::Default;
    Timer reloadTimer;
    Engine::Ref<Engine::ParticleSystem> _muzzleFlashVFX;
    Engine::Ref<AudioItem> _fireSFX;

    DamageData _damageData;
    bool _isFiring = false;
};

}  // namespace GameCore

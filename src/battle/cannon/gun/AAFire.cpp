/*
 * Runs the gun's firing loop: each frame it reads the trigger, then moves heat and scatter towards
 * their limits or back to zero, and fires when the next shot is due. Initialize must come first,
 * since the loop and the stat getters rely on the records it stores. Shot picks the barrels; for
 * each it takes a shell from BallisticBullet, aims it within the current scatter, and plays the
 * recoil, flash and sound. Changes of heat and overheat go out through static events.
 */
#include "battle/cannon/gun/AAFire.h"

#include "battle/cannon/bullets/BallisticBullet.h"
#include "battle/cannon/gun/Sleeve.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/GameTagsAndLayers.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr Key FireKey = Key::F;

/// A case leaves between the extractor's up and its right, this far towards the right.
constexpr float MinSleeveBlend = 0.5f;
constexpr float MaxSleeveBlend = 0.75f;
constexpr float MinSleeveForce = 50;
constexpr float MaxSleeveForce = 150;

}  // namespace

void AAGunBarrel::Describe(Fields<AAGunBarrel>& fields) {
    fields.Required("muzzle", &AAGunBarrel::muzzle)
        .Required("sleeveExtractor", &AAGunBarrel::sleeveExtractor)
        .Add("muzzleFlashVFX", &AAGunBarrel::muzzleFlashVFX)
        .Add("fireSFX", &AAGunBarrel::fireSFX)
        .Required("recoilTweener", &AAGunBarrel::recoilTweener);
}

REGISTER_TYPE(AAFire, Component);

void AAFire::Describe(Fields<AAFire>& fields) {
    fields.Required("viewSource", &AAFire::viewSource)
        .Add("barrels", &AAFire::_barrels)
        .Add("firingBehaviour", &AAFire::firingBehaviour)
        .Add("bulletName", &AAFire::_bulletName)
        .Add("sleeveName", &AAFire::_sleeveName);
}

void AAFire::Initialize(std::shared_ptr<const FireRateData> fireRate, std::shared_ptr<const HeatGunData> heatData,
                        std::shared_ptr<const AAGunRecoilData> recoilData, std::shared_ptr<DamageData> damage,
                        std::shared_ptr<const CannonProjectileData> projectileData) {
    _fireRate = std::move(fireRate);
    _heat = std::move(heatData);
    _recoil = std::move(recoilData);
    _damage = std::move(damage);
    _projectile = std::move(projectileData);
    // The damage record is written to here, so it must not be null. Each shell later gets a clone
    // of it, with this mark already set.
    _damage->IsPlayer = true;
    IsInitialized = true;
}

void AAFire::SetCurrentHeat(float heat) {
    // The event is raised on every call, even when the value is unchanged, so listeners hear it
    // each frame while the loop runs.
    currentHeat = heat;
    OnHeatChange->Raise(heat);
}

void AAFire::SetOverheat(bool overheat) {
    _overheat = overheat;
    OnOverheat->Raise(overheat);
}

bool AAFire::IsFireHeld() const { return Fire || Input::IsHeld(FireKey); }

void AAFire::OnFrame() {
    if (!IsInitialized) return;

    const bool isHeld = IsFireHeld();
    if (isHeld && !_overheat) {
        FireAt(_fireRate->fireRate);
        SetCurrentHeat(MoveTowards(currentHeat, HeatCapacity(), HeatRate() * Time::Delta()));
        // MoveTowards stops exactly at the capacity, so this is reached. With a capacity of 100
        // and a rate of 20, holding fire from cold overheats after 5 s.
        if (currentHeat >= HeatCapacity()) SetOverheat(true);
    } else if (isHeld && _fireRate->fireRateOverheat > 0) {
        // An overheated gun with a positive overheat rate goes on firing while it cools. With a
        // rate of 0, holding the button counts as not firing, and the scatter narrows too.
        FireAt(_fireRate->fireRateOverheat);
        CoolDown();
    } else {
        currentRecoilAngle = MoveTowards(currentRecoilAngle, 0, FocusRate() * Time::Delta());
        CoolDown();
    }
}

void AAFire::FireAt(float rate) {
    if (Time::Now() > nextFire) {
        // The rate is in shots per minute: 600 gives a gap of 0.1 s. The gap counts from this
        // frame, so at most one volley leaves per frame, however high the rate.
        nextFire = Time::Now() + 60 / rate;
        Shot();
    }
    // Widens the scatter on every frame of firing, not just on those with a shot. It comes after
    // the shot, so the first one from rest flies with no scatter.
    currentRecoilAngle = MoveTowards(currentRecoilAngle, MaxRecoilAngle(), RecoilRate() * Time::Delta());
}

void AAFire::CoolDown() {
    SetCurrentHeat(MoveTowards(currentHeat, 0, CurrentCoolRate() * Time::Delta()));
    // Overheat ends only at zero heat, not just below the capacity, so the gun has to cool down
    // completely before it returns to its normal rate.
    if (_overheat && currentHeat <= 0) SetOverheat(false);
}

void AAFire::Shot() {
    switch (firingBehaviour) {
        case FiringBehaviour::Simultaneously:
            for (int index = 0; index < static_cast<int>(_barrels.size()); ++index) Shot(index);
            return;
        case FiringBehaviour::Alternately:
            Shot(currentBarrelShotIndex);
            // Wraps round: with two barrels the index runs 0, 1, 0. The check for an empty list
            // avoids a modulo by zero.
            currentBarrelShotIndex = _barrels.empty() ? 0 : (currentBarrelShotIndex + 1) % _barrels.size();
            return;
    }
    Log::Error("FiringBehaviour of {0} is not implemented", static_cast<int>(firingBehaviour));
}

void AAFire::Shot(int barrelIndex) {
    if (barrelIndex < 0 || barrelIndex >= static_cast<int>(_barrels.size())) {
        Log::Error("You are trying to shoot from barrel with index: {0} but it's not implemented", barrelIndex);
        return;
    }
    const AAGunBarrel& barrel = _barrels[barrelIndex];
    const Vector3 from = barrel.muzzle->Position();

    // Drawn anew for each shell, so barrels that fire together still scatter separately.
    const float pitch = Random::Range(-currentRecoilAngle, currentRecoilAngle);
    const float yaw = Random::Range(-currentRecoilAngle, currentRecoilAngle);
    const Vector3 direction = AngleAxis(pitch, Right) * AngleAxis(yaw, Up) * viewSource->Forward();
    // Each barrel shoots parallel to the sight, beside it by as much as the barrel is.
    const Vector3 side = viewSource->Right();
    // The dot product is the muzzle's sideways distance from the sight: a barrel 0.4 m to the
    // right aims 0.4 m right of the sight's point. Height and depth offsets are not added, so
    // those lines meet the sight's at full range.
    const Vector3 aim =
        viewSource->Position() + direction * MaxShotDistance() + side * Dot(from - viewSource->Position(), side);

    const auto shell = BallisticBullet::Take(_bulletName, from, barrel.muzzle->Rotation());
    shell->GetObject()->SetLayer(GameTagsAndLayers::PLAYER_BULLET_LAYER);
    // A clone per shell keeps shells in flight apart from later changes to the gun's own record.
    shell->Shot(_damage->Clone(), {.Trajectory = BallisticTrajectory(from, aim, 0, MaxFlightTime)});

    EjectSleeve(barrel);
    barrel.recoilTweener->Play();
    if (barrel.muzzleFlashVFX) barrel.muzzleFlashVFX->Play();
    if (barrel.fireSFX) barrel.fireSFX->Play();
}

void AAFire::EjectSleeve(const AAGunBarrel& barrel) const {
    const auto template_ = Sleeve::GetTemplate(_sleeveName);
    // Without a template the shot goes on, just with no case thrown out.
    if (!template_) return;
    const auto sleeve = Sleeve::Pool->Get(template_);
    const Ref<Transform> extractor = barrel.sleeveExtractor;
    sleeve->GetTransform()->SetPose(extractor->Position(), extractor->Rotation());
    const float blend = Random::Range(MinSleeveBlend, MaxSleeveBlend);
    // Blending two perpendicular unit vectors shortens them: at 0.5 the length is about 0.71.
    // Normalizing leaves the strength to the random force alone.
    const Vector3 direction = Normalized(LerpUnclamped(extractor->Up(), extractor->Right(), blend));
    sleeve->Force(direction, Random::Range(MinSleeveForce, MaxSleeveForce));
}

}  // namespace GameCore

#pragma once

#include <string>

#include "battle/cannon/records/Modifiers.h"
#include "engine/core/Curve.h"
#include "engine/scene/Object.h"

// The stat records of a gun: authored base values, the modifiers laid on them at run time, and the totals.

namespace GameCore {

/// How fast and how far a gun turns.
struct CannonRotationData {
    static void Describe(Engine::Fields<CannonRotationData>& fields);

    float TurnSpeed() const { return turnSpeed * SpeedPercentModifiers.Value(); }
    float TiltSpeed() const { return tiltSpeed * SpeedPercentModifiers.Value(); }
    float TurnSpeedZoom() const { return turnSpeedZoom * SpeedPercentModifiers.Value(); }
    float TiltSpeedZoom() const { return tiltSpeedZoom * SpeedPercentModifiers.Value(); }
    float AutoSpeedMultiplier() const { return autoSpeedMultiplier > 0 ? autoSpeedMultiplier : 1; }
    float SteeringWheelKoef() const { return steeringWheelKoef > 0 ? steeringWheelKoef : 1; }

    float turnSpeed = 0;      ///< degrees/s
    float tiltSpeed = 0;      ///< degrees/s
    float turnSpeedZoom = 0;  ///< degrees/s
    float tiltSpeedZoom = 0;  ///< degrees/s
    float autoSpeedMultiplier = 0;
    float steeringWheelKoef = 0;
    bool horizontalAngleLimit = false;
    bool verticalAngleLimit = false;
    float maxLeftAngle = 0;        ///< degrees
    float maxRightAngle = 0;       ///< degrees
    float maxTopAngle = 0;         ///< degrees
    float maxBottomAngle = 0;      ///< degrees
    Engine::Vector2 defaultPos{};  ///< elevation and traverse, degrees
    PercentModifiers SpeedPercentModifiers;
};

/// How a shot throws the aim off.
struct CannonRecoilData {
    static void Describe(Engine::Fields<CannonRecoilData>& fields);

    float TotalMaxTopAngleRecoil() const { return Stabilised(maxTopAngleRecoil); }
    float TotalMaxBottomAngleRecoil() const { return Stabilised(maxBottomAngleRecoil); }
    float TotalMaxLeftAngleRecoil() const { return Stabilised(maxLeftAngleRecoil); }
    float TotalMaxRightAngleRecoil() const { return Stabilised(maxRightAngleRecoil); }

    bool blockControlsWhileRecoiling = false;
    float recoilOffsetAngle = 0;     ///< degrees
    float recoilDuration = 0;        ///< s
    float maxTopAngleRecoil = 0;     ///< degrees
    float maxBottomAngleRecoil = 0;  ///< degrees
    float maxLeftAngleRecoil = 0;    ///< degrees
    float maxRightAngleRecoil = 0;   ///< degrees
    Engine::Curve recoilCurve;       ///< over 0 to 1
    Modifiers stabilityModifiers;    ///< % taken off the maxima

private:
    float Stabilised(float angle) const;
};

/// The spread of the shots.
struct CannonAccuracyData {
    static void Describe(Engine::Fields<CannonAccuracyData>& fields);

    float SpreadRadius() const;

    float minAngle = 0;  ///< degrees
    float maxAngle = 0;  ///< degrees
    float angleSpeedIncrease = 0;
    float angleSpeedDecrease = 0;
    Engine::Curve increaseCurve;
    float spreadRadius = 0;
    Modifiers SpreadModifiers;
    PercentModifiers SpreadPercentModifiers;
};

/// How far a shell flies.
struct CannonProjectileData {
    static void Describe(Engine::Fields<CannonProjectileData>& fields);

    float TotalDistance() const {
        return (baseShotDistance + distanceModifiers.Value()) * distancePercentModifiers.Value();
    }

    float baseShotDistance = 0;  ///< m
    float aimingAngle = 0;       ///< the elevation that reaches that distance, degrees
    Modifiers distanceModifiers;
    PercentModifiers distancePercentModifiers;
};

/// The time to load a shell or to change a box.
struct ReloadData {
    static void Describe(Engine::Fields<ReloadData>& fields);

    /// Each call draws anew whether the reload is instant, and notes the outcome in `IsInstantReload`.
    float TotalTime();
    /// The time of an ordinary reload, with no draw: what a fixed reload length or a rating of the gun reads.
    float TotalTimeWithoutInstantReload() const;

    float baseReloadTime = 0;  ///< s
    Modifiers TimeModifiers;   ///< s
    PercentModifiers TimePercentModifiers;
    PercentModifiers InstantReloadChanceModifiers;  ///< %, so an empty set is a chance of 1 %
    bool IsInstantReload = false;
};

/// Names the pooled shell that a gun fires.
struct BulletData {
    static void Describe(Engine::Fields<BulletData>& fields);

    std::string name;
    std::string typeName;
};

/// One box of shells.
struct AmmoBoxData {
    static void Describe(Engine::Fields<AmmoBoxData>& fields);

    int AmmoCount() const;

    int ammoCount = 0;
    BulletData bulletData;
    bool IsEndless = false;
    Modifiers AmmoCountModifiers;
};

/// The boxes that a gun takes into battle.
struct AmmunitionData {
    static void Describe(Engine::Fields<AmmunitionData>& fields);

    int AmmoBoxCount() const;

    int ammoBoxCount = 0;
    AmmoBoxData ammoBoxData;
    bool IsEndless = false;
    Modifiers AmmoBoxCountModifiers;
};

/// The gun's hit points.
struct CannonArmorData {
    static void Describe(Engine::Fields<CannonArmorData>& fields);

    int TotalHP() const { return ApplyModifiers(static_cast<float>(health), HealthModifiers, HealthPercentModifiers); }

    int health = 0;
    Modifiers HealthModifiers;
    PercentModifiers HealthPercentModifiers;
};

/// The view with and without the scope.
struct ZoomData {
    static void Describe(Engine::Fields<ZoomData>& fields);

    float NormalFOV() const { return fieldOfView; }
    float ZoomFOV() const { return fieldOfView / multiplicity; }
    float Multiplicity() const { return multiplicity; }
    /// Kept within 1 to 20.
    void SetMultiplicity(float value);

    float fieldOfView = 40;  ///< degrees
    float multiplicity = 1;
};

/// A shell's splash, as a share of its direct damage.
struct AOE_DamageData {
    static void Describe(Engine::Fields<AOE_DamageData>& fields);

    int TotalDamage(int baseDamage) const;

    float baseDamageMultiplier = 0.05f;
    PercentModifiers DamageMultiplierModifiers;  ///< added to the share, so an empty set adds 1
};

/// The anti-aircraft gun's rate of fire.
struct FireRateData {
    static void Describe(Engine::Fields<FireRateData>& fields);

    float fireRate = 0;          ///< shots a minute
    float fireRateOverheat = 0;  ///< the same while overheated; 0 or less stops the fire
};

/// How the anti-aircraft gun heats and cools.
struct HeatGunData {
    static void Describe(Engine::Fields<HeatGunData>& fields);

    float TotalHeatCapacity() const { return heatCapacity + heatCapacityModifiers.Value(); }
    float TotalCoolingRate() const { return coolingRate + coolingRateModifiers.Value(); }

    float heatCapacity = 0;
    float heatRate = 0;               ///< heat a second of fire
    float coolingRate = 0;            ///< heat a second
    float overheatedCoolingRate = 0;  ///< heat a second
    Modifiers heatCapacityModifiers;
    Modifiers coolingRateModifiers;
};

/// How the anti-aircraft gun's scatter grows and shrinks.
struct AAGunRecoilData {
    static void Describe(Engine::Fields<AAGunRecoilData>& fields);

    float recoilRate = 0;      ///< degrees/s while firing
    float focusRate = 0;       ///< degrees/s at rest
    float maxRecoilAngle = 0;  ///< degrees
};

}  // namespace GameCore

#pragma once

#include <memory>
#include <optional>

#include "battle/cannon/records/Modifiers.h"
#include "engine/content/Enum.h"
#include "engine/core/Curve.h"
#include "engine/scene/Object.h"

namespace Engine {
struct Contact;
}

namespace GameCore {

class BaseUnit;

enum class DamageType { Kinetic, Explosive };
ENUM_NAMES(DamageType, Kinetic, Explosive);

/// The weapon's side of the armor table; `Default` does full damage to everything.
enum class DamageArmorType { Default, SuperLight, Light, Medium, Heavy };
ENUM_NAMES(DamageArmorType, Default, SuperLight, Light, Medium, Heavy);

/// The unit's side of the armor table.
enum class ArmorType { None, Light, Medium, Heavy };
ENUM_NAMES(ArmorType, None, Light, Medium, Heavy);

/// Carries a hit from what deals it to what takes it.
///
/// A weapon keeps one as a pattern and gives each projectile a `Clone`, into which the flight and the target write
/// their multipliers and flags. Clones and copies share the pattern's modifier sets.
class DamageData {
public:
    static void Describe(Engine::Fields<DamageData>& fields);

    std::shared_ptr<DamageData> Clone() const { return std::make_shared<DamageData>(*this); }

    /// %
    float CritChance() const { return critChance + CritChanceModifiers->Value(); }
    float CritMultiplier() const { return IsCritical ? critDamage + CritDamageModifiers->Value() : 1; }
    /// With the modifiers, before the multipliers.
    int BaseDamage() const;
    /// 0 when the hit does nothing.
    int TotalDamage() const;
    float TotalPenetration() const;

    DamageArmorType CurrentDamageArmorType() const { return damageArmorType; }

    int baseDamage = 0;
    float critChance = 0;  ///< %
    float critDamage = 1;  ///< factor
    float basePenetration = 0;
    DamageArmorType damageArmorType = DamageArmorType::Default;

    bool IgnoreArmor = false;  ///< skips the penetration check
    bool CannotBeRicocheted = false;
    bool AddValueToProgression = true;
    DamageType CurrentDamageType = DamageType::Kinetic;

    float PenetrationMultiplier = 1;  ///< this shot's random spread
    float ArmorMultiplier = 1;
    float FalloffMultiplier = 1;
    float Multiplier = 1;  ///< of the zone hit or the distance from a blast; 0 for a ricochet or a failed penetration
    float FriendlyFireMultiplier = 1;

    float HitAngle = 0;              ///< degrees
    float FlightDistance = 0;        ///< m, to the first contact
    float OptimalRange = 0;          ///< m
    float RicochetReduceChance = 0;  ///< %; negative makes a ricochet rarer

    bool IsRicochet = false;
    bool IsDidNotBreakThrough = false;
    bool IsCritical = false;
    bool IsPlayer = false;  ///< dealt by the player's side
    Engine::Ref<BaseUnit> DamageDealer;
    std::shared_ptr<const Engine::Contact> LastCollision;

    std::shared_ptr<Modifiers> DamageModifiers = std::make_shared<Modifiers>();
    std::shared_ptr<PercentModifiers> DamagePercentModifiers = std::make_shared<PercentModifiers>();
    std::shared_ptr<Modifiers> CritChanceModifiers = std::make_shared<Modifiers>();
    std::shared_ptr<Modifiers> CritDamageModifiers = std::make_shared<Modifiers>();
    std::shared_ptr<Modifiers> PenetrationModifiers = std::make_shared<Modifiers>();
    std::shared_ptr<PercentModifiers> PenetrationPercentModifiers = std::make_shared<PercentModifiers>();

    std::optional<Engine::Vector3> ExplosionOrigin;
    float ExplosionForce = 0;  ///< at the victim's distance
    float ExplosionRange = 0;  ///< m

    bool CanShowInUI = true;  ///< floats a damage number over the victim
};

/// How damage fades beyond a gun's optimal range.
struct FalloffDamageData {
    static void Describe(Engine::Fields<FalloffDamageData>& fields);

    float GetDamageMultiplier(float optimalRange, float currentRange) const;

    float falloffRange = 0;     ///< the length of the fade, % of the optimal range
    Engine::Curve damageRange;  ///< the multiplier over that length, 0 to 1
};

/// The direct and the area damage of a bomb or a rocket.
struct ExplosionDamageData {
    static void Describe(Engine::Fields<ExplosionDamageData>& fields);

    const DamageData& Damage() const { return damage; }
    const DamageData& AOEDamage() const { return aoeDamage; }
    int AOERange() const { return aoeRange; }

    DamageData damage;
    DamageData aoeDamage;
    int aoeRange = 0;  ///< m
};

}  // namespace GameCore

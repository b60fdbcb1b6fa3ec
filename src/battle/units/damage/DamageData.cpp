/*
 * Works out the damage and penetration of a hit from a weapon's numbers, its modifier sets and the
 * multipliers written during the hit. Nothing is cached, so a result is right only once the
 * flight, the armor and the zone have written their factors.
 */
#include "battle/units/damage/DamageData.h"

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

void DamageData::Describe(Fields<DamageData>& fields) {
    fields.Add("baseDamage", &DamageData::baseDamage)
        .Add("critChance", &DamageData::critChance)
        .Add("critDamage", &DamageData::critDamage)
        .Add("basePenetration", &DamageData::basePenetration)
        .Add("damageArmorType", &DamageData::damageArmorType);
}

int DamageData::BaseDamage() const {
    return ApplyModifiers(static_cast<float>(baseDamage), *DamageModifiers, *DamagePercentModifiers);
}

int DamageData::TotalDamage() const {
    return TruncateToInt(CritMultiplier() * static_cast<float>(BaseDamage()) * ArmorMultiplier * FalloffMultiplier *
                         FriendlyFireMultiplier * Multiplier);
}

float DamageData::TotalPenetration() const {
    const int penetration = ApplyModifiers(basePenetration, *PenetrationModifiers, *PenetrationPercentModifiers);
    return PenetrationMultiplier * static_cast<float>(penetration);
}

void FalloffDamageData::Describe(Fields<FalloffDamageData>& fields) {
    fields.Add("falloffRange", &FalloffDamageData::falloffRange).Add("damageRange", &FalloffDamageData::damageRange);
}

// With an optimal range of 200 and a falloffRange of 50 the fade is 100 long, so a shot at 250
// reads the curve at 0.5. From 300 on the clamp holds it at the curve's end.
float FalloffDamageData::GetDamageMultiplier(float optimalRange, float currentRange) const {
    if (optimalRange >= currentRange) return 1;
    const float fadeLength = falloffRange * optimalRange / 100;
    return damageRange.Evaluate(Clamp01((currentRange - optimalRange) / fadeLength));
}

void ExplosionDamageData::Describe(Fields<ExplosionDamageData>& fields) {
    fields.Add("damage", &ExplosionDamageData::damage)
        .Add("aoeDamage", &ExplosionDamageData::aoeDamage)
        .Add("aoeRange", &ExplosionDamageData::aoeRange);
}

}  // namespace GameCore

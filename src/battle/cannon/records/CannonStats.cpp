/*
 * Binds the authored base values of the gun stats to their content names and works out the totals
 * that need more than a plain formula in the header. No modifier set is bound, so content supplies
 * bases alone and the sets are filled at run time. Totals are computed at each call, so a changed
 * modifier shows at the next read without any refresh. Of these totals, only ReloadData::TotalTime
 * also writes to its record.
 */
#include "battle/cannon/records/CannonStats.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"

namespace GameCore {

using namespace Engine;

namespace {

// An instant reload still takes this long, in seconds, whatever the time modifiers say.
constexpr float InstantReloadSeconds = 0.5f;
constexpr float MaxMultiplicity = 20;

// For finite values only the floor matters: a reduction larger than the base ends at 0 instead of
// a negative angle, radius or time.
float NotNegative(float value) { return Clamp(value, 0.0f, std::numeric_limits<float>::max()); }

}  // namespace

void CannonRotationData::Describe(Fields<CannonRotationData>& fields) {
    fields.Add("turnSpeed", &CannonRotationData::turnSpeed)
        .Add("tiltSpeed", &CannonRotationData::tiltSpeed)
        .Add("turnSpeedZoom", &CannonRotationData::turnSpeedZoom)
        .Add("tiltSpeedZoom", &CannonRotationData::tiltSpeedZoom)
        .Add("autoSpeedMultiplier", &CannonRotationData::autoSpeedMultiplier)
        .Add("steeringWheelKoef", &CannonRotationData::steeringWheelKoef)
        .Add("horizontalAngleLimit", &CannonRotationData::horizontalAngleLimit)
        .Add("verticalAngleLimit", &CannonRotationData::verticalAngleLimit)
        .Add("maxLeftAngle", &CannonRotationData::maxLeftAngle)
        .Add("maxRightAngle", &CannonRotationData::maxRightAngle)
        .Add("maxTopAngle", &CannonRotationData::maxTopAngle)
        .Add("maxBottomAngle", &CannonRotationData::maxBottomAngle)
        .Add("defaultPos", &CannonRotationData::defaultPos);
}

void CannonRecoilData::Describe(Fields<CannonRecoilData>& fields) {
    fields.Add("blockControlsWhileRecoiling", &CannonRecoilData::blockControlsWhileRecoiling)
        .Add("recoilOffsetAngle", &CannonRecoilData::recoilOffsetAngle)
        .Add("recoilDuration", &CannonRecoilData::recoilDuration)
        .Add("maxTopAngleRecoil", &CannonRecoilData::maxTopAngleRecoil)
        .Add("maxBottomAngleRecoil", &CannonRecoilData::maxBottomAngleRecoil)
        .Add("maxLeftAngleRecoil", &CannonRecoilData::maxLeftAngleRecoil)
        .Add("maxRightAngleRecoil", &CannonRecoilData::maxRightAngleRecoil)
        .Add("recoilCurve", &CannonRecoilData::recoilCurve);
}

// The modifiers hold percentages to take off, and an empty set takes off nothing. An angle of 4
// with entries 10 and 15 gives 4 * (1 - 0.25) = 3; a sum above 100 would flip the sign and is held
// at 0.
float CannonRecoilData::Stabilised(float angle) const {
    return NotNegative(angle * (1 - stabilityModifiers.Value() / 100));
}

void CannonAccuracyData::Describe(Fields<CannonAccuracyData>& fields) {
    fields.Add("minAngle", &CannonAccuracyData::minAngle)
        .Add("maxAngle", &CannonAccuracyData::maxAngle)
        .Add("angleSpeedIncrease", &CannonAccuracyData::angleSpeedIncrease)
        .Add("angleSpeedDecrease", &CannonAccuracyData::angleSpeedDecrease)
        .Add("increaseCurve", &CannonAccuracyData::increaseCurve)
        .Add("spreadRadius", &CannonAccuracyData::spreadRadius);
}

// The flat additions go in before the factor and so are scaled with the base: a radius of 2 with 1
// added and a factor of 0.5 gives 1.5, not 2.
float CannonAccuracyData::SpreadRadius() const {
    return NotNegative((spreadRadius + SpreadModifiers.Value()) * SpreadPercentModifiers.Value());
}

void CannonProjectileData::Describe(Fields<CannonProjectileData>& fields) {
    fields.Add("baseShotDistance", &CannonProjectileData::baseShotDistance)
        .Add("aimingAngle", &CannonProjectileData::aimingAngle);
}

void ReloadData::Describe(Fields<ReloadData>& fields) { fields.Add("baseReloadTime", &ReloadData::baseReloadTime); }

float ReloadData::TotalTime() {
    const float chance = InstantReloadChanceModifiers.Value();
    // The second test matters when the chance is 0, as a draw of exactly 0 would otherwise count
    // as a success. The flag is written on both outcomes, so it describes the latest call and a
    // stale true cannot linger.
    IsInstantReload = Random::Range(0.0f, 100.0f) <= chance && chance > 0;
    if (IsInstantReload) return InstantReloadSeconds;
    return TotalTimeWithoutInstantReload();
}

// A base of 10 s with -2 s added and a factor of 0.75 gives 6 s. Being const, it leaves
// IsInstantReload as the last draw set it.
float ReloadData::TotalTimeWithoutInstantReload() const {
    return NotNegative((baseReloadTime + TimeModifiers.Value()) * TimePercentModifiers.Value());
}

void BulletData::Describe(Fields<BulletData>& fields) {
    fields.Add("name", &BulletData::name).Add("typeName", &BulletData::typeName);
}

void AmmoBoxData::Describe(Fields<AmmoBoxData>& fields) {
    fields.Add("ammoCount", &AmmoBoxData::ammoCount)
        .Add("bulletData", &AmmoBoxData::bulletData)
        .Add("IsEndless", &AmmoBoxData::IsEndless);
}

// The modifier sum is cut to a whole number before it is added, so entries count together: two of
// 0.5 add one shell, while a single 0.5 adds none.
int AmmoBoxData::AmmoCount() const { return ammoCount + TruncateToInt(AmmoCountModifiers.Value()); }

void AmmunitionData::Describe(Fields<AmmunitionData>& fields) {
    fields.Add("ammoBoxCount", &AmmunitionData::ammoBoxCount)
        .Add("ammoBoxData", &AmmunitionData::ammoBoxData)
        .Add("IsEndless", &AmmunitionData::IsEndless);
}

int AmmunitionData::AmmoBoxCount() const { return ammoBoxCount + TruncateToInt(AmmoBoxCountModifiers.Value()); }

void CannonArmorData::Describe(Fields<CannonArmorData>& fields) { fields.Add("health", &CannonArmorData::health); }

void ZoomData::Describe(Fields<ZoomData>& fields) {
    fields.Add("fieldOfView", &ZoomData::fieldOfView).Add("multiplicity", &ZoomData::multiplicity);
}

// ZoomFOV divides by this value, so the lower bound keeps the divisor off zero and the scoped view
// no wider than the normal one. At 40 degrees, a multiplicity of 4 gives 10.
void ZoomData::SetMultiplicity(float value) { multiplicity = Clamp(value, 1.0f, MaxMultiplicity); }

void AOE_DamageData::Describe(Fields<AOE_DamageData>& fields) {
    fields.Add("baseDamageMultiplier", &AOE_DamageData::baseDamageMultiplier);
}

// The modifiers add to the share instead of scaling it: a share of 0.25 with an entry of 0.5 turns
// 200 damage into 150. The fraction of a point is dropped.
int AOE_DamageData::TotalDamage(int baseDamage) const {
    return TruncateToInt((baseDamageMultiplier + DamageMultiplierModifiers.Value()) * static_cast<float>(baseDamage));
}

void FireRateData::Describe(Fields<FireRateData>& fields) {
    fields.Add("fireRate", &FireRateData::fireRate).Add("fireRateOverheat", &FireRateData::fireRateOverheat);
}

void HeatGunData::Describe(Fields<HeatGunData>& fields) {
    fields.Add("heatCapacity", &HeatGunData::heatCapacity)
        .Add("heatRate", &HeatGunData::heatRate)
        .Add("coolingRate", &HeatGunData::coolingRate)
        .Add("overheatedCoolingRate", &HeatGunData::overheatedCoolingRate);
}

void AAGunRecoilData::Describe(Fields<AAGunRecoilData>& fields) {
    fields.Add("recoilRate", &AAGunRecoilData::recoilRate)
        .Add("focusRate", &AAGunRecoilData::focusRate)
        .Add("maxRecoilAngle", &AAGunRecoilData::maxRecoilAngle);
}

}  // namespace GameCore

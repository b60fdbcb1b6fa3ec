/*
 * Supplies the numbers for resolving a shot: armour multipliers, ricochet chances, random spread
 * of penetration, friendly fire, weighted accuracy points and the effects of a hit. Values come
 * from content through Describe or from a sheet through SetSheet. ArmorConfig checks its whole
 * table on load, so that later lookups need not meet a gap. The random draws take their limits and
 * weights from the same loaded data.
 */
#include "game/configs/CombatConfigs.h"

#include <fmt/format.h>

#include "engine/content/ContentNode.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace GameCore {

using namespace Engine;

void ArmorPenetration::Describe(Fields<ArmorPenetration>& fields) {
    fields.Required("armorType", &ArmorPenetration::armorType)
        .Required("penetrationValue", &ArmorPenetration::penetrationValue);
}

void DamagePenetration::Describe(Fields<DamagePenetration>& fields) {
    fields.Required("damageArmorType", &DamagePenetration::damageArmorType)
        .Required("armorPenetrations", &DamagePenetration::armorPenetrations);
}

const ArmorPenetration* DamagePenetration::GetArmorPenetration(ArmorType armorType) const {
    const auto* entry = FindRow(armorPenetrations, armorType, &ArmorPenetration::armorType);
    // An error, because a loaded ArmorConfig has an entry for every named armour type; GetValue
    // then turns the null into 0.
    if (!entry) Log::Error("ArmorType: {0} is not set in ArmorConfig", armorType);
    return entry;
}

float DamagePenetration::GetValue(ArmorType armorType) const {
    const ArmorPenetration* entry = GetArmorPenetration(armorType);
    return entry ? entry->PenetrationValue() : 0;
}

REGISTER_TYPE(ArmorConfig, DataAsset);

void ArmorConfig::Describe(Fields<ArmorConfig>& fields) {
    fields.Required("penetrations", &ArmorConfig::_penetrations);
}

// Walks every pair of damage and armour type and throws at the first one missing. Without this a
// gap would show only in battle, as a multiplier of 0 for that pair.
void ArmorConfig::OnLoaded() {
    constexpr std::string_view file = "content/configs/registry/ArmorConfig.yaml";
    for (const int damage : EnumTableOf(DamageArmorType{}).Values()) {
        const auto damageArmorType = static_cast<DamageArmorType>(damage);
        // Default needs no entry, since GetValueMultiplier answers it with 1 before it looks at
        // the table.
        if (damageArmorType == DamageArmorType::Default) continue;
        const auto* entry = FindRow(_penetrations, damageArmorType, &DamagePenetration::damageArmorType);
        if (!entry)
            throw DamagedFile(fmt::format("{}: no entry for {}; is the file cut short?", file, damageArmorType));
        for (const int armor : EnumTableOf(ArmorType{}).Values()) {
            const auto armorType = static_cast<ArmorType>(armor);
            if (FindRow(entry->armorPenetrations, armorType, &ArmorPenetration::armorType)) continue;
            throw DamagedFile(fmt::format("{}: no entry for {} against {}; is the file cut short?", file,
                                          damageArmorType, armorType));
        }
    }
}

float ArmorConfig::GetValueMultiplier(DamageArmorType damageArmorType, ArmorType armorType) const {
    // Has to come before the lookup: OnLoaded lets a table without Default pass, and the search
    // would then end in an error and 0.
    if (damageArmorType == DamageArmorType::Default) return 1;
    if (const auto* entry = FindRow(_penetrations, damageArmorType, &DamagePenetration::damageArmorType)) {
        return entry->GetValue(armorType);
    }
    Log::Error("DamageArmorType: {0} is not set in ArmorConfig", damageArmorType);
    return 0;
}

void RicochetData::Describe(Fields<RicochetData>& fields) {
    fields.Required("armorType", &RicochetData::armorType)
        .Add("baseChance", &RicochetData::baseChance)
        .Add("increaseValue", &RicochetData::increaseValue);
}

REGISTER_SHEET(RicochetChanceConfig);

void RicochetChanceConfig::SetSheet(const Sheet& sheet) { _ricochetsData = ReadRows<RicochetData>(sheet); }

const RicochetData* RicochetChanceConfig::GetData(ArmorType armorType) const {
    return FindRow(_ricochetsData, armorType, &RicochetData::armorType);
}

float RicochetChanceConfig::TotalChance(ArmorType armorType, int attemptNumber, float crewReduceChance) const {
    const RicochetData* row = GetData(armorType);
    // Armour without a row does not ricochet, and this is not logged, so a row left out by mistake
    // looks the same as one left out on purpose.
    if (!row) return 0;
    // The crew's value is in percent and negative when it lowers the chance. Its fraction is
    // dropped first: -25.7 becomes -25 and the factor 0.75. The clamp keeps a positive value from
    // raising the chance and one below -100 from making it negative.
    const float crewFactor = Clamp01((std::trunc(crewReduceChance) + 100) / 100);
    // Attempt 0 has the base chance and later ones add to it in equal steps. With a base of 10, an
    // increase of 5, attempt 2 and a factor of 0.75 the result is 15. The sum itself has no upper
    // limit here.
    return crewFactor * (row->baseChance + row->increaseValue * static_cast<float>(attemptNumber));
}

REGISTER_TYPE(PenetrationConfig, DataAsset);

void PenetrationConfig::Describe(Fields<PenetrationConfig>& fields) {
    fields.Add("percentOffset", &PenetrationConfig::_percentOffset);
}

float PenetrationConfig::GetRandomOffsetMultiplier() const {
    // The offset is in percent and works both ways: an offset of 10 keeps the multiplier between
    // 0.9 and 1.1, and 0 leaves it at 1.
    return 1 + Random::Range(-_percentOffset, _percentOffset) / 100;
}

REGISTER_TYPE(FriendlyFireConfig, DataAsset);

void FriendlyFireConfig::Describe(Fields<FriendlyFireConfig>& fields) {
    fields.Add("multiplier", &FriendlyFireConfig::_multiplier);
}

void AccuracyWeight::Describe(Fields<AccuracyWeight>& fields) {
    fields.Add("point", &AccuracyWeight::point).Add("weight", &AccuracyWeight::weight);
}

REGISTER_TYPE(AccuracyWeightConfig, DataAsset);

void AccuracyWeightConfig::Describe(Fields<AccuracyWeightConfig>& fields) {
    fields.Required("weights", &AccuracyWeightConfig::_weights);
}

int AccuracyWeightConfig::GetRandomWeightPoint() const {
    const AccuracyWeight* drawn = GetRandomItem(_weights);
    // An empty list draws nothing, and point 1 stands in for it.
    return drawn ? drawn->point : 1;
}

const AccuracyWeight* AccuracyWeightConfig::GetRandomItem(const std::vector<AccuracyWeight>& items) {
    // First the sum of the weights, then, in the second loop, the weight of the items still to
    // come.
    int remaining = 0;
    for (const AccuracyWeight& item : items) remaining += item.weight;

    const int drawn = Random::Range(0, remaining);
    for (const AccuracyWeight& item : items) {
        remaining -= item.weight;
        // Shares are counted from the top down. With weights 2 and 3 the sum is 5: after the first
        // item 3 remains, so draws 3 and 4 take it, and after the second 0 remains, so draws 0 to
        // 2 take that one. As long as no weight is negative, the last item catches whatever is
        // left.
        if (drawn >= remaining) return &item;
    }
    // Reached with an empty list, where neither loop runs.
    return nullptr;
}

REGISTER_TYPE(HitConfig, DataAsset);

void HitConfig::Describe(Fields<HitConfig>& fields) {
    fields.Add("navMeshHoleSize", &HitConfig::navMeshHoleSize)
        .Add("navMeshHoleTime", &HitConfig::navMeshHoleTime)
        .Add("speedAffectRadius", &HitConfig::speedAffectRadius)
        .Add("speedAffectTime", &HitConfig::speedAffectTime)
        .Add("speedMultiplier", &HitConfig::speedMultiplier)
        .Add("neighborsAffectRadius", &HitConfig::neighborsAffectRadius)
        .Add("ricochetMaxAngle", &HitConfig::ricochetMaxAngle)
        .Add("ricochetDispersion", &HitConfig::ricochetDispersion)
        .Add("ricochetSpeed", &HitConfig::ricochetSpeed);
}

}  // namespace GameCore

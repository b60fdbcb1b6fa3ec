/*
 * Works out from the upgrade table what a level of a part changes and costs.
 * GetUpgradeParametersDelta is the core: both the modifiers laid on gun configs and the stats in
 * the hangar's records come from its result. GetUpgradeData builds a record once per gun, part,
 * level and way of counting, then shares it from a cache until UpgradesCashClear empties that. The
 * stat spans over the unlocked guns have a cache of their own, filled on first use for a gun type.
 */
#include "meta/upgrades/UpgradeHelper.h"

#include "battle/cannon/records/CannonCollection.h"
#include "battle/cannon/records/CannonConfig.h"
#include "engine/core/Log.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore {

using namespace Engine;

namespace {

// Identifies a cached record, and the defaulted comparison gives std::map its order. Without
// `aggregate` in the key, a record holding a single step could be returned for one that counts
// from level 1.
struct UpgradeDataKey {
    auto operator<=>(const UpgradeDataKey&) const = default;

    CannonKey cannon;
    UpgradeType upgradeType;
    int upgradeLevel;
    bool aggregate;
};

Static<std::map<UpgradeDataKey, std::shared_ptr<UpgradeData>>> cachedUpgradesData;
// Numbers only, without localised text; UpgradesCashClear leaves them in place.
Static<std::map<CannonType, OrderedMap<ParameterType, Scope>>> cachedTopParameters;

const CannonUpgradeRowData* RowOf(int cannonID, UpgradeType part, int level) {
    return CannonUpgradeConfig::Instance()->GetRow(cannonID, part, level);
}

// The result belongs to `config`, so do not keep it beyond the config's life. A stat outside the
// cases logs an error and gives null, which ApplyLevel skips.
Modifiers* ModifiersOf(CannonConfig& config, ParameterType parameter) {
    using enum ParameterType;
    switch (parameter) {
        case Damage: return config.damageData.DamageModifiers.get();
        case Range: return &config.projectileData.distanceModifiers;
        case ReloadSpeed: return &config.reloadData.TimeModifiers;
        case Ammunition: return &config.ammunitionData.ammoBoxData.AmmoCountModifiers;
        case Accuracy: return &config.accuracyData.SpreadModifiers;
        case CritDamage: return config.damageData.CritDamageModifiers.get();
        case CritChance: return config.damageData.CritChanceModifiers.get();
        case Armor: return &config.cannonArmorData.HealthModifiers;
        case Penetration: return config.damageData.PenetrationModifiers.get();
        default: break;
    }
    Log::Error("Vuroza upgrade parameter type: {0} is not implemented in upgrade manager", parameter);
    return nullptr;
}

Modifiers* ModifiersOf(AAGunConfig& config, ParameterType parameter) {
    using enum ParameterType;
    switch (parameter) {
        case Damage: return config.damageData.DamageModifiers.get();
        case CoolingRate: return &config.heatData.coolingRateModifiers;
        case HeatCapacity: return &config.heatData.heatCapacityModifiers;
        // These two give null without an error, unlike the stats that reach the default.
        case CritDamage:
        case CritChance: return nullptr;
        default: break;
    }
    Log::Error("AAGun upgrade parameter type: {0} is not implemented in upgrade manager", parameter);
    return nullptr;
}

template <class Config>
void ApplyLevel(Config& config, CannonKey cannon, UpgradeType part, int level) {
    // The change counts from level 1 because a later level replaces the modifier of the same name.
    // With 100, 110 and 125 at levels 1 to 3, level 3 must lay on 25; its own step of 15 would
    // lose the 10 before it.
    for (const auto& [parameter, change] :
         UpgradeHelper::GetUpgradeParametersDelta(cannon.Type, cannon.ID, part, level, true)) {
        if (Modifiers* modifiers = ModifiersOf(config, parameter)) modifiers->AddModifier(EnumName(part), change);
    }
}

// For a falling stat `min` holds the worst value and `max` the best: reload times of 6 to 4 and
// then 8 to 5 give {6, 4}, then {8, 4}. For a rising one, tops of 150 and then 200 give {0, 150},
// then {0, 200}.
void Widen(OrderedMap<ParameterType, Scope>& spans, ParameterType parameter, float base, float top) {
    const bool falls = top < base;
    const auto [entry, isNew] = spans.try_emplace(parameter, falls ? base : 0, top);
    Scope& span = entry->second;
    if (falls) {
        span = {std::max(base, span.min), std::min(top, span.max)};
    } else if (top > span.max) {
        span = {0, top};
    }
}

std::shared_ptr<UpgradeData> MakeUpgradeData(CannonType type, int cannonID, UpgradeType part, int level,
                                             bool aggregate) {
    auto data = std::make_shared<UpgradeData>();
    data->NameLocalizationKey = UpgradeTypeExtensions::GetName(part, false);
    data->UpgradeType = part;
    data->Level = level;
    data->MaxLevel = UpgradeHelper::MaxUpgradeLevel(type, cannonID, part);
    data->Parameters = UpgradeHelper::GetUpgradeParametersData(type, cannonID, part, level, aggregate);
    // Prices cover every level, not just this record's, so GetCost can also answer for the next
    // one. MaxLevel bounds the loop and must be set before it.
    for (int priced = 1; priced <= data->MaxLevel; ++priced) {
        data->LevelsCost[priced] = UpgradeHelper::GetUpgradeCost(type, cannonID, part, priced);
    }
    // Without view data the record keeps its defaults: no description and not locked.
    if (const auto* view = ConfigsProvider::GetConfig<UpgradesConfig>()->GetCannonUpgradeData(type, cannonID, part)) {
        data->Description = view->description;
        data->IsLocked = view->isLocked;
        data->ViewData = view->upgradeLevelData;
    }
    return data;
}

}  // namespace

ResourcePack UpgradeData::GetCost(int level) const {
    // Nothing is found for a level below 1, or for a part without rows, whose MaxLevel is 0; the
    // cost is then an empty pack.
    const auto cost = LevelsCost.find(std::min(level, MaxLevel));
    return cost == LevelsCost.end() ? ResourcePack() : cost->second;
}

std::vector<UpgradeType> UpgradeHelper::GetUpgradeTypes(CannonType type) {
    using enum UpgradeType;
    // GetUpgradeParametersData refuses a part that is not in its gun type's list. Range, Accuracy
    // and TargetDesignator are in neither list.
    switch (type) {
        case CannonType::Artillery: return {Damage, Armor, Ammunition, Reload, Penetration, CritChance};
        case CannonType::AAGun: return {Damage, MuzzleBrake, GunTrigger, Breechblock, GunBelt};
    }
    throw std::logic_error(fmt::format("Vuroza type: {0} is not implemented in upgrade manager", type));
}

UpgradesLevels UpgradeHelper::GetActualPlayerUpgrades(CannonType type, int cannonID) {
    UpgradesLevels levels;
    for (const UpgradeType part : GetUpgradeTypes(type))
        levels[part] = Player::Instance()->GetUpgradeLevel(type, cannonID, part);
    return levels;
}

int UpgradeHelper::MaxUpgradeLevel(CannonType type, int cannonID, UpgradeType part) {
    int highest = 0;
    // The whole table is scanned, so its rows need no particular order.
    for (const CannonUpgradeRowData& row : CannonUpgradeConfig::Instance()->Upgrades()) {
        if (row.Key() == CannonKey{type, cannonID} && row.upgradeType == part)
            highest = std::max(highest, row.upgradeLevel);
    }
    return highest;
}

ResourcePack UpgradeHelper::GetUpgradeCost(CannonType, int cannonID, UpgradeType part, int level) {
    const CannonUpgradeRowData* row = RowOf(cannonID, part, level);
    if (!row) return {};
    return {{ResourceType::SoftCurrency, row->SoftCost}, {ResourceType::HardCurrency, row->HardCost}};
}

ParameterValues UpgradeHelper::GetUpgradeParametersDelta(CannonType, int cannonID, UpgradeType part, int level,
                                                         bool aggregate) {
    const auto parameter = UpgradeTypeExtensions::FindParameterType(part);
    // A part that moves no stat (a duel bot's muzzle brake on an artillery gun) at its starting level adds nothing.
    if (!parameter && level <= 1) return {};
    const CannonUpgradeRowData* to = RowOf(cannonID, part, level);
    // The lower bound measures level 1 against itself, which gives an entry of 0 rather than an
    // empty result.
    const CannonUpgradeRowData* from = RowOf(cannonID, part, aggregate ? 1 : std::max(level - 1, 1));
    if (!parameter || !to || !from) {
        Log::Warning("Level {} of the upgrade {} changes no stat of gun {}: skipped", level, part, cannonID);
        return {};
    }
    // Negative for a stat that improves by falling: a reload that goes from 6 to 5.5 gives -0.5.
    return {{*parameter, to->StatValueAfterUpgrade - from->StatValueAfterUpgrade}};
}

void UpgradeHelper::ModifyUpgradeLevel(CannonConfig& config, int cannonID, UpgradeType part, int level) {
    ApplyLevel(config, {CannonType::Artillery, cannonID}, part, level);
}

void UpgradeHelper::ModifyAAUpgradeLevel(AAGunConfig& config, int cannonID, UpgradeType part, int level) {
    ApplyLevel(config, {CannonType::AAGun, cannonID}, part, level);
}

float UpgradeHelper::GetParameterMaxValue(CannonType type, int cannonID, ParameterType parameter) {
    for (const UpgradeType part : EnumValues<UpgradeType>()) {
        // A part without a stat holds an empty optional, which differs from every parameter, so it
        // is skipped.
        if (UpgradeTypeExtensions::FindParameterType(part) != parameter) continue;
        if (const auto* top = RowOf(cannonID, part, MaxUpgradeLevel(type, cannonID, part)))
            return top->StatValueAfterUpgrade;
    }
    // Also reached when the part has no row at its highest level. Maximum and base are then equal,
    // and IsReverse gives false.
    return CannonsConfig::Instance()->GetParameterBaseValue(type, cannonID, parameter);
}

const OrderedMap<ParameterType, Scope>& UpgradeHelper::GetRangeParametersValues(CannonType type) {
    if (const auto cached = cachedTopParameters->find(type); cached != cachedTopParameters->end())
        return cached->second;

    OrderedMap<ParameterType, Scope> spans;
    for (const CannonData& cannon : CannonsConfig::Instance()->GetData(type)) {
        if (CannonCollection::Get()->GetCannonInfo(cannon.Key()).IsLocked()) continue;
        for (const auto& [parameter, base] : cannon.Parameters()) {
            Widen(spans, parameter, base, GetParameterMaxValue(type, cannon.ID(), parameter));
        }
    }
    // Stored only once complete, so an exception on the way leaves no partial entry. The returned
    // reference stays valid when other gun types are added, since std::map does not move its
    // elements.
    return (*cachedTopParameters)[type] = std::move(spans);
}

ParameterData UpgradeHelper::GetParameterData(CannonType type, int cannonID, ParameterType parameter, float value,
                                              bool isAggregate) {
    ParameterData data = ParametersHelper::Present(parameter);
    data.BaseValue = CannonsConfig::Instance()->GetParameterBaseValue(type, cannonID, parameter);
    data.MaxValue = GetParameterMaxValue(type, cannonID, parameter);
    data.Range = GetRangeParametersValues(type).ValueOr(parameter);
    // The value is stored as given; `isAggregate` only records how it was counted and converts
    // nothing.
    data.ValueDeltaByUpgrades = value;
    data.IsAggregated = isAggregate;
    return data;
}

ParameterDataMap UpgradeHelper::GetUpgradeParametersData(CannonType type, int cannonID, UpgradeType part, int level,
                                                         bool aggregate) {
    if (std::ranges::count(GetUpgradeTypes(type), part) == 0) {
        Log::Error("Upgrade type: {0} for CannonType: {1} is not implemented in upgrade manager", part, type);
        return {};
    }
    ParameterDataMap parameters;
    for (const auto& [parameter, change] : GetUpgradeParametersDelta(type, cannonID, part, level, aggregate)) {
        parameters[parameter] = GetParameterData(type, cannonID, parameter, change, aggregate);
    }
    return parameters;
}

std::shared_ptr<UpgradeData> UpgradeHelper::GetUpgradeData(CannonType type, int cannonID, UpgradeType part, int level,
                                                           bool aggregate) {
    // The lookup creates an empty slot on a miss. If making the record throws, the slot stays null
    // and the next call tries again.
    auto& cached = (*cachedUpgradesData)[{{type, cannonID}, part, level, aggregate}];
    if (!cached) cached = MakeUpgradeData(type, cannonID, part, level, aggregate);
    return cached;
}

UpgradeDataList UpgradeHelper::GetAllCannonUpgrades(CannonType type, int cannonID,
                                                    const std::function<int(UpgradeType)>& levelCondition,
                                                    bool aggregate) {
    UpgradeDataList upgrades;
    for (const UpgradeType part : GetUpgradeTypes(type)) {
        upgrades.push_back(GetUpgradeData(type, cannonID, part, levelCondition ? levelCondition(part) : 1, aggregate));
    }
    return upgrades;
}

std::shared_ptr<UpgradeData> UpgradeHelper::FindUpgrade(const UpgradeDataList& upgrades, UpgradeType part) {
    for (const auto& entry : upgrades)
        if (entry->UpgradeType == part) return entry;
    return nullptr;
}

ParameterDataMap UpgradeHelper::AggregateUpgradesParameters(const UpgradeDataList& upgrades) {
    ParameterDataMap parameters;
    for (const auto& upgrade : upgrades) {
        // This assigns and does not add: if two records hold the same stat, the later one in the
        // list wins. The table of parts gives each stat a single part, so records of different
        // parts do not collide.
        for (const auto& [parameter, data] : upgrade->Parameters) parameters[parameter] = data;
    }
    return parameters;
}

// Whoever holds an old record keeps it alive and unchanged. Later calls build new ones, whose
// RecommendationPass starts at None again.
void UpgradeHelper::UpgradesCashClear() { cachedUpgradesData->clear(); }

}  // namespace GameCore

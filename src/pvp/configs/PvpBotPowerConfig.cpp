/*
 * Rates a gun by a power number made of its armour and its average damage per second, and picks
 * bots from a table by that number. A rating from catalogue data first writes the gun's stats into
 * the config shared by its id, copies five figures out and passes them to a static formula that
 * needs nothing else. Picking bots compares only the power stored in each row and relies on the
 * rows rising in power.
 */
#include "pvp/configs/PvpBotPowerConfig.h"

#include "battle/cannon/records/CannonConfig.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "meta/crew/CrewHelper.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/UpgradeHelper.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpBotPowerConfig, DataAsset);
REGISTER_SHEET(PvpBotPowerConfig);

void BotsRowData::Describe(Fields<BotsRowData>& fields) {
    fields.Required("CannonId", &BotsRowData::CannonId)
        .Required("DamageUpgrade", &BotsRowData::DamageUpgrade)
        .Required("ArmorUpgrade", &BotsRowData::ArmorUpgrade)
        .Required("ReloadUpgrade", &BotsRowData::ReloadUpgrade)
        .Required("CritChanceUpgrade", &BotsRowData::CritChanceUpgrade)
        .Required("CritDamageUpgrade", &BotsRowData::CritDamageUpgrade)
        .Required("AmmunitionUpgrade", &BotsRowData::AmmunitionUpgrade)
        .Required("Power", &BotsRowData::Power);
}

void PvpBotPowerConfig::Describe(Fields<PvpBotPowerConfig>& fields) {
    // The bot rows are not among these fields; they arrive through SetSheet or SetCollection.
    fields.Add("suitableBotsPowerMultiplierMin", &PvpBotPowerConfig::_suitableBotsPowerMultiplierMin)
        .Add("suitableBotsPowerMultiplierMax", &PvpBotPowerConfig::_suitableBotsPowerMultiplierMax)
        .Add("suitableBotsPowerMultiplierMin_premium", &PvpBotPowerConfig::_suitableBotsPowerMultiplierMin_premium)
        .Add("suitableBotsPowerMultiplierMax_premium", &PvpBotPowerConfig::_suitableBotsPowerMultiplierMax_premium)
        .Add("cannonConfigBases", &PvpBotPowerConfig::_cannonConfigBases);
}

void PvpBotPowerConfig::OnLoaded() {
    // A missing table is only logged here. If the rows are still empty later, GetSuitableBots
    // throws.
    if (!LoadSheet(ResourcePath.Path)) Log::Error("PvpBotPowerConfig: the bots table is missing");
}

void PvpBotPowerConfig::SetSheet(const Sheet& sheet) { _data = ReadRows<BotsRowData>(sheet); }

CannonConfig& PvpBotPowerConfig::GetCannonConfigBase(int cannonId) const {
    // Ids count from 1: with three base configs, ids 1 to 3 pass, while 0 and 4 throw.
    if (cannonId < 1 || cannonId > std::ssize(_cannonConfigBases)) {
        throw std::out_of_range(fmt::format("PvpBotPowerConfig has no base config for cannon id {0}", cannonId));
    }
    return *_cannonConfigBases[cannonId - 1];
}

// The result is the shared base config itself, not a copy, so the next call for the same id
// changes what an earlier caller still refers to. Take the needed values out before rating the
// same gun again, as GetFigures does.
CannonConfig& PvpBotPowerConfig::GetCannonConfig(const CannonData& cannonData, const UpgradesLevels& upgrades,
                                                 const CrewAbilityValues& crewAbilities) const {
    CannonConfig& config = GetCannonConfigBase(cannonData.ID());
    // Starts from fresh damage data, so upgrades and crew bonuses from an earlier call do not pile
    // up in it.
    config.damageData = DamageData();
    config.SetBaseData(cannonData);
    // The levels work on the base data just set, and the crew abilities then work on the upgraded
    // config, so the order of these steps matters.
    for (const auto& [type, level] : upgrades) UpgradeHelper::ModifyUpgradeLevel(config, cannonData.ID(), type, level);
    CrewHelper::ApplyCrewAbilitiesToCannonConfig(config, crewAbilities);
    config.damageData.IsCritical = true;
    return config;
}

PvpBotPowerConfig::Figures PvpBotPowerConfig::GetFigures(const CannonData& cannonData, const UpgradesLevels& upgrades,
                                                         const CrewAbilityValues& crewAbilities) const {
    const CannonConfig& config = GetCannonConfig(cannonData, upgrades, crewAbilities);
    // An instant reload is a draw at each shot, not a property of the gun.
    return {.damage = static_cast<float>(config.damageData.BaseDamage()),
            .reloadTimeSec = config.reloadData.TotalTimeWithoutInstantReload(),
            .critChance = config.damageData.CritChance(),
            .critMultiplier = config.damageData.CritMultiplier(),
            .armor = static_cast<float>(config.cannonArmorData.TotalHP())};
}

int PvpBotPowerConfig::CalculatePower(const CannonData& cannonData, const UpgradesLevels& upgrades,
                                      const CrewAbilityValues& crewAbilities) const {
    const Figures figures = GetFigures(cannonData, upgrades, crewAbilities);
    return CalculatePower(figures.damage, figures.reloadTimeSec, figures.critChance, figures.critMultiplier,
                          figures.armor);
}

namespace {

// The chance is in percent and the multiplier is a factor, where 1 means that a critical hit adds
// nothing. The reload time divides, so it must not be 0. For damage 100, reload 2 s, chance 20,
// multiplier 1.5 and armour 1000, f is 1.1, d is 110 / 2 * 53.33333, about 2933.3, and a is 1500,
// which rounds to a power of 4433.
float UnroundedPower(float damage, float reloadTimeSec, float critChance, float critMultiplier, float armor) {
    const float a = armor * PvpBotPowerConfig::POWER_PER_ARMOR;
    const float c = critChance / 100;
    const float m = critMultiplier - 1;
    const float f = c * m + 1;
    const float d = f * damage / reloadTimeSec * PvpBotPowerConfig::POWER_PER_DPS;
    return a + d;
}

}  // namespace

int PvpBotPowerConfig::CalculatePower(float damage, float reloadTimeSec, float critChance, float critMultiplier,
                                      float armor) {
    // The sum is finished in float before it is widened, so the cast affects the rounding only.
    // Computing in double could move a result that lies close to a half.
    return RoundToInt(static_cast<double>(UnroundedPower(damage, reloadTimeSec, critChance, critMultiplier, armor)));
}

void PvpBotPowerConfig::PrintPower(const CannonData& cannonData, const UpgradesLevels& upgrades,
                                   const CrewAbilityValues& crewAbilities) const {
    const Figures figures = GetFigures(cannonData, upgrades, crewAbilities);
    PrintPower(figures.damage, figures.reloadTimeSec, figures.critChance, figures.critMultiplier, figures.armor);
}

void PvpBotPowerConfig::PrintPower(float damage, float reloadTimeSec, float critChance, float critMultiplier,
                                   float armor) {
    // The chance is logged as the fraction used in the formula, 0.2 for 20 percent, so the line
    // can be recalculated as it stands.
    Log::Info(
        "{0} == (damage_{1} * (1 + critChance_{2} * (critMultiplier_{3} - 1)) / reloadTimeSec_{4}) * powerPerDps_{5} + "
        "armor_{6} * powerPerArmor_{7}",
        CalculatePower(damage, reloadTimeSec, critChance, critMultiplier, armor), damage, critChance / 100,
        critMultiplier, reloadTimeSec, POWER_PER_DPS, armor, POWER_PER_ARMOR);
}

std::vector<BotsRowData> PvpBotPowerConfig::GetSuitableBots(int playerPower, bool usePremiumRange) const {
    // The calls of front and back below need at least one row.
    if (_data.empty()) throw std::logic_error("PvpBotPowerConfig: the bots table has no rows");
    const float lowFactor = usePremiumRange ? _suitableBotsPowerMultiplierMin_premium : _suitableBotsPowerMultiplierMin;
    const float highFactor =
        usePremiumRange ? _suitableBotsPowerMultiplierMax_premium : _suitableBotsPowerMultiplierMax;
    // With the default factors a player power of 1000 gives 900 to 1100, or 750 to 950 in the
    // premium range, which lies wholly below the player.
    const float low = lowFactor * static_cast<float>(playerPower);
    const float high = highFactor * static_cast<float>(playerPower);
    // The low end alone decides here: with a weakest row of 950 and a low end of 900, only that
    // row is returned, even if others lie in the range. When the range sticks out at both ends,
    // this test comes first and the weakest row wins.
    if (low < static_cast<float>(_data.front().Power)) return {_data.front()};
    if (high > static_cast<float>(_data.back().Power)) return {_data.back()};

    std::vector<BotsRowData> suitable = RowsWhere(_data, [&](const BotsRowData& row) {
        return low <= static_cast<float>(row.Power) && static_cast<float>(row.Power) <= high;
    });
    if (!suitable.empty()) return suitable;

    // A gap in the sheet wider than the range: the match still needs opponents, so the nearest row stands in.
    const auto distance = [&](const BotsRowData& row) {
        // No row lies inside the range at this point, so a power not below the low end is above
        // the high end. For a range of 900 to 1100, rows of 800 and 1300 are 100 and 200 away, and
        // 800 is chosen.
        const float power = static_cast<float>(row.Power);
        return power < low ? low - power : power - high;
    };
    // On equal distances min_element keeps the first, which is the weaker row.
    return {*std::ranges::min_element(_data, {}, distance)};
}

}  // namespace GameCore

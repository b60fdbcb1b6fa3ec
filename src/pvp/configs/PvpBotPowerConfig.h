#pragma once

#include <vector>

#include "game/configs/SheetDataAsset.h"
#include "meta/crew/CrewTypes.h"
#include "meta/upgrades/ParameterType.h"

namespace GameCore {

class CannonConfig;
class CannonData;

/// A bot's gun, its upgrade levels and the power that they rate at.
struct BotsRowData {
    static void Describe(Engine::Fields<BotsRowData>& fields);

    int CannonId = 0;
    int DamageUpgrade = 1;
    int ArmorUpgrade = 1;
    int ReloadUpgrade = 1;
    int CritChanceUpgrade = 1;
    int CritDamageUpgrade = 1;
    int AmmunitionUpgrade = 1;
    int Power = 0;
};

/// Rates a gun with one number, the power, and picks the bots whose power lies near it.
///
/// The rows come from tables/PvpBotPowerConfig.csv and rise in power; the asset adds the range factors and one base
/// gun config per cannon id, element n - 1 for id n, on which the rating works in place.
class PvpBotPowerConfig : public SheetDataAsset<PvpBotPowerConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/PvpBotPowerConfig"};
    static constexpr float POWER_PER_DPS = 53.33333f;
    static constexpr float POWER_PER_ARMOR = 1.5f;

    static void Describe(Engine::Fields<PvpBotPowerConfig>& fields);

    void OnLoaded() override;

    /// Throws for an id without a base config.
    CannonConfig& GetCannonConfigBase(int cannonId) const;
    /// The base config of the gun with the catalogue row, the levels and the crew laid on it.
    CannonConfig& GetCannonConfig(const CannonData& cannonData, const UpgradesLevels& upgrades,
                                  const CrewAbilityValues& crewAbilities) const;

    int CalculatePower(const CannonData& cannonData, const UpgradesLevels& upgrades,
                       const CrewAbilityValues& crewAbilities) const;
    /// In single precision, in a fixed order; halves go to the even neighbour.
    static int CalculatePower(float damage, float reloadTimeSec, float critChance, float critMultiplier, float armor);

    /// Logs the formula with its figures.
    void PrintPower(const CannonData& cannonData, const UpgradesLevels& upgrades,
                    const CrewAbilityValues& crewAbilities) const;
    static void PrintPower(float damage, float reloadTimeSec, float critChance, float critMultiplier, float armor);

    /// The rows within the range around the player's power; never empty while the sheet has rows: below the weakest
    /// row that row, above the strongest that row, and in a gap between rows the row nearest to the range.
    std::vector<BotsRowData> GetSuitableBots(int playerPower, bool usePremiumRange) const;

    const std::vector<BotsRowData>& Rows() const { return _data; }
    void SetCollection(std::vector<BotsRowData> rows) { _data = std::move(rows); }

private:
    struct Figures {
        float damage;
        float reloadTimeSec;
        float critChance;
        float critMultiplier;
        float armor;
    };

    void SetSheet(const Sheet& sheet) override;
    Figures GetFigures(const CannonData& cannonData, const UpgradesLevels& upgrades,
                       const CrewAbilityValues& crewAbilities) const;

    float _suitableBotsPowerMultiplierMin = 0.9f;
    float _suitableBotsPowerMultiplierMax = 1.1f;
    float _suitableBotsPowerMultiplierMin_premium = 0.75f;
    float _suitableBotsPowerMultiplierMax_premium = 0.95f;
    std::vector<BotsRowData> _data;
    std::vector<Engine::Ref<CannonConfig>> _cannonConfigBases;
};

}  // namespace GameCore

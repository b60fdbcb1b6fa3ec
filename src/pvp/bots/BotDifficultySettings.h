#pragma once

#include "engine/core/JSONObject.h"

namespace Engine {
template <class T>
class Fields;
}

namespace GameCore {

/// The weight that a bot's target choice gives each kind of option. Four are carried for options that no rule offers.
struct BotTargetSelectionSettings {
    static void Describe(Engine::Fields<BotTargetSelectionSettings>& fields);

    int EnemyCannonWeight = 1;            ///< a random enemy gun in sight
    int EnemyBotCannonWeight = 1;         ///< a random enemy gun in sight other than the player's
    int PlayerCannonWeight = 1;           ///< the player's gun in sight
    int ClosestEnemyWeight = 15;          ///< the closest enemy
    int BuildingWeight = 13;              ///< offered by no rule
    int AttackAllyWeight = 11;            ///< the closest enemy that aims at someone else
    int LowHpEnemyWeight = 9;             ///< the enemy with the fewest hit points
    int DangerousEnemyWeight = 5;         ///< the armed enemy with the weakest gun
    int RandomEnemyWeight = 5;            ///< a random enemy
    int DangerousEmplacementWeight = 3;   ///< the first firing emplacement of the player's base
    int HQAttackerWeight = 999;           ///< offered by no rule
    int AggressiveEnemyCannonWeight = 2;  ///< offered by no rule
    int EnemyCapturingPoint = 12;         ///< offered by no rule
};

/// How well a bot plays: the share of its shots that miss and how it weighs its targets.
///
/// Only the miss chance travels in JSON, as {"missChance": 0.25}; a bot read from JSON chooses with the default
/// weights.
class BotDifficultySettings {
public:
    static void Describe(Engine::Fields<BotDifficultySettings>& fields);

    BotDifficultySettings() = default;
    BotDifficultySettings(int botLevel, float missChance, BotTargetSelectionSettings targetSelectionSettings)
        : BotLevel(botLevel), MissChance(missChance), TargetSelectionSettings(targetSelectionSettings) {}
    /// Level 1, and what the JSON holds.
    explicit BotDifficultySettings(const Engine::JSONObject& json) { FromJson(json); }
    virtual ~BotDifficultySettings() = default;

    virtual Engine::JSONObject ToJson() const;
    /// Reads the miss chance when the key is present; leaves the rest as it is.
    virtual void FromJson(const Engine::JSONObject& json);

    int BotLevel = 1;
    float MissChance = 0;  ///< 0 to 1
    BotTargetSelectionSettings TargetSelectionSettings;
};

}  // namespace GameCore

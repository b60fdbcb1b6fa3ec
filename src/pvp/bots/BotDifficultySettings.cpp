/*
 * Names the fields through which content fills in a bot's level, miss chance and target weights,
 * and carries the miss chance to and from JSON. The two routes spell the key differently: content
 * uses MissChance, JSON uses missChance.
 */
#include "pvp/bots/BotDifficultySettings.h"

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

void BotTargetSelectionSettings::Describe(Fields<BotTargetSelectionSettings>& fields) {
    using S = BotTargetSelectionSettings;
    fields.Add("EnemyCannonWeight", &S::EnemyCannonWeight)
        .Add("EnemyBotCannonWeight", &S::EnemyBotCannonWeight)
        .Add("PlayerCannonWeight", &S::PlayerCannonWeight)
        .Add("ClosestEnemyWeight", &S::ClosestEnemyWeight)
        .Add("BuildingWeight", &S::BuildingWeight)
        .Add("AttackAllyWeight", &S::AttackAllyWeight)
        .Add("LowHpEnemyWeight", &S::LowHpEnemyWeight)
        .Add("DangerousEnemyWeight", &S::DangerousEnemyWeight)
        .Add("RandomEnemyWeight", &S::RandomEnemyWeight)
        .Add("DangerousEmplacementWeight", &S::DangerousEmplacementWeight)
        .Add("HQAttackerWeight", &S::HQAttackerWeight)
        .Add("AggressiveEnemyCannonWeight", &S::AggressiveEnemyCannonWeight)
        .Add("EnemyCapturingPoint", &S::EnemyCapturingPoint);
}

void BotDifficultySettings::Describe(Fields<BotDifficultySettings>& fields) {
    fields.Add("BotLevel", &BotDifficultySettings::BotLevel)
        .Add("MissChance", &BotDifficultySettings::MissChance)
        .Add("TargetSelectionSettings", &BotDifficultySettings::TargetSelectionSettings);
}

// The key must stay the one that FromJson reads. A bot of level 5 that misses 0.25 of its shots,
// written here and read into a fresh object, comes back with 0.25 but at level 1.
JSONObject BotDifficultySettings::ToJson() const { return JSONObject{{"missChance", MissChance}}; }

void BotDifficultySettings::FromJson(const JSONObject& json) { json.Read("missChance", MissChance); }

}  // namespace GameCore

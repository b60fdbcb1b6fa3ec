/*
 * Moves the settings of one match between content fields, JSON and values given in code. Reading
 * runs from the match down to its sides, then to each side's gun and creep lines, every level
 * building the next from its own sub-object. The gun is the part with several sources for one
 * value: a row set in code beats the authored id, and levels in the cache beat the authored list.
 * Reading a gun also asks the cannon catalogue and the current player, so parsing a match depends
 * on both.
 */
#include "pvp/settings/PvpMatchSettings.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "meta/upgrades/UpgradeHelper.h"

namespace GameCore {

using namespace Engine;
using namespace Template::Tools::Json::SerializableExtensions;
namespace SerializableExtensions = Template::Tools::Json::SerializableExtensions;

using PlayerSettings = PvpMatchSettings::PlayerSettings;
using CannonSettings = PlayerSettings::CannonSettings;
using LineCreepSettings = PlayerSettings::LineCreepSettings;

REGISTER_QUALIFIED_TYPE(PvpMatchSettings::PlayerSettings_Player, PvpMatchSettings::PlayerSettings);
REGISTER_QUALIFIED_TYPE(PvpMatchSettings::PlayerSettings_Bot, PvpMatchSettings::PlayerSettings);

namespace {

// Turns an absent key into an exception that names the owner and the key, for example: Match
// settings without "player1". Callers can then use the result without a check of their own.
JSONObject RequiredObject(const JSONObject& json, std::string_view key, std::string_view what) {
    auto object = json.GetObject(key);
    if (!object) throw std::invalid_argument(fmt::format("{} without \"{}\"", what, key));
    return *object;
}

}  // namespace

// Content

void PvpMatchSettings::MissionDetails::Describe(Fields<MissionDetails>& fields) {
    fields.Add("titleLocalizationKey", &MissionDetails::_titleLocalizationKey)
        .Add("descriptionLocalizationKey", &MissionDetails::_descriptionLocalizationKey)
        .Add("taskLocalizationKey", &MissionDetails::_taskLocalizationKey)
        .Add("taskIcon", &MissionDetails::_taskIcon);
}

void CannonSettings::UpgradeData::Describe(Fields<UpgradeData>& fields) {
    fields.Add("UpgradeType", &UpgradeData::UpgradeType).Add("Level", &UpgradeData::Level);
}

// Content and JSON spell the same values differently: "ScoreForDestruction" here is "score" in
// ToJson, so a rename in one form does not carry over to the other. The row, the level cache and
// the crew abilities are not listed; settings from content reach their row through the id and
// their levels through the list.
void CannonSettings::Describe(Fields<CannonSettings>& fields) {
    fields.Add("cannonId", &CannonSettings::_cannonId)
        .Add("upgrades", &CannonSettings::_upgrades)
        .Add("ScoreForDestruction", &CannonSettings::ScoreForDestruction)
        .Add("ScoreForHit", &CannonSettings::ScoreForHit)
        .Add("RespawnTimeSec", &CannonSettings::RespawnTimeSec)
        .Add("SwitchPositionCooldownSec", &CannonSettings::SwitchPositionCooldownSec);
}

void LineCreepSettings::CreepSettings::Describe(Fields<CreepSettings>& fields) {
    fields.Add("UnitData", &CreepSettings::UnitData).Add("ScoreForDestruction", &CreepSettings::ScoreForDestruction);
}

void LineCreepSettings::Describe(Fields<LineCreepSettings>& fields) {
    fields.Add("Creeps", &LineCreepSettings::Creeps).Add("SpawnPeriodSec", &LineCreepSettings::SpawnPeriodSec);
}

void PlayerSettings::Describe(Fields<PlayerSettings>& fields) {
    fields.Add("PlayerName", &PlayerSettings::PlayerName)
        .Add("Vuroza", &PlayerSettings::Vuroza)
        .Add("LinesSettings", &PlayerSettings::LinesSettings);
}

// Only the field this type adds is listed. Name, gun and lines are described by PlayerSettings,
// which the registration above names as its base.
void PvpMatchSettings::PlayerSettings_Player::Describe(Fields<PlayerSettings_Player>& fields) {
    fields.Add("GoldForRespawn", &PlayerSettings_Player::GoldForRespawn);
}

void PvpMatchSettings::PlayerSettings_Bot::Describe(Fields<PlayerSettings_Bot>& fields) {
    fields.Add("BotDifficultySettings", &PlayerSettings_Bot::BotDifficultySettings);
}

void PvpMatchSettings::Describe(Fields<PvpMatchSettings>& fields) {
    fields.Add("Player1Settings", &PvpMatchSettings::Player1Settings)
        .Add("BotsSettings", &PvpMatchSettings::BotsSettings)
        .Add("WinSettings", &PvpMatchSettings::WinSettings)
        .Add("HidePlayersHp", &PvpMatchSettings::HidePlayersHp)
        .Add("MissionInfo", &PvpMatchSettings::MissionInfo);
}

// The gun

CannonSettings::CannonSettings(GameCore::CannonData cannonData, UpgradesLevels upgrades,
                               CrewAbilityValues crewAbilities, int scoreForDestruction, int scoreForHit,
                               float respawnTimeSec, float switchPositionCooldownSec)
    : CannonData(std::move(cannonData)),
      ScoreForDestruction(scoreForDestruction),
      ScoreForHit(scoreForHit),
      RespawnTimeSec(respawnTimeSec),
      SwitchPositionCooldownSec(switchPositionCooldownSec),
      _cannonId(CannonData->ID()),
      _upgradesDictionaryCache(std::move(upgrades)),
      _crewAbilities(std::move(crewAbilities)) {}

// The const cast picks the overload below, which reads the authored list; a plain call would
// choose this method again and recurse without end. The reference points into the cache, so a
// later SetUpgrades changes the levels seen through it.
UpgradesLevels& CannonSettings::Upgrades() {
    // Built once, so that the levels written into it by whoever completes the settings stay.
    if (!_upgradesDictionaryCache) _upgradesDictionaryCache = static_cast<const CannonSettings&>(*this).Upgrades();
    return *_upgradesDictionaryCache;
}

// Stores nothing: while the cache is empty, each call builds the levels again, and without an
// authored list they come out empty.
UpgradesLevels CannonSettings::Upgrades() const {
    if (_upgradesDictionaryCache) return *_upgradesDictionaryCache;
    UpgradesLevels levels;
    // A type listed twice keeps its last level: level 2 followed by level 5 for the same type
    // gives 5.
    if (_upgrades)
        for (const auto& upgrade : *_upgrades) levels.insert_or_assign(upgrade.UpgradeType, upgrade.Level);
    return levels;
}

// While no row is set, each call looks the id up again and leaves CannonData empty.
GameCore::CannonData CannonSettings::GetCannonData() const {
    return CannonData ? *CannonData : CannonsConfig::Instance()->GetData(CannonType::Artillery, _cannonId);
}

// The first call creates an empty set, so that values written through the reference last. The
// const form hands out a default copy instead and stores nothing.
CrewAbilityValues& CannonSettings::CrewAbilities() {
    if (!_crewAbilities) _crewAbilities.emplace();
    return *_crewAbilities;
}

JSONObject CannonSettings::UpgradeData::ToJson() const {
    // The type travels as its enum number, so renumbering UpgradeType would change the meaning of
    // JSON already written.
    return JSONObject{{"upgradeType", static_cast<int>(UpgradeType)}, {"level", Level}};
}

void CannonSettings::UpgradeData::FromJson(const JSONObject& json) {
    UpgradeType = static_cast<GameCore::UpgradeType>(json.GetInt("upgradeType"));
    Level = json.GetInt("level");
}

JSONObject CannonSettings::ToJson() const {
    JSONArray upgrades;
    // An authored list is written as it stands, with its order and any repeated types. The other
    // branch serves guns made in code, whose levels live only in the cache.
    if (_upgrades) {
        upgrades = SerializableExtensions::ToJson(*_upgrades);
    } else {
        for (const auto& [type, level] : Upgrades()) upgrades.emplace_back(UpgradeData(type, level).ToJson());
    }
    // The id comes from the resolved row and not from _cannonId, because CannonData is public and
    // may have been replaced since construction.
    return JSONObject{{"cannonId", GetCannonData().ID()}, {"upgrades", std::move(upgrades)},
                      {"score", ScoreForDestruction},     {"hitScore", ScoreForHit},
                      {"respawnTimeSec", RespawnTimeSec}, {"switchPositionCooldownSec", SwitchPositionCooldownSec}};
}

void CannonSettings::FromJson(const JSONObject& json) {
    _cannonId = json.GetInt("cannonId");
    // With the row stored here, GetCannonData no longer needs the catalogue for this gun.
    CannonData = CannonsConfig::Instance()->GetData(CannonType::Artillery, _cannonId);
    // Kept for ToJson, which writes this list back; Upgrades() answers from the cache filled next.
    _upgrades = GetIEnumerableT<UpgradeData>(json, "upgrades");
    _upgradesDictionaryCache = UpgradeHelper::GetActualPlayerUpgrades(
        CannonType::Artillery, Player::Instance()->GetCurrentCannonID(CannonType::Artillery));
    ScoreForDestruction = json.GetInt("score");
    ScoreForHit = json.GetInt("hitScore");
    RespawnTimeSec = json.GetFloat("respawnTimeSec");
    // An object without this key gets 3 s, the same value as the member's default.
    SwitchPositionCooldownSec =
        json.ContainsKey("switchPositionCooldownSec") ? json.GetFloat("switchPositionCooldownSec") : 3.0f;
}

// The lines

JSONObject LineCreepSettings::CreepSettings::ToJson() const {
    return JSONObject{{"unitType", static_cast<int>(UnitData.unitName)},
                      {"hp", UnitData.hp},
                      {"damage", UnitData.damage},
                      {"score", ScoreForDestruction}};
}

void LineCreepSettings::CreepSettings::FromJson(const JSONObject& json) {
    // Starting from a fresh UnitData returns everything but type, hp and damage to its default,
    // even if this object held other values before.
    UnitData = GameCore::UnitData();
    UnitData.unitName = static_cast<UnitName>(json.GetInt("unitType"));
    UnitData.hp = static_cast<float>(json.GetInt("hp"));
    UnitData.damage = static_cast<float>(json.GetInt("damage"));
    ScoreForDestruction = json.GetInt("score");
}

JSONObject LineCreepSettings::ToJson() const {
    return JSONObject{{"creeps", SerializableExtensions::ToJson(Creeps)}, {"spawnPeriodSec", SpawnPeriodSec}};
}

void LineCreepSettings::FromJson(const JSONObject& json) {
    Creeps = GetIEnumerableT<CreepSettings>(json, "creeps");
    SpawnPeriodSec = json.GetFloat("spawnPeriodSec");
}

// The sides

JSONObject PlayerSettings::ToJson() const {
    // The gun's member is Vuroza, but its key is "cannon", the one that FromJson demands.
    return JSONObject{{"playerName", PlayerName},
                      {"cannon", Vuroza.ToJson()},
                      {"lines", SerializableExtensions::ToJson(LinesSettings)}};
}

void PlayerSettings::FromJson(const JSONObject& json) {
    // Looked up before any member is assigned, so a missing gun throws while this side is still
    // unchanged.
    const JSONObject cannon = RequiredObject(json, "cannon", "A player");
    // An unnamed side is called "Bot", the player's own side included, as both kinds are read
    // here.
    PlayerName = json.ContainsKey("playerName") ? json.GetString("playerName") : std::string("Bot");
    Vuroza = CannonSettings(cannon);
    // Without the key the lines already held stay; a newly built side has none.
    if (json.ContainsKey("lines")) LinesSettings = GetIEnumerableT<LineCreepSettings>(json, "lines");
}

JSONObject PvpMatchSettings::PlayerSettings_Bot::ToJson() const {
    // The shared keys are written by the base and the bot's own key is added to them, so a key new
    // to all sides belongs in PlayerSettings::ToJson.
    JSONObject json = PlayerSettings::ToJson();
    json.Add("botDifficulty", BotDifficultySettings.ToJson());
    return json;
}

void PvpMatchSettings::PlayerSettings_Bot::FromJson(const JSONObject& json) {
    // Checked ahead of the base part, so a bot without a difficulty throws before its name, gun or
    // lines are replaced.
    const JSONObject difficulty = RequiredObject(json, "botDifficulty", "A bot");
    PlayerSettings::FromJson(json);
    BotDifficultySettings = GameCore::BotDifficultySettings(difficulty);
}

// The match

JSONObject PvpMatchSettings::ToJson() const {
    return JSONObject{{"player1", Player1Settings.ToJson()}, {"bots", SerializableExtensions::ToJson(BotsSettings)}};
}

void PvpMatchSettings::FromJson(const JSONObject& json) {
    // The side is built anew, so GoldForRespawn, which has no JSON key, is back at its default of
    // 10 after a read.
    Player1Settings = PlayerSettings_Player(RequiredObject(json, "player1", "Match settings"));
    // An absent key keeps the bots already held, while an empty list removes them.
    if (json.ContainsKey("bots")) BotsSettings = GetIEnumerableT<PlayerSettings_Bot>(json, "bots");
}

}  // namespace GameCore

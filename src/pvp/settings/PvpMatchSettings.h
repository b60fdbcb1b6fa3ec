#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/units/UnitData.h"
#include "engine/canvas/graphics/Sprite.h"
#include "meta/crew/CrewTypes.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/ParameterType.h"
#include "pvp/bots/BotDifficultySettings.h"
#include "pvp/match/PvpWinController.h"
#include "toolkit/json/Serializable.h"

namespace GameCore {

/// One match before it is turned into init data: the player's gun, the bots, the rules and the intro's texts.
///
/// The JSON form carries the players and their guns; the rules, the health display and the texts stay as they are.
class PvpMatchSettings {
public:
    using JSONObject = Engine::JSONObject;

    /// The texts and icon of the match intro.
    class MissionDetails {
    public:
        static void Describe(Engine::Fields<MissionDetails>& fields);

        MissionDetails() = default;
        MissionDetails(std::string titleKey, std::string descriptionKey, std::string taskKey, Engine::Sprite taskIcon)
            : _titleLocalizationKey(std::move(titleKey)),
              _descriptionLocalizationKey(std::move(descriptionKey)),
              _taskLocalizationKey(std::move(taskKey)),
              _taskIcon(std::move(taskIcon)) {}

        const std::string& TitleLocalizationKey() const { return _titleLocalizationKey; }
        const std::string& DescriptionLocalizationKey() const { return _descriptionLocalizationKey; }
        const std::string& TaskLocalizationKey() const { return _taskLocalizationKey; }
        const Engine::Sprite& TaskIcon() const { return _taskIcon; }

    private:
        std::string _titleLocalizationKey = "PVP/MissionTitle";
        std::string _descriptionLocalizationKey = "PVP/MissionDescription";
        std::string _taskLocalizationKey = "PVP/MissionTask";
        Engine::Sprite _taskIcon;
    };

    /// One side of the match.
    class PlayerSettings : public Template::Tools::Json::ISerializable {
    public:
        /// A side's gun, its stats and its scores.
        class CannonSettings : public Template::Tools::Json::ISerializable {
        public:
            struct UpgradeData : public Template::Tools::Json::ISerializable {
                static void Describe(Engine::Fields<UpgradeData>& fields);

                UpgradeData() = default;
                UpgradeData(GameCore::UpgradeType type, int level) : UpgradeType(type), Level(level) {}
                explicit UpgradeData(const JSONObject& json) { FromJson(json); }

                JSONObject ToJson() const override;
                void FromJson(const JSONObject& json) override;

                GameCore::UpgradeType UpgradeType{};
                int Level = 0;
            };

            static void Describe(Engine::Fields<CannonSettings>& fields);

            CannonSettings() = default;
            CannonSettings(GameCore::CannonData cannonData, UpgradesLevels upgrades, CrewAbilityValues crewAbilities,
                           int scoreForDestruction, int scoreForHit, float respawnTimeSec,
                           float switchPositionCooldownSec);
            explicit CannonSettings(const JSONObject& json) { FromJson(json); }

            /// The levels given in code or set since; else those of the authored list, built once and kept, so
            /// that a change to them lasts.
            UpgradesLevels& Upgrades();
            UpgradesLevels Upgrades() const;
            void SetUpgrades(UpgradesLevels upgrades) { _upgradesDictionaryCache = std::move(upgrades); }
            CrewAbilityValues& CrewAbilities();
            CrewAbilityValues CrewAbilities() const { return _crewAbilities.value_or(CrewAbilityValues()); }
            void SetCrewAbilities(CrewAbilityValues crewAbilities) { _crewAbilities = std::move(crewAbilities); }

            /// The row given, or else the catalogue's row of the authored id.
            GameCore::CannonData GetCannonData() const;

            JSONObject ToJson() const override;
            /// The levels become the player's own levels of the current gun, whatever the list says.
            void FromJson(const JSONObject& json) override;

            std::optional<GameCore::CannonData> CannonData;  ///< the catalogue row; set in code
            int ScoreForDestruction = 0;
            int ScoreForHit = 0;
            float RespawnTimeSec = 0;             ///< s
            float SwitchPositionCooldownSec = 3;  ///< s

        private:
            int _cannonId = 1;  ///< of an artillery gun, for settings written in content
            std::optional<std::vector<UpgradeData>> _upgrades;
            std::optional<UpgradesLevels> _upgradesDictionaryCache;
            std::optional<CrewAbilityValues> _crewAbilities;
        };

        /// One creep line of a side.
        class LineCreepSettings : public Template::Tools::Json::ISerializable {
        public:
            struct CreepSettings : public Template::Tools::Json::ISerializable {
                static void Describe(Engine::Fields<CreepSettings>& fields);

                CreepSettings() = default;
                CreepSettings(GameCore::UnitData unitData, int scoreForDestruction)
                    : UnitData(std::move(unitData)), ScoreForDestruction(scoreForDestruction) {}
                explicit CreepSettings(const JSONObject& json) { FromJson(json); }

                JSONObject ToJson() const override;
                void FromJson(const JSONObject& json) override;

                GameCore::UnitData UnitData;
                int ScoreForDestruction = 0;
            };

            static void Describe(Engine::Fields<LineCreepSettings>& fields);

            LineCreepSettings() = default;
            LineCreepSettings(std::vector<CreepSettings> creeps, float spawnPeriodSec)
                : Creeps(std::move(creeps)), SpawnPeriodSec(spawnPeriodSec) {}
            explicit LineCreepSettings(const JSONObject& json) { FromJson(json); }

            JSONObject ToJson() const override;
            void FromJson(const JSONObject& json) override;

            std::vector<CreepSettings> Creeps;
            float SpawnPeriodSec = 0;  ///< s
        };

        static void Describe(Engine::Fields<PlayerSettings>& fields);

        PlayerSettings() = default;
        PlayerSettings(std::string playerName, CannonSettings cannonSettings, std::vector<LineCreepSettings> lines)
            : PlayerName(std::move(playerName)), Vuroza(std::move(cannonSettings)), LinesSettings(std::move(lines)) {}

        JSONObject ToJson() const override;
        /// Throws for an object without "cannon".
        void FromJson(const JSONObject& json) override;

        std::string PlayerName = "Bot";
        CannonSettings Vuroza;
        std::vector<LineCreepSettings> LinesSettings;
    };

    /// The player's side.
    class PlayerSettings_Player : public PlayerSettings {
    public:
        static void Describe(Engine::Fields<PlayerSettings_Player>& fields);

        PlayerSettings_Player() = default;
        PlayerSettings_Player(std::string playerName, CannonSettings cannonSettings,
                              std::vector<LineCreepSettings> lines, int goldForRespawn)
            : PlayerSettings(std::move(playerName), std::move(cannonSettings), std::move(lines)),
              GoldForRespawn(goldForRespawn) {}
        explicit PlayerSettings_Player(const JSONObject& json) { FromJson(json); }

        int GoldForRespawn = 10;  ///< the price of coming back at once
    };

    /// A bot's side.
    class PlayerSettings_Bot : public PlayerSettings {
    public:
        static void Describe(Engine::Fields<PlayerSettings_Bot>& fields);

        PlayerSettings_Bot() = default;
        PlayerSettings_Bot(std::string playerName, CannonSettings cannonSettings, std::vector<LineCreepSettings> lines,
                           GameCore::BotDifficultySettings difficulty)
            : PlayerSettings(std::move(playerName), std::move(cannonSettings), std::move(lines)),
              BotDifficultySettings(std::move(difficulty)) {}
        /// Takes the gun and the lines of `other`.
        PlayerSettings_Bot(std::string playerName, const PlayerSettings& other,
                           GameCore::BotDifficultySettings difficulty)
            : PlayerSettings_Bot(std::move(playerName), other.Vuroza, other.LinesSettings, std::move(difficulty)) {}
        explicit PlayerSettings_Bot(const JSONObject& json) { FromJson(json); }

        void SetBotName(std::string name) { PlayerName = std::move(name); }

        JSONObject ToJson() const override;
        /// Throws for an object without "botDifficulty".
        void FromJson(const JSONObject& json) override;

        GameCore::BotDifficultySettings BotDifficultySettings;
    };

    static void Describe(Engine::Fields<PvpMatchSettings>& fields);

    PvpMatchSettings() = default;
    PvpMatchSettings(PlayerSettings_Player player1Settings, std::vector<PlayerSettings_Bot> botsSettings,
                     PvpWinController::PvpWinSettings winSettings, bool hidePlayersHp, MissionDetails missionInfo)
        : Player1Settings(std::move(player1Settings)),
          BotsSettings(std::move(botsSettings)),
          WinSettings(winSettings),
          HidePlayersHp(hidePlayersHp),
          MissionInfo(std::move(missionInfo)) {}
    /// Throws for an object without "player1".
    explicit PvpMatchSettings(const JSONObject& json) { FromJson(json); }

    JSONObject ToJson() const;
    void FromJson(const JSONObject& json);

    PlayerSettings_Player Player1Settings;
    std::vector<PlayerSettings_Bot> BotsSettings;
    PvpWinController::PvpWinSettings WinSettings;
    bool HidePlayersHp = false;
    MissionDetails MissionInfo;
};

}  // namespace GameCore

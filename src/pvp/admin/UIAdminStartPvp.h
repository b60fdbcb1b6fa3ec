#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pvp/settings/PvpMatchSettings.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Button;
class Dropdown;
class TextField;
}  // namespace Engine

namespace GameCore {

/// A number typed by a tester, with either mark before the decimals; none for anything else. The error names the field.
std::optional<float> ParseAdminDecimal(const std::string& text, std::string_view field);
std::optional<int> ParseAdminInteger(const std::string& text, std::string_view field);

/// A gun's scores and respawn time in a set-up match; the gun itself is the player's current one.
class UIAdminSetupPvpCannon : public Engine::Component {
public:
    using CannonSettings = PvpMatchSettings::PlayerSettings::CannonSettings;

    static void Describe(Engine::Fields<UIAdminSetupPvpCannon>& fields);

    void Set(const CannonSettings& settings);
    /// None, with an error, while a field holds no number.
    std::optional<CannonSettings> GetSelectedSettings() const;

private:
    Engine::Ref<Engine::TextField> _scoreForCannonDestructionText;
    Engine::Ref<Engine::TextField> _scoreForCannonHitText;
    Engine::Ref<Engine::TextField> _respawnTimeText;
};

/// A bot's share of missed shots.
class UIAdminSetupPvpBotDifficulty : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAdminSetupPvpBotDifficulty>& fields);

    void Set(const BotDifficultySettings& settings);
    /// Level 1 and the default weights; none, with an error, while the field holds no number.
    std::optional<BotDifficultySettings> GetSelectedSettings() const;

private:
    Engine::Ref<Engine::TextField> _botMissChance;
};

/// One creep of a line: its kind, health, damage and score.
class UIAdminSetupPvpCreep : public Engine::Component {
public:
    using CreepSettings = PvpMatchSettings::PlayerSettings::LineCreepSettings::CreepSettings;

    static void Describe(Engine::Fields<UIAdminSetupPvpCreep>& fields);

    void Set(const CreepSettings& settings);
    std::optional<CreepSettings> GetSelectedSettings() const;
    void OnRemovePressed();

    Engine::Event<Engine::Ref<UIAdminSetupPvpCreep>> RemovePressedEvent;

protected:
    void OnCreated() override;

private:
    /// Writes the kind's coefficients from the units table, which are not yet its absolute values.
    void OnUnitChanged(int index);

    Engine::Ref<Engine::Dropdown> _unitTypeDropdown;
    Engine::Ref<Engine::TextField> _hpText;
    Engine::Ref<Engine::TextField> _damageText;
    Engine::Ref<Engine::TextField> _scoreForDestructionText;
};

/// One creep line of a side: its creeps in order and its spawn period.
class UIAdminSetupPvpLine : public Engine::Component {
public:
    using LineCreepSettings = PvpMatchSettings::PlayerSettings::LineCreepSettings;

    static void Describe(Engine::Fields<UIAdminSetupPvpLine>& fields);

    void Set(const LineCreepSettings& settings);
    std::optional<LineCreepSettings> GetSelectedSettings() const;
    void OnAddCreepPressed() { AddCreep(); }

    const std::vector<Engine::Ref<UIAdminSetupPvpCreep>>& Creeps() const { return _creeps; }

private:
    Engine::Ref<UIAdminSetupPvpCreep> AddCreep();
    void OnRemovePressed(const Engine::Ref<UIAdminSetupPvpCreep>& creep);
    void RemoveAll();

    Engine::Ref<UIAdminSetupPvpCreep> _uiSetupCreepTemplate;
    Engine::Ref<Engine::Transform> _creepsRoot;
    std::vector<Engine::Ref<UIAdminSetupPvpCreep>> _creeps;
    Engine::Ref<Engine::TextField> _spawnPeriodText;
};

/// A side's gun and its three creep lines.
class UIAdminSetupPvpPlayer : public Engine::Component {
public:
    static constexpr int LinesCount = 3;

    static void Describe(Engine::Fields<UIAdminSetupPvpPlayer>& fields);

    void Set(const PvpMatchSettings::PlayerSettings& settings);
    /// The gun and the three lines, with the usual price of a respawn.
    std::optional<PvpMatchSettings::PlayerSettings_Player> GetPlayerSettings() const;

private:
    Engine::Ref<UIAdminSetupPvpCannon> _uiSetupCannon;
    Engine::Ref<UIAdminSetupPvpLine> _uiSetupLine1;
    Engine::Ref<UIAdminSetupPvpLine> _uiSetupLine2;
    Engine::Ref<UIAdminSetupPvpLine> _uiSetupLine3;
};

/// The bot's side: a side's panel and the bot's miss chance.
class UIAdminSetupPvpPlayer_Bot : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAdminSetupPvpPlayer_Bot>& fields);

    void Set(const PvpMatchSettings::PlayerSettings_Bot& settings);
    std::optional<PvpMatchSettings::PlayerSettings_Bot> GetPlayerSettings() const;

private:
    Engine::Ref<UIAdminSetupPvpPlayer> _uiPlayerSettings;
    Engine::Ref<UIAdminSetupPvpBotDifficulty> _uiBotDifficulty;
};

/// The testers' duel against one bot, set up by hand, kept in the preferences and played with these settings or the
/// arena's own.
class UIAdminStartPvp : public UIElement {
public:
    static constexpr std::string_view SettingsKey = "pvpSettings";
    static constexpr int WinScore = 200;

    static void Describe(Engine::Fields<UIAdminStartPvp>& fields);

    /// None, with an error, while a field holds no number.
    std::optional<PvpMatchSettings> GetMatchSettings() const;

    void OnPlayPressed();
    void OnPlayWithTestSceneSettingsPressed();
    void OnClosePressed();
    void OnSavePressed();
    /// A saved set-up of other than one bot is refused before anything is filled.
    void OnLoadPressed();

private:
    Engine::Ref<UIAdminSetupPvpPlayer> _playerCannonSetup;
    Engine::Ref<UIAdminSetupPvpPlayer_Bot> _botCannonSetup;
};

}  // namespace GameCore

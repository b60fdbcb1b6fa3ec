/*
 * Turns a form of nested panels into the settings of a duel and back. Reading starts in
 * GetMatchSettings and goes down through both sides to their guns, lines and creeps; a field that
 * does not parse logs an error and yields an empty optional, which each level passes up, so
 * nothing is played or saved from a form with a bad number. Loading goes the other way: the stored
 * JSON becomes a settings object, and nested Set calls write it into the fields. Values without a
 * field, such as the respawn price and the win rule, are filled in from constants while reading,
 * so a load does not bring back other values for them.
 */
#include "pvp/admin/UIAdminStartPvp.h"

#include <algorithm>

#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/TextField.h"
#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/UnitConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/pvp/State_PVP.h"
#include "game/profile/Player.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {
namespace {

using PlayerSettings = PvpMatchSettings::PlayerSettings;
using CannonSettings = PlayerSettings::CannonSettings;
using LineCreepSettings = PlayerSettings::LineCreepSettings;
using CreepSettings = LineCreepSettings::CreepSettings;

// The score a new creep row starts with, until Set or the tester replaces it.
constexpr int DefaultCreepScore = 5;
// The gun panel has no field for this, so the guns of both sides get the same value.
constexpr float SwitchPositionCooldownSec = 3;  ///< s
// Holds for the bot as well, since its side is read through the same UIAdminSetupPvpPlayer panel.
constexpr int GoldForRespawn = 10;
constexpr const char* PlayerName = "Player";
constexpr const char* BotName = "bot";
// Says in Russian that the numbers are taken from UnitCoefs and are not absolute values.
// OnUnitChanged logs it whenever it fills a row.
constexpr const char* UnitCoefsWarning = "Тут берутся данные из UnitCoefs, а не абсолютные значения, надо исправлять";

std::string ShownDecimal(float value) { return Text::Number(value); }

}  // namespace

// A comma counts as a decimal mark, never as a thousands separator: "1,5" is read as 1.5 and
// "1,000" as 1. The replacement is done on a copy, so the error quotes the text as it was typed.
std::optional<float> ParseAdminDecimal(const std::string& text, std::string_view field) {
    std::string normalised = text;
    std::ranges::replace(normalised, ',', '.');
    const auto value = Text::ParseFloat(normalised);
    if (!value) Log::Error("{0}: \"{1}\" is not a number", field, text);
    return value;
}

// The text is parsed as typed, without the comma replacement of ParseAdminDecimal.
std::optional<int> ParseAdminInteger(const std::string& text, std::string_view field) {
    const auto value = Text::ParseInt(text);
    if (!value) Log::Error("{0}: \"{1}\" is not a whole number", field, text);
    return value;
}

REGISTER_TYPE(UIAdminSetupPvpCannon, Component);
REGISTER_TYPE(UIAdminSetupPvpBotDifficulty, Component);
REGISTER_TYPE(UIAdminSetupPvpCreep, Component);
REGISTER_TYPE(UIAdminSetupPvpLine, Component);
REGISTER_TYPE(UIAdminSetupPvpPlayer, Component);
REGISTER_TYPE(UIAdminSetupPvpPlayer_Bot, Component);
REGISTER_TYPE(UIAdminStartPvp, UIElement);

void UIAdminSetupPvpCannon::Describe(Fields<UIAdminSetupPvpCannon>& fields) {
    fields.Required("scoreForCannonDestructionText", &UIAdminSetupPvpCannon::_scoreForCannonDestructionText)
        .Required("scoreForCannonHitText", &UIAdminSetupPvpCannon::_scoreForCannonHitText)
        .Required("respawnTimeText", &UIAdminSetupPvpCannon::_respawnTimeText);
}

// Shows just the three numbers. The gun and upgrades inside the settings are not kept, and
// GetSelectedSettings takes them from the profile again.
void UIAdminSetupPvpCannon::Set(const CannonSettings& settings) {
    _scoreForCannonDestructionText->SetText(Text::Format("{0}", settings.ScoreForDestruction));
    _scoreForCannonHitText->SetText(Text::Format("{0}", settings.ScoreForHit));
    _respawnTimeText->SetText(ShownDecimal(settings.RespawnTimeSec));
}

std::optional<CannonSettings> UIAdminSetupPvpCannon::GetSelectedSettings() const {
    const auto destruction = ParseAdminInteger(_scoreForCannonDestructionText->Text(), "Score for destruction");
    const auto hit = ParseAdminInteger(_scoreForCannonHitText->Text(), "Score for hit");
    const auto respawn = ParseAdminDecimal(_respawnTimeText->Text(), "Respawn time");
    // Checked only after all three fields are parsed, so one press logs an error for each bad
    // field and not just for the first.
    if (!destruction || !hit || !respawn) return std::nullopt;
    // Read at the moment of the call: if the player changes guns after a set-up is loaded, the
    // next play or save uses the new gun. The bot's side goes through this code too, so it gets
    // the player's gun and upgrades.
    const int cannonId = Player::Instance()->GetCurrentCannonID(CannonType::Artillery);
    return CannonSettings(CannonsConfig::Instance()->GetData(CannonType::Artillery, cannonId),
                          UpgradeHelper::GetActualPlayerUpgrades(CannonType::Artillery, cannonId), {}, *destruction,
                          *hit, *respawn, SwitchPositionCooldownSec);
}

void UIAdminSetupPvpBotDifficulty::Describe(Fields<UIAdminSetupPvpBotDifficulty>& fields) {
    fields.Required("botMissChance", &UIAdminSetupPvpBotDifficulty::_botMissChance);
}

void UIAdminSetupPvpBotDifficulty::Set(const BotDifficultySettings& settings) {
    _botMissChance->SetText(ShownDecimal(settings.MissChance));
}

std::optional<BotDifficultySettings> UIAdminSetupPvpBotDifficulty::GetSelectedSettings() const {
    const auto missChance = ParseAdminDecimal(_botMissChance->Text(), "Miss chance");
    if (!missChance) return std::nullopt;
    // Only the miss chance comes from the form. Other difficulty values in a loaded set-up are
    // replaced by these when the form is read.
    return BotDifficultySettings(1, *missChance, BotTargetSelectionSettings());
}

void UIAdminSetupPvpCreep::Describe(Fields<UIAdminSetupPvpCreep>& fields) {
    fields.Required("unitTypeDropdown", &UIAdminSetupPvpCreep::_unitTypeDropdown)
        .Required("hpText", &UIAdminSetupPvpCreep::_hpText)
        .Required("damageText", &UIAdminSetupPvpCreep::_damageText)
        .Required("scoreForDestructionText", &UIAdminSetupPvpCreep::_scoreForDestructionText)
        .Operation("OnRemovePressed", &UIAdminSetupPvpCreep::OnRemovePressed);
}

// Must run before Set, since it empties the drop-down and writes the default score over whatever
// the row holds.
void UIAdminSetupPvpCreep::OnCreated() {
    _unitTypeDropdown->ClearOptions();
    // Options follow the enum's name table, and the other methods cast between option index and
    // UnitName. This holds only while the enum's values run from 0 in the order of that table.
    _unitTypeDropdown->AddOptions(EnumTableOf(UnitName{}).Names());
    _unitTypeDropdown->OnChanged.Subscribe(this, &UIAdminSetupPvpCreep::OnUnitChanged);
    _scoreForDestructionText->SetText(Text::Format("{0}", DefaultCreepScore));
}

void UIAdminSetupPvpCreep::Set(const CreepSettings& settings) {
    // Silent, because a change event would run OnUnitChanged, which writes the unit's coefficients
    // and logs a warning.
    _unitTypeDropdown->SetValueWithoutNotify(static_cast<int>(settings.UnitData.unitName));
    // Health and damage are cut to whole numbers because GetSelectedSettings reads them with
    // ParseAdminInteger. A health of 99.9 is shown, and later read back, as 99.
    _hpText->SetText(Text::Format("{0}", static_cast<int>(settings.UnitData.hp)));
    _damageText->SetText(Text::Format("{0}", static_cast<int>(settings.UnitData.damage)));
    _scoreForDestructionText->SetText(Text::Format("{0}", settings.ScoreForDestruction));
}

std::optional<CreepSettings> UIAdminSetupPvpCreep::GetSelectedSettings() const {
    const auto hp = ParseAdminInteger(_hpText->Text(), "Creep HP");
    const auto damage = ParseAdminInteger(_damageText->Text(), "Creep damage");
    const auto score = ParseAdminInteger(_scoreForDestructionText->Text(), "Creep score");
    if (!hp || !damage || !score) return std::nullopt;
    // Only the kind, health and damage are filled in; the other members of UnitData stay as its
    // default construction leaves them.
    UnitData unit;
    unit.unitName = static_cast<UnitName>(_unitTypeDropdown->Value());
    unit.hp = static_cast<float>(*hp);
    unit.damage = static_cast<float>(*damage);
    return CreepSettings(unit, *score);
}

void UIAdminSetupPvpCreep::OnUnitChanged(int index) {
    const auto& coefficients = UnitsConfig::Instance()->UnitCoefs();
    const auto found = std::ranges::find(coefficients, static_cast<UnitName>(index), &UnitCoefsJsonWrapper::unitName);
    // A unit without coefficients leaves the numbers of the previous choice in the fields.
    if (found == coefficients.end()) return;
    _hpText->SetText(Text::Format("{0}", found->hpCoef));
    _damageText->SetText(Text::Format("{0}", found->damageCoef));
    Log::Warning(UnitCoefsWarning);
}

// The row does not remove itself: it hands itself to the line that created it, which drops it from
// its list and destroys it.
void UIAdminSetupPvpCreep::OnRemovePressed() { RemovePressedEvent.Raise(Ref<UIAdminSetupPvpCreep>(this)); }

void UIAdminSetupPvpLine::Describe(Fields<UIAdminSetupPvpLine>& fields) {
    fields.Required("uiSetupCreepTemplate", &UIAdminSetupPvpLine::_uiSetupCreepTemplate)
        .Required("creepsRoot", &UIAdminSetupPvpLine::_creepsRoot)
        .Required("spawnPeriodText", &UIAdminSetupPvpLine::_spawnPeriodText)
        .Operation("OnAddCreepPressed", &UIAdminSetupPvpLine::OnAddCreepPressed);
}

void UIAdminSetupPvpLine::Set(const LineCreepSettings& settings) {
    // Old rows go first, so the loaded creeps replace them instead of being added after them.
    RemoveAll();
    for (const CreepSettings& creep : settings.Creeps) AddCreep()->Set(creep);
    _spawnPeriodText->SetText(ShownDecimal(settings.SpawnPeriodSec));
}

// Creeps are returned in row order. Reading stops at the first bad row, so errors in later rows or
// in the period show up only once that row is corrected.
std::optional<LineCreepSettings> UIAdminSetupPvpLine::GetSelectedSettings() const {
    std::vector<CreepSettings> creeps;
    for (const Ref<UIAdminSetupPvpCreep>& row : _creeps) {
        const auto creep = row->GetSelectedSettings();
        if (!creep) return std::nullopt;
        creeps.push_back(*creep);
    }
    const auto period = ParseAdminDecimal(_spawnPeriodText->Text(), "Spawn period");
    if (!period) return std::nullopt;
    return LineCreepSettings(std::move(creeps), *period);
}

Ref<UIAdminSetupPvpCreep> UIAdminSetupPvpLine::AddCreep() {
    const Ref<UIAdminSetupPvpCreep> row = Instantiate(_uiSetupCreepTemplate, _creepsRoot);
    // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
    row->GetObject()->SetActive(true);
    _creeps.push_back(row);
    // Without this the row's remove button would have no effect. OnRemovePressed and RemoveAll
    // undo it before they destroy the row.
    row->RemovePressedEvent.Subscribe(this, &UIAdminSetupPvpLine::OnRemovePressed);
    return row;
}

// The argument must not be a reference to an element of _creeps, since erase would change it
// before the lines below use it. The row raises the event with a Ref of its own, which meets this.
void UIAdminSetupPvpLine::OnRemovePressed(const Ref<UIAdminSetupPvpCreep>& creep) {
    std::erase(_creeps, creep);
    creep->RemovePressedEvent.Unsubscribe(this, &UIAdminSetupPvpLine::OnRemovePressed);
    Destroy(creep->GetObject());
}

void UIAdminSetupPvpLine::RemoveAll() {
    for (const Ref<UIAdminSetupPvpCreep>& row : _creeps) {
        Unsubscribe(row, &UIAdminSetupPvpCreep::RemovePressedEvent, this, &UIAdminSetupPvpLine::OnRemovePressed);
        // An entry may be empty, so the object is reached only after this check.
        if (row) {
            // Out of the list's layout at once, as the object itself goes only at the end of the frame.
            row->GetObject()->SetActive(false);
            Destroy(row->GetObject());
        }
    }
    // The list is emptied at once, although the objects last until the end of the frame, so that
    // GetSelectedSettings cannot read rows that are about to go.
    _creeps.clear();
}

void UIAdminSetupPvpPlayer::Describe(Fields<UIAdminSetupPvpPlayer>& fields) {
    fields.Required("uiSetupCannon", &UIAdminSetupPvpPlayer::_uiSetupCannon)
        .Required("uiSetupLine1", &UIAdminSetupPvpPlayer::_uiSetupLine1)
        .Required("uiSetupLine2", &UIAdminSetupPvpPlayer::_uiSetupLine2)
        .Required("uiSetupLine3", &UIAdminSetupPvpPlayer::_uiSetupLine3);
}

void UIAdminSetupPvpPlayer::Set(const PlayerSettings& settings) {
    _uiSetupCannon->Set(settings.Vuroza);
    // A wrong count is logged but does not stop the fill. With two lines the third panel keeps
    // what it showed; with four the last one is left out.
    if (settings.LinesSettings.size() != LinesCount) Log::Error("UIAdminSetupPvpPlayer supports only 3 lines.");
    const Ref<UIAdminSetupPvpLine> lines[] = {_uiSetupLine1, _uiSetupLine2, _uiSetupLine3};
    for (size_t i = 0; i < std::min<size_t>(LinesCount, settings.LinesSettings.size()); ++i) {
        lines[i]->Set(settings.LinesSettings[i]);
    }
}

// On success the result has exactly three lines, in panel order.
std::optional<PvpMatchSettings::PlayerSettings_Player> UIAdminSetupPvpPlayer::GetPlayerSettings() const {
    const auto cannon = _uiSetupCannon->GetSelectedSettings();
    std::vector<LineCreepSettings> lines;
    for (const Ref<UIAdminSetupPvpLine>& panel : {_uiSetupLine1, _uiSetupLine2, _uiSetupLine3}) {
        const auto line = panel->GetSelectedSettings();
        if (!line) return std::nullopt;
        lines.push_back(*line);
    }
    // Checked after the lines, though read before them, so that errors in the gun's fields and in
    // the lines are logged by the same press.
    if (!cannon) return std::nullopt;
    return PvpMatchSettings::PlayerSettings_Player(PlayerName, *cannon, std::move(lines), GoldForRespawn);
}

void UIAdminSetupPvpPlayer_Bot::Describe(Fields<UIAdminSetupPvpPlayer_Bot>& fields) {
    fields.Required("uiPlayerSettings", &UIAdminSetupPvpPlayer_Bot::_uiPlayerSettings)
        .Required("uiBotDifficulty", &UIAdminSetupPvpPlayer_Bot::_uiBotDifficulty);
}

// The shared panel takes the bot's settings as plain PlayerSettings; the miss chance, which that
// panel does not know, goes to its own one.
void UIAdminSetupPvpPlayer_Bot::Set(const PvpMatchSettings::PlayerSettings_Bot& settings) {
    _uiPlayerSettings->Set(settings);
    _uiBotDifficulty->Set(settings.BotDifficultySettings);
}

// The side is first read as a player's, with the player's name and respawn price, and then wrapped
// with the bot's name and difficulty. Both panels are read before the check, so the errors of both
// are logged.
std::optional<PvpMatchSettings::PlayerSettings_Bot> UIAdminSetupPvpPlayer_Bot::GetPlayerSettings() const {
    const auto player = _uiPlayerSettings->GetPlayerSettings();
    const auto difficulty = _uiBotDifficulty->GetSelectedSettings();
    if (!player || !difficulty) return std::nullopt;
    return PvpMatchSettings::PlayerSettings_Bot(BotName, *player, *difficulty);
}

void UIAdminStartPvp::Describe(Fields<UIAdminStartPvp>& fields) {
    fields.Required("playerCannonSetup", &UIAdminStartPvp::_playerCannonSetup)
        .Required("botCannonSetup", &UIAdminStartPvp::_botCannonSetup)
        .Operation("OnPlayPressed", &UIAdminStartPvp::OnPlayPressed)
        .Operation("OnPlayWithTestSceneSettingsPressed", &UIAdminStartPvp::OnPlayWithTestSceneSettingsPressed)
        .Operation("OnClosePressed", &UIAdminStartPvp::OnClosePressed)
        .Operation("OnSavePressed", &UIAdminStartPvp::OnSavePressed)
        .Operation("OnLoadPressed", &UIAdminStartPvp::OnLoadPressed);
}

std::optional<PvpMatchSettings> UIAdminStartPvp::GetMatchSettings() const {
    const auto player = _playerCannonSetup->GetPlayerSettings();
    const auto bot = _botCannonSetup->GetPlayerSettings();
    if (!player || !bot) return std::nullopt;
    // The bot list has exactly one entry, which is also the only count OnLoadPressed accepts.
    // Reaching WinScore is the one win rule switched on; the two rules about saving units or the
    // gun are off.
    return PvpMatchSettings(
        *player, {*bot},
        PvpWinController::PvpWinSettings(/*reachMaxScore=*/true, WinScore,
                                         /*saveCriticalUnits=*/false, /*saveCannon=*/false),
        /*hidePlayersHp=*/false,
        PvpMatchSettings::MissionDetails("PVP/MissionTitle", "PVP/MissionDescription", "PVP/MissionTask", {}));
}

void UIAdminStartPvp::OnPlayPressed() {
    const auto settings = GetMatchSettings();
    if (!settings) return;
    // The state gets its own copy of the settings, so it does not depend on this screen staying
    // open. The flag false makes the match use them.
    GameManager::SetGameState(std::make_shared<State_PVP>(std::make_shared<PvpMatchSettings>(*settings), false));
}

// Differs from OnPlayPressed only in the flag, which selects the arena's own settings. The form
// still has to parse, or the match does not start.
void UIAdminStartPvp::OnPlayWithTestSceneSettingsPressed() {
    const auto settings = GetMatchSettings();
    if (!settings) return;
    GameManager::SetGameState(std::make_shared<State_PVP>(std::make_shared<PvpMatchSettings>(*settings), true));
}

void UIAdminStartPvp::OnClosePressed() { UIManager::MainLayer()->CloseTopState(); }

// A form with a bad field leaves the earlier saved set-up untouched, as the key is written only
// after the whole form has been read.
void UIAdminStartPvp::OnSavePressed() {
    const auto settings = GetMatchSettings();
    if (!settings) return;
    Preferences::SetString(SettingsKey, settings->ToJson().ToString());
    Preferences::Commit();
}

void UIAdminStartPvp::OnLoadPressed() {
    // Having nothing saved is a normal case and is passed over without a message.
    if (!Preferences::HasKey(SettingsKey)) return;
    const auto json = JSONObject::Parse(Preferences::GetString(SettingsKey));
    if (!json) return Preferences::ReportUnreadable(SettingsKey, "duel settings", "nothing to load");
    // The optional lets the settings be built inside the try block and used after it. Text that is
    // valid JSON but does not describe a match makes the constructor throw, and it is then
    // reported just like text that cannot be parsed.
    std::optional<PvpMatchSettings> read;
    try {
        read.emplace(*json);
    } catch (const std::exception& error) {
        return Preferences::ReportUnreadable(SettingsKey, fmt::format("duel settings ({})", error.what()),
                                             "nothing to load");
    }
    const PvpMatchSettings& settings = *read;
    // Must come before both Set calls, so that a refused set-up does not leave the player's side
    // filled and the bot's side old. It also guarantees that front() below has an element.
    if (settings.BotsSettings.size() != 1) {
        return Log::Error("The saved PvP settings hold {0} bots; this screen sets up exactly one",
                          settings.BotsSettings.size());
    }
    _playerCannonSetup->Set(settings.Player1Settings);
    _botCannonSetup->Set(settings.BotsSettings.front());
}

}  // namespace GameCore

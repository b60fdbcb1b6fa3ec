/*
 * Checks how PvP match settings are written to JSON and read back, which parts fall back to
 * defaults and which are required. The first test sends a full set of settings through text, the
 * second reads short hand-written texts, and the last changes upgrade levels in place without any
 * JSON.
 */
#include <gtest/gtest.h>

#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "pvp/settings/PvpMatchSettings.h"
#include "support/World.h"

namespace GameCore {
namespace {

using namespace Engine;
using Settings = PvpMatchSettings;
using CannonSettings = Settings::PlayerSettings::CannonSettings;
using Line = Settings::PlayerSettings::LineCreepSettings;

// A gun worth 50 for its destruction and 10 for a hit, back after 6.5 s and free to move again
// after 2.5 s. The two times differ from the defaults of 0 and 3 for missing keys, so a value lost
// on the way shows up.
CannonSettings Gun(int id, UpgradesLevels levels) {
    return CannonSettings(CannonsConfig::Instance()->GetData(CannonType::Artillery, id), std::move(levels), {}, 50, 10,
                          6.5f, 2.5f);
}

TEST(PvpMatchSettingsJson, ASideReadsBackWhatItWroteButTakesThePlayersOwnLevels) {
    Testing::World world;
    UnitData lorry;
    lorry.unitName = UnitName::Puma;
    // The half is there on purpose: health reads back as 12, so a fraction does not survive the
    // round trip.
    lorry.hp = 12.5f;
    lorry.damage = 3;
    const Settings written(
        Settings::PlayerSettings_Player("Me", Gun(2, {{UpgradeType::Damage, 5}}), {}, 25),
        {Settings::PlayerSettings_Bot("Grim", Gun(3, {{UpgradeType::Armor, 7}}), {Line({{lorry, 20}}, 10), Line({}, 4)},
                                      BotDifficultySettings(3, 0.3f, {}))},
        {true, 300, false, false}, true, {});

    const Settings read(*JSONObject::Parse(written.ToJson().ToString()));
    // Stops the test here if the bot is missing, since the next line indexes the list.
    ASSERT_EQ(read.BotsSettings.size(), 1u);
    const auto& bot = read.BotsSettings[0];
    EXPECT_EQ(bot.PlayerName, "Grim");
    EXPECT_EQ(bot.Vuroza.GetCannonData().ID(), 3);
    EXPECT_EQ(bot.Vuroza.ScoreForDestruction, 50);
    EXPECT_EQ(bot.Vuroza.ScoreForHit, 10);
    EXPECT_EQ(bot.Vuroza.RespawnTimeSec, 6.5f);
    EXPECT_EQ(bot.Vuroza.SwitchPositionCooldownSec, 2.5f);
    EXPECT_EQ(bot.BotDifficultySettings.MissChance, 0.3f);
    // The second line has no creeps and must still come back as a line of its own.
    ASSERT_EQ(bot.LinesSettings.size(), 2u);
    EXPECT_EQ(bot.LinesSettings[0].SpawnPeriodSec, 10);
    ASSERT_EQ(bot.LinesSettings[0].Creeps.size(), 1u);
    EXPECT_EQ(bot.LinesSettings[0].Creeps[0].UnitData.hp, 12);  // read as a whole number
    EXPECT_EQ(bot.LinesSettings[0].Creeps[0].UnitData.unitName, UnitName::Puma);
    EXPECT_EQ(bot.LinesSettings[0].Creeps[0].ScoreForDestruction, 20);

    const int current = Player::Instance()->GetCurrentCannonID(CannonType::Artillery);
    // The bot was written with Armor 7, yet reading gives it the player's levels for the artillery
    // gun now in use, whatever gun the settings name.
    EXPECT_EQ(bot.Vuroza.Upgrades(), UpgradeHelper::GetActualPlayerUpgrades(CannonType::Artillery, current));
    EXPECT_EQ(read.Player1Settings.PlayerName, "Me");
    EXPECT_EQ(read.Player1Settings.Vuroza.GetCannonData().ID(), 2);
    EXPECT_EQ(read.Player1Settings.GoldForRespawn, 10);  // not part of the form
}

TEST(PvpMatchSettingsJson, MissingPartsReadTheirDefaultsOrAreRefused) {
    Testing::World world;
    const Settings read(*JSONObject::Parse(
        R"({"player1": {"cannon": {"cannonId": 1}}, "bots": [{"cannon": {"cannonId": 1}, "botDifficulty": {}}]})"));
    // A missing name reads as "Bot" even for the player's own side.
    EXPECT_EQ(read.Player1Settings.PlayerName, "Bot");
    EXPECT_EQ(read.Player1Settings.Vuroza.SwitchPositionCooldownSec, 3);
    EXPECT_EQ(read.Player1Settings.Vuroza.RespawnTimeSec, 0);
    EXPECT_TRUE(read.BotsSettings[0].LinesSettings.empty());

    // The first text lacks player1, the second its cannon, the third the bot's botDifficulty. An
    // empty botDifficulty is enough, as the text above shows.
    for (const char* text : {R"({"bots": []})", R"({"player1": {"playerName": "A"}})",
                             R"({"player1": {"cannon": {"cannonId": 1}}, "bots": [{"cannon": {"cannonId": 1}}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Settings(*JSONObject::Parse(text)), std::invalid_argument);
    }
}

TEST(PvpMatchSettings, LevelsWrittenIntoAuthoredSettingsStay) {
    Testing::World world;
    CannonSettings authored;  // as a scene holds it: no map of levels
    // Upgrades() has to hand out the stored map itself, made on demand if there is none; a write
    // into a temporary would be lost before the next line reads it.
    authored.Upgrades().insert_or_assign(UpgradeType::Reload, 4);
    EXPECT_EQ(authored.Upgrades().ValueOr(UpgradeType::Reload), 4);
    const CannonSettings copy = authored;
    EXPECT_EQ(copy.Upgrades().ValueOr(UpgradeType::Reload), 4);
}

}  // namespace
}  // namespace GameCore

/*
 * Drives the duel set-up screen as a tester would, by typing into its fields and pressing its
 * buttons, and checks what comes out as match settings, as saved text and as logged messages. The
 * fixture brings the real game to the lobby and opens the screen there, and its helpers find
 * fields by their path in the screen's hierarchy, so renaming an object in the layout breaks them.
 * Save and load share one Preferences key, which the tests also read, delete and overwrite to
 * stage damaged or unsuitable settings.
 */
#include <gtest/gtest.h>

#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/State_Menu.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "pvp/admin/UIAdminSetupCannon.h"
#include "pvp/admin/UIAdminStartPvp.h"
#include "screens/lobby/UILobby.h"
#include "support/World.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// The testers' duel set-up, opened over the lobby.
class PvpAdminSetup : public testing::Test {
protected:
    PvpAdminSetup() {
        // Past the first missions, which a fresh profile plays before the lobby.
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
        Scenes::LoadNow("Starter");
        // The state is asked first, so the lobby view is only touched once the menu is current. A
        // constructor cannot use the ASSERT macros, hence EXPECT: after a failure here the test
        // body still runs.
        EXPECT_TRUE(world.RunUntil(
            [] { return GameManager::CurrentState<State_Menu>() && State_Menu::LobbyView()->IsActive(); }, 20));
        UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIAdminStartPvp>()}));
        world.Run(0.3f);
    }

    static Ref<UIAdminStartPvp> Screen() { return UIManager::MainLayer()->GetElement<UIAdminStartPvp>(); }
    static Ref<TextField> Field(const std::string& path) {
        return Screen()->GetTransform()->Find(path)->Get<TextField>();
    }
    static Ref<TextField> MissChance() { return Field("Bot/MissChance/Input"); }
    static Ref<TextField> PlayerCannon(const char* field) {
        return Field(std::string("Player/Body/Scroll/Content/Cannon/") + field + "/Input");
    }
    static Ref<UIAdminSetupPvpLine> PlayerLine(int number) {
        return Screen()
            ->GetTransform()
            ->Find("Player/Body/Scroll/Content/Line" + std::to_string(number))
            ->Get<UIAdminSetupPvpLine>();
    }

    /// Fills every number of both sides, with one creep on the player's first line.
    void FillAll() {
        // Both sides have the same layout under their own root, so one set of relative paths
        // serves for both. The miss chance exists for the bot only and is filled after the loop.
        for (const char* side : {"Player", "Bot"}) {
            const std::string content = std::string(side) + "/Body/Scroll/Content/";
            Field(content + "Cannon/Destruction/Input")->SetText("50");
            Field(content + "Cannon/Hit/Input")->SetText("10");
            Field(content + "Cannon/Respawn/Input")->SetText("8");
            for (int line = 1; line <= 3; ++line) {
                Field(content + "Line" + std::to_string(line) + "/Head/Period/Input")->SetText("30");
            }
        }
        MissChance()->SetText("0.3");
        PlayerLine(1)->OnAddCreepPressed();
        // The new creep row is given two frames before its fields are looked up and filled.
        world.RunFrames(2);
        const auto creep = PlayerLine(1)->Creeps().front()->GetTransform();
        creep->Find("Hp")->Get<TextField>()->SetText("120");
        creep->Find("Damage")->Get<TextField>()->SetText("15");
    }

    Testing::World world;
};

// An empty missChance in a case means that the text must be refused, in which case the screen
// returns no settings at all.
TEST_F(PvpAdminSetup, TheMissChanceTakesEitherDecimalMarkAndABadFieldStartsNothing) {
    FillAll();
    struct Case {
        const char* typed;
        std::optional<float> missChance;
    };
    // Both marks must be read in both languages: "0,25" is a quarter in English too, and "0.25" in
    // Russian. Blanks around the number are ignored, while a second mark spoils it.
    for (const char* language : {"English", "Russian"}) {
        Loc::SetLanguage(language);
        for (const auto [typed, missChance] :
             {Case{"0.25", 0.25f}, {"0,25", 0.25f}, {" 1 ", 1.0f}, {"a quarter", {}}, {"", {}}, {"0.2.5", {}}}) {
            SCOPED_TRACE(fmt::format("{} in {}", typed, language));
            world.AllowError("Miss chance");
            MissChance()->SetText(typed);
            const auto settings = Screen()->GetMatchSettings();
            // Stops the test on a mismatch, so that below both optionals are known to be filled or
            // empty together.
            ASSERT_EQ(settings.has_value(), missChance.has_value());
            if (settings) EXPECT_FLOAT_EQ(settings->BotsSettings.at(0).BotDifficultySettings.MissChance, *missChance);
        }
    }
    // Nothing is saved or started while a field holds no number.
    Preferences::DeleteKey(UIAdminStartPvp::SettingsKey);
    // The key was deleted just before, so finding it later could only mean that this press saved
    // something.
    MissChance()->SetText("many");
    Screen()->OnSavePressed();
    Screen()->OnPlayPressed();
    // Gives a match started by mistake the time to leave the menu state.
    world.Run(0.5f);
    EXPECT_FALSE(Preferences::HasKey(UIAdminStartPvp::SettingsKey));
    EXPECT_TRUE(GameManager::CurrentState<State_Menu>());
}

TEST_F(PvpAdminSetup, ALoadRestoresEveryFieldAndRefusesOtherThanOneBotBeforeChangingAny) {
    FillAll();
    Screen()->OnSavePressed();
    const std::string saved = Preferences::GetString(UIAdminStartPvp::SettingsKey);

    // Every kind of change is made before the load: gun numbers, the miss chance and an extra
    // creep row, which the load has to remove and not merely overwrite.
    PlayerCannon("Hit")->SetText("77");
    PlayerCannon("Destruction")->SetText("1");
    MissChance()->SetText("0.9");
    PlayerLine(1)->OnAddCreepPressed();
    world.RunFrames(2);
    Screen()->OnLoadPressed();
    world.RunFrames(2);
    EXPECT_EQ(PlayerCannon("Hit")->Text(), "10");
    EXPECT_EQ(PlayerCannon("Destruction")->Text(), "50");
    // Compared with the formatted number and not with the typed "0.3", because the load writes the
    // text anew.
    EXPECT_EQ(MissChance()->Text(), Text::Number(0.3f));
    ASSERT_EQ(PlayerLine(1)->Creeps().size(), 1u);
    EXPECT_EQ(PlayerLine(1)->Creeps().front()->GetTransform()->Find("Hp")->Get<TextField>()->Text(), "120");
    // Saving what was just loaded must give the same text to the letter, which also covers the
    // fields not checked one by one.
    Screen()->OnSavePressed();
    EXPECT_EQ(Preferences::GetString(UIAdminStartPvp::SettingsKey), saved);

    // Two bots: refused, and the fields stay as they are.
    auto json = *JSONObject::Parse(saved);
    JSONArray bots = json.GetArray("bots");
    // The second bot is a copy of the first, so each entry is valid by itself and only their
    // number can be the reason to refuse.
    bots.push_back(bots.at(0));
    json.Add("bots", bots);
    Preferences::SetString(UIAdminStartPvp::SettingsKey, json.ToString());
    PlayerCannon("Hit")->SetText("77");
    world.AllowError("bots");
    Screen()->OnLoadPressed();
    EXPECT_EQ(world.Logged("this screen sets up exactly one"), 1);
    // Still 77 and not the saved 10, so the number of bots is checked before the first field is
    // written.
    EXPECT_EQ(PlayerCannon("Hit")->Text(), "77");
}

TEST_F(PvpAdminSetup, DamagedSavedSettingsLoadNothingAndAreToldOnce) {
    FillAll();
    Screen()->OnSavePressed();
    const std::string saved = Preferences::GetString(UIAdminStartPvp::SettingsKey);
    auto unknownGun = *JSONObject::Parse(saved);
    auto player = *unknownGun.GetObject("player1");
    auto cannon = *player.GetObject("cannon");
    // The nested objects are taken out as copies, so the change is put back from the inside out:
    // cannon into player, then player into the root.
    cannon.Add("cannonId", 999);
    player.Add("cannon", cannon);
    unknownGun.Add("player1", player);

    PlayerCannon("Hit")->SetText("77");
    // Four kinds of damage: text that is no JSON, a side without its contents, a number where an
    // object belongs, and settings that are whole but for the gun id.
    for (const std::string& damaged :
         {std::string("?"), std::string(R"({"player1":{}})"), std::string(R"({"player1":7})"), unknownGun.ToString()}) {
        SCOPED_TRACE(damaged);
        Preferences::SetString(UIAdminStartPvp::SettingsKey, damaged);
        EXPECT_NO_THROW(Screen()->OnLoadPressed());
        EXPECT_EQ(PlayerCannon("Hit")->Text(), "77");
    }
    EXPECT_EQ(world.Logged(R"(The saved "pvpSettings" holds "?", not duel settings; it reads as nothing to load)"), 1);
    // The shorter text matches the message whatever value it quotes, so a count of one shows that
    // the three later loads added no message of this kind.
    EXPECT_EQ(world.Logged(R"(The saved "pvpSettings")"), 1);
}

TEST_F(PvpAdminSetup, TheGunPanelListsTheCatalogueByIdAndAChosenGunsPartsWithTheirLevels) {
    const auto panel =
        world.Place("{use: screens/pvp/admin-cannon}", Screen()->GetTransform())->Get<Vuroza::UI::UIAdminSetupCannon>();
    world.RunFrames(2);
    const auto cannons = panel->GetTransform()->Find("Cannon")->Get<Dropdown>();
    // The list is ordered by id from 1, so index 2 is gun 3, both in the caption and in the
    // selection made below.
    const CannonData third = CannonsConfig::Instance()->GetData(CannonType::Artillery, 3);
    ASSERT_GT(cannons->Options().size(), 2u);
    EXPECT_EQ(cannons->Options()[2], "ID:3 " + Loc::Localized(third.LocalizationKeyName()));

    cannons->SetValue(2);
    world.RunFrames(1);
    EXPECT_EQ(panel->GetSelectedCannonData().ID(), 3);
    const UpgradesLevels levels = panel->GetSelectedCannonUpgrades();
    // The checks below read the first entry, which an empty map does not have.
    ASSERT_FALSE(levels.empty());
    for (const auto& [type, level] : levels) {
        SCOPED_TRACE(EnumName(type));
        EXPECT_EQ(level, 1);  // a gun not yet upgraded
        EXPECT_GE(UpgradeHelper::MaxUpgradeLevel(CannonType::Artillery, 3, type), 1);
    }
    // The rows of parts follow the order of the map, so its first key names the first row.
    EXPECT_EQ(panel->GetTransform()->Find("Parts/Part1/Name")->Get<Label>()->Text(), EnumName(levels.begin()->first));

    UpgradesLevels chosen = levels;
    chosen[levels.begin()->first] = 2;
    // Set and the two getters must mirror each other: a level raised to 2 has to come back along
    // with the untouched ones.
    panel->Set(third, chosen);
    EXPECT_EQ(panel->GetSelectedCannonUpgrades(), chosen);
}

}  // namespace

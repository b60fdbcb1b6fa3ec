/*
 * Opens the testers' menu over the real lobby and works its dropdowns as a tester would. One test
 * compares the lists of gun parts with the upgrade rules and the saved levels; the other picks a
 * mission mode and starts a mission from it. The fixture brings the game up to the lobby first,
 * since the menu is added on top of it. Controls are found by their path in the menu's tree.
 */
#include <gtest/gtest.h>

#include "admin/menu/UIMainMenuAdmin.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/text/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/MissionsCollection.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "screens/lobby/UILobby.h"
#include "support/World.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// The testers' menu, opened over the lobby as its button does.
class MainMenuAdmin : public testing::Test {
protected:
    MainMenuAdmin() {
        // The campaign progress is set before the scene loads, so the lobby comes up with it
        // already in place.
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
        Scenes::LoadNow("Starter");
        // The state is tested first, so the lobby's view is asked for only once the menu state is
        // current. This is an expectation because gtest's ASSERT macros return from the function,
        // which a constructor does not allow.
        EXPECT_TRUE(world.RunUntil(
            [] { return GameManager::CurrentState<State_Menu>() && State_Menu::LobbyView()->IsActive(); }, 20));
        UIManager::MainLayer()->AddState(UIStateCollection::MainMenuAdmin());
        world.Run(0.3f);
    }

    static Ref<UI::UIMainMenuAdmin> Menu() { return UIManager::MainLayer()->GetElement<UI::UIMainMenuAdmin>(); }
    static Ref<Dropdown> List(const std::string& path) { return Menu()->GetTransform()->Find(path)->Get<Dropdown>(); }
    static Ref<Dropdown> Part(const std::string& name) { return List("Guns/List/Content/" + name + "/Choice"); }

    Testing::World world;
};

// A part without levels shows a single dash and cannot be used. Calling its handler directly must
// still leave both the player's level and the saved text as they were.
TEST_F(MainMenuAdmin, EachPartsListHoldsOnlyThatPartsLevelsAndAListWithoutThemSavesNothing) {
    const int gun = Player::Instance()->GetCurrentCannonID(CannonType::Artillery);
    struct Case {
        const char* list;
        UpgradeType part;
    };
    // The order must match the menu's own list indexes, because the loop passes the same index to
    // the menu's handler. There must also be an entry for each index below UpgradeListCount.
    const Case cases[] = {{"Damage", UpgradeType::Damage},
                          {"MuzzleBrake", UpgradeType::MuzzleBrake},
                          {"Armor", UpgradeType::Armor},
                          {"Range", UpgradeType::Range},
                          {"Ammunition", UpgradeType::Ammunition}};
    int listsWithLevels = 0;
    for (int index = 0; index < UI::UIMainMenuAdmin::UpgradeListCount; index++) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.list);
        const int levels = UpgradeHelper::MaxUpgradeLevel(CannonType::Artillery, gun, c.part);
        const Ref<Dropdown> list = Part(c.list);
        if (levels <= 0) {
            EXPECT_EQ(list->Options(), std::vector<std::string>{"—"});
            EXPECT_FALSE(list->Interactable());
            const int before = Player::Instance()->GetUpgradeLevel(CannonType::Artillery, gun, c.part);
            // The saved text is compared as a whole, so a write to any other part or gun would
            // show too.
            const std::string saved = Preferences::AsText("PlayerUpgrades");
            // It takes no taps; its handler, called all the same, saves nothing.
            Menu()->OnCannonUpgradeDropdownChanged(index);
            EXPECT_EQ(Player::Instance()->GetUpgradeLevel(CannonType::Artillery, gun, c.part), before);
            EXPECT_EQ(Preferences::AsText("PlayerUpgrades"), saved);
            continue;
        }
        listsWithLevels++;
        // Asserted before the loop below, which indexes the options up to this count.
        ASSERT_EQ(static_cast<int>(list->Options().size()), levels);
        for (int position = 0; position < levels; position++)
            EXPECT_EQ(list->Options()[position], "lvl: " + std::to_string(position + 1));
        // Levels count from 1 and positions from 0, so a part at level 4 has position 3 selected.
        EXPECT_EQ(list->Value(), Player::Instance()->GetUpgradeLevel(CannonType::Artillery, gun, c.part) - 1);
    }
    // Keeps the test from passing on empty lists alone.
    ASSERT_GE(listsWithLevels, 2);

    // Position p is level p + 1, of that part only.
    const int armor = Player::Instance()->GetUpgradeLevel(CannonType::Artillery, gun, UpgradeType::Armor);
    // SetValue alone must reach the handler, as the test does not call it here. Position 3 has to
    // store level 4 for the damage and leave the armour at the level read above.
    Part("Damage")->SetValue(3);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(CannonType::Artillery, gun, UpgradeType::Damage), 4);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(CannonType::Artillery, gun, UpgradeType::Armor), armor);
}

// The last two modes are found by counting from the end, so other modes can be added before them
// without a change here.
TEST_F(MainMenuAdmin, ModesEndWithPvpAndTestMissionsAndPlayStartsTheChosenTestMission) {
    const Ref<Dropdown> modes = List("Mission/Body/Mode/Choice");
    const std::vector<std::string>& names = modes->Options();
    // Guards the access to the last but one name, which would be out of range in a shorter list.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[names.size() - 2], "PVP");
    EXPECT_EQ(names.back(), UI::UIMainMenuAdmin::TEST_MISSIONS_KEY);

    const Ref<Button> play = Menu()->GetTransform()->Find("Mission/Body/Play")->Get<Button>();
    const Ref<Label> playText = Menu()->GetTransform()->Find("Mission/Body/Play/Caption")->Get<Label>();
    // The PVP mode has no mission to offer here, so the button must be off and its caption must
    // say that no missions match the settings.
    modes->SetValue(static_cast<int>(names.size()) - 2);
    EXPECT_FALSE(play->Interactable());
    EXPECT_EQ(playText->Text(), "Нет миссий с заданными настройками");

    modes->SetValue(static_cast<int>(names.size()) - 1);
    ASSERT_FALSE(Menu()->Missions().empty());
    EXPECT_TRUE(play->Interactable());
    // The first test mission is the one expected to be chosen once the mode is selected, as the
    // test makes no further choice.
    const MissionTestData& test = MissionsCollection::Get()->TestMissions().front();
    EXPECT_EQ(playText->Text(), "Play Test missions " + std::to_string(test.MissionID()));

    // Read before the start, to show at the end that launching a test mission leaves the
    // campaign's level alone.
    const int progress = CampaignManager::GetMissionLevel(1, MissionMode::Main);
    Menu()->OnPlay();
    // Starting a mission takes some frames, so the world runs until the state is there. It is an
    // assertion because the next line uses that state.
    ASSERT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_Mission>() != nullptr; }, 10));
    EXPECT_EQ(GameManager::CurrentState<State_Mission>()->MissionKey(), test.TestMissionKey);
    EXPECT_EQ(CampaignManager::GetMissionLevel(1, MissionMode::Main), progress);
}

}  // namespace

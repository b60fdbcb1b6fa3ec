/*
 * Follows the duel's result screen from its state, through the ShowResult routine, to the Claim
 * tap that ends the routine. A test builds a finished match, adds the state, settles, starts the
 * routine on the screen and settles again before it reads or taps anything. The routine's handle
 * then tells whether the screen is still waiting. The second test also compares the player's real
 * balance with the amount that the header shows.
 */
#include <gtest/gtest.h>

#include "engine/canvas/text/Label.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/configs/EconomyConfigs.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/upgrades/CannonData.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/screens/UIPvpResult.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "support/Screens.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;
using namespace GameCore;

namespace {

class PvpResult : public Testing::ScreensTest {
protected:
    /// A finished duel of three in which the player came second, paid in silver alone.
    static std::shared_ptr<const PvpMatchResult_Finish> SecondOfThree() {
        // The third field is a place counted from zero and the fourth the score, so place 2 with
        // 60 points becomes the row "3. 60". The list runs from last to first, so a table that
        // merely kept its order would fail.
        std::vector<PvpMatchResult_Finish::Player> players = {{"Marlow", CannonData(), 2, 60, false},
                                                              {"You", CannonData(), 1, 120, false},
                                                              {"Hollis", CannonData(), 0, 300, true}};
        return std::make_shared<const PvpMatchResult_Finish>(players, 1,
                                                             ResourcePack{Resource(ResourceType::SoftCurrency, 400)});
    }

    static Ref<UIPvpResult> Screen() { return UIManager::MainLayer()->GetElement<UIPvpResult>(); }
    static Ref<Transform> Find(const char* path) { return Screen()->GetTransform()->Find(path); }
};

TEST_F(PvpResult, ASilverRewardShowsOneCounterTheRanksInOrderAndClaimTakesTwoRealSeconds) {
    const auto result = SecondOfThree();
    UIManager::MainLayer()->AddState(UIStateCollection::PvpResult(result, nullptr));
    Settle();
    // The test runs the routine itself and keeps the handle, because the end of the routine is
    // what shows that Claim has done its work.
    const RoutineHandle shown = world.Start(Screen()->ShowResult(result));
    Settle();

    // The switcher's state is named after the number of counters, and this reward holds a single
    // resource.
    EXPECT_EQ(Find("Panel/Counters")->Get<StateSwitcher>()->SelectedState(), "1");
    EXPECT_TRUE(Find("Panel/Counters/Silver")->GetObject()->IsActiveSelf());
    EXPECT_FALSE(Find("Panel/Counters/Experience")->GetObject()->IsActiveSelf());
    EXPECT_FALSE(Find("Panel/Counters/Gold")->GetObject()->IsActiveSelf());
    std::vector<std::string> rows;
    for (const auto& row : Find("Panel/Body/Table/Rows")->Children()) {
        rows.push_back(row->Find("Place")->Get<Label>()->Text() + " " + row->Find("Score")->Get<Label>()->Text());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1. 300", "2. 120", "3. 60"}));

    // The game stands still under the result; the collecting wait runs on real time all the same.
    Time::SetScale(0);
    touch.TapText("Claim");
    world.Run(1.0f);
    // A second tap halfway through the wait must neither end it early nor start it again.
    touch.TapText("Claim");
    EXPECT_TRUE(shown.IsRunning());
    // Now 2.2 s have passed since the first tap but only 1.2 s since the second, so a wait that
    // the second tap had restarted would still be running below.
    world.Run(1.2f);
    EXPECT_FALSE(shown.IsRunning());
    EXPECT_EQ(world.Logged("cannot start a routine"), 0);
    // The scale is set through a static call and would otherwise stay at zero after this test.
    Time::SetScale(1);
}

// A duel whose experience reaches a new level: Claim counts the duel's pay into the header and leaves the level's to
// its own window, which counts it in back in the hangar.
TEST_F(PvpResult, ClaimCountsTheDuelsPayIntoTheHeaderAndLeavesANewLevelsPayToItsWindow) {
    world.Place("{use: managers/energy}");
    // There is no row above the highest level, so the pointer is checked before it is used.
    const LevelData* next = PlayerLevelsConfig::Instance()->GetLevelData(Player::Level() + 1);
    ASSERT_NE(next, nullptr);
    // The new level has to pay silver too, or the last expectation could not tell its pay from the
    // duel's.
    ASSERT_GT(next->RewardData.GetResourcePack().Amount(ResourceType::SoftCurrency), 0);
    // One point short of the level: the 30 points of the reward bring the experience to ExpNeeded
    // + 29 and so across the threshold.
    Player::Resources().Get(ResourceType::PlayerEXP).SetValue(next->ExpNeeded - 1);
    const ResourcePack reward{Resource(ResourceType::SoftCurrency, 400), Resource(ResourceType::PlayerEXP, 30)};
    const auto result = std::make_shared<const PvpMatchResult_Finish>(
        std::vector<PvpMatchResult_Finish::Player>{{"You", CannonData(), 0, 300, true}}, 0, reward);
    // Taken before the merge, as the base from which both the header and the balance are judged.
    const int64_t before = Player::Resources().Amount(ResourceType::SoftCurrency);
    // The reward enters the player's resources here, before the screen opens. Claim is left with
    // moving the header's number, and the final balance would come out too high if it paid the 400
    // again.
    Player::Resources().Merge(reward);
    UIManager::MainLayer()->AddState(
        UIStateCollection::PvpResult(result, [] { return Player::Instance()->LevelData.CanShowLevelPopup(); }));
    Settle();
    const RoutineHandle shown = world.Start(Screen()->ShowResult(result));
    Settle();
    const ResourcePack levelPaid = Player::Instance()->LevelRewardToShow();
    ASSERT_GT(levelPaid.Amount(ResourceType::SoftCurrency), 0) << "the duel's experience reaches the next level";
    const auto silver = [] {
        return UIManager::MainLayer()->GetElement<UIHeader>()->GetHeaderItem(ResourceType::SoftCurrency)->Value();
    };
    // The header still shows the old amount although the player already owns the reward.
    EXPECT_EQ(silver(), before);

    world.Run(3);
    touch.TapText("Claim");
    world.Run(3);
    EXPECT_FALSE(shown.IsRunning());
    // With a level pay of L silver the player owns before + 400 + L, while the header stops L
    // short of that until the level's own window counts it in.
    EXPECT_EQ(silver(), before + 400);
    EXPECT_EQ(Player::Resources().Amount(ResourceType::SoftCurrency),
              before + 400 + levelPaid.Amount(ResourceType::SoftCurrency));
}

}  // namespace

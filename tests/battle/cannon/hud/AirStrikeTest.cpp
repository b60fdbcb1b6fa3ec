/*
 * Taps the air strike button on the gun's HUD and follows its visibility, its grey cover, its
 * price and its cooldown, then the tutorial window that introduces it. Bind writes the campaign's
 * level count, shows the HUD and binds it to the gun, and has to run first in each test because
 * hud and button are empty until then. Time moves only through battery, so each expected timer
 * value follows from the seconds run before it.
 */
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/airstrike/UIAirStrike.h"
#include "battle/cannon/hud/airstrike/UIAirStrikeTutorial.h"
#include "battle/units/weapons/AirStrikeRocketLauncherController.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignProgress.h"
#include "game/flow/mission/State_Mission.h"
#include "game/profile/Player.h"
#include "support/Battery.h"
#include "support/Touch.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

/// The gun's screen at a campaign-1 Main level count, with the air strike allowed.
class AirStrikeButton : public testing::Test {
protected:
    void Bind(int levelCount) {
        Screen::SetSize(1920, 1080);
        // Written before hud->Set, because the button's visibility is settled by that call.
        CampaignManager::GetMissionsProgress(1, MissionMode::Main).TotalLevelCount = levelCount;
        UIManager::MainLayer()->SetState({UIKey<UICannon>()});
        hud = UIManager::MainLayer()->GetElement<UICannon>();
        // The second argument allows the air strike and the third tells a restart, which clears a
        // running cooldown.
        hud->Set(battery.gun, true, false);
        button = PartOf(hud, "AirStrike")->Get<UIAirStrike>();
        battery.RunFrames(2);
    }

    void Press() { finger.Tap(Touch::MiddleOf(button)); }
    bool Greyed() const { return PartOf(button, "Fade")->IsActiveSelf(); }

    Battery battery;
    // Built from battery, so battery must stay declared above it: members are initialised in the
    // order of their declaration.
    Touch finger{battery};
    Ref<UICannon> hud;
    Ref<UIAirStrike> button;
};

TEST_F(AirStrikeButton, TheButtonComesAtItsLevel) {
    Bind(999);
    EXPECT_FALSE(button->GetObject()->IsActiveSelf());
    hud->Set(battery.gun, false, false);
    EXPECT_FALSE(button->GetObject()->IsActiveSelf());
    // The threshold is exact: 999 levels hide the button and 1000 show it, but only once Set is
    // called again.
    CampaignManager::GetMissionsProgress(1, MissionMode::Main).TotalLevelCount = 1000;
    hud->Set(battery.gun, true, false);
    EXPECT_TRUE(button->GetObject()->IsActiveSelf());
}

TEST_F(AirStrikeButton, WithoutAVisibleEnemyTheButtonIsGreyedAndRefuses) {
    Bind(1000);
    EXPECT_TRUE(Greyed());
    Press();
    EXPECT_EQ(button->TimerSeconds(), 0) << "no strike";

    // An enemy in front of the gun lifts the cover; the frames give the button time to notice it.
    battery.Place("range/dummy", {.hp = 100, .at = {0, 0, 120}});
    battery.RunFrames(3);
    EXPECT_FALSE(Greyed());
    EXPECT_TRUE(button->CanClick());
}

TEST_F(AirStrikeButton, TheFirstStrikeOfItsLevelIsFreeThenItCostsGoldAndCoolsDown) {
    Bind(1000);
    // So much health keeps the target alive through the strikes. If it died, the button would be
    // grey for want of an enemy and the cooldown checks would prove nothing.
    battery.Place("range/dummy", {.hp = 1000000, .at = {0, 0, 120}});
    battery.RunFrames(3);
    EXPECT_FALSE(PartOf(button, "Price")->IsActiveSelf()) << "free";
    const int64_t gold = Player::Resources().Amount(ResourceType::HardCurrency);

    Press();
    EXPECT_EQ(button->TimerSeconds(), battery.gun->AirStrikeController()->ShotDelay());
    EXPECT_TRUE(Greyed());
    EXPECT_TRUE(PartOf(button, "Price")->IsActiveSelf());
    EXPECT_EQ(Player::Resources().Amount(ResourceType::HardCurrency), gold);
    battery.Run(2.1f);
    // The timer falls in whole seconds: after 2.1 s it has lost 2, and the extra 0.1 s keeps the
    // check away from the moment of a tick.
    EXPECT_EQ(button->TimerSeconds(), battery.gun->AirStrikeController()->ShotDelay() - 2);
    Press();
    EXPECT_EQ(button->TimerSeconds(), battery.gun->AirStrikeController()->ShotDelay() - 2) << "refused while cooling";

    hud->Hide();
    // The second spent hidden must not count, so the timer still stands at the delay less 2 after
    // Show.
    battery.Run(1);
    hud->Show();
    battery.RunFrames();
    EXPECT_EQ(button->TimerSeconds(), battery.gun->AirStrikeController()->ShotDelay() - 2) << "resumed where it was";

    battery.Place("{use: managers/shop}");
    // Enough for one strike at 50. The balance is read after the gift, so the amount the player
    // started with does not matter.
    Player::Resources().Add(Resource(ResourceType::HardCurrency, 60));
    const int64_t before = Player::Resources().Amount(ResourceType::HardCurrency);
    // Together with the 2.1 s already counted this makes 7.6 s of cooling on screen, which must
    // cover the whole delay.
    battery.Run(5.5f);
    EXPECT_TRUE(button->CanClick());
    Press();
    // The second tap falls while the first purchase is under way or the strike cools, and must not
    // take another 50.
    Press();
    battery.RunFrames(5);
    EXPECT_EQ(Player::Resources().Amount(ResourceType::HardCurrency), before - 50) << "one purchase of two taps";
    EXPECT_EQ(button->TimerSeconds(), battery.gun->AirStrikeController()->ShotDelay());

    hud->Set(battery.gun, true, true);
    EXPECT_EQ(button->TimerSeconds(), 0) << "a restart clears it";
    EXPECT_FALSE(Greyed());
}

TEST_F(AirStrikeButton, ItsLevelStopsTheBattleUnderAWindowThatClosesOnceItsDelayIsOver) {
    Bind(1000);
    battery.Start(State_Mission::ShowAirStrikeTutorial(nullptr));
    // The window stops game time, yet battery.Run still moves it along, so its own delay cannot
    // depend on scaled time. A tap after about 0.6 s is ignored, and one made a second later
    // closes it.
    battery.Run(0.6f);
    const auto window = UIManager::MainLayer()->GetElement<UIAirStrikeTutorial>("AirStrikeTutorial");
    ASSERT_TRUE(window->IsActive());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(Preferences::HasKey("tutorial_event_step_390"));

    finger.Tap(PartOf(window, "Tap"));
    battery.RunFrames();
    EXPECT_TRUE(window->IsActive()) << "too soon";
    battery.Run(1);
    EXPECT_GT(button->GetTransform()->LocalScale().x, 1.01f) << "the free button bounces under the window";
    finger.Tap(PartOf(window, "Tap"));
    battery.Run(0.5f);
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Preferences::GetInt("Tutorial.AirStrike"), 1);

    // With Tutorial.AirStrike stored as 1, a second start opens no window.
    battery.Start(State_Mission::ShowAirStrikeTutorial(nullptr));
    battery.Run(0.6f);
    EXPECT_FALSE(window->IsActive()) << "once";
}

}  // namespace

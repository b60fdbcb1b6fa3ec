/*
 * Checks the two visuals of the rocket launcher against the reload of a real gun: the rack, which
 * hides a rocket per shot, and the sight, whose dots fill as the reload runs. The fixture places
 * both around a shared battery and binds the cannon UI before it places the sight. The tests then
 * fire, advance time and read the scene objects, so their figures depend on the 1 s reload.
 */
#include <gtest/gtest.h>

#include "battle/cannon/hud/UICannon.h"
#include "engine/scene/Scenes.h"
#include "missions/polygon/Nebelwerfer.h"
#include "support/Battery.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

/// The first gun (a reload of 1 s) with a rack of four rockets and a sight of six dots, bound as a mission binds them.
class Launcher : public testing::Test {
protected:
    Launcher() {
        std::string rockets;
        std::string names;
        for (int i = 0; i < 4; ++i) {
            // Each rocket hides a child called Body, so the rocket's own object can stay active
            // while its visible part goes.
            rockets +=
                fmt::format("{{name: R{0}, NebelwerferAnimRocket: {{rocket: Body}}, children: [{{name: Body}}]}}, ", i);
            names += fmt::format("R{}, ", i);
        }
        rack = battery
                   .Place(fmt::format("{{name: Rack, NebelwerferShootAnim: {{cannonFire: {}, rockets: [{}]}}, "
                                      "children: [{}]}}",
                                      battery.fire->GetObject()->Path(), names, rockets))
                   ->Get<NebelwerferShootAnim>();
        UIManager::MainLayer()->SetState({UIKey<UICannon>()});
        UIManager::MainLayer()->GetElement<UICannon>()->Set(battery.gun, false, false);
        std::string dots;
        std::string dotNames;
        for (int i = 0; i < 6; ++i) {
            dots += fmt::format("{{name: D{}, StateSwitcher: {{states: [Default, Reload]}}}}, ", i);
            dotNames += fmt::format("D{}, ", i);
        }
        sight = battery.Place(
            fmt::format("{{name: Sight, UICannonAim_Nebelwerfer: {{dots: [{}]}}, children: [{}]}}", dotNames, dots));
        battery.RunFrames(2);
        battery.AimAt({0, 0, 150});
    }

    bool RocketShown(int index) const {
        return rack->GetTransform()->Find(fmt::format("R{}/Body", index))->GetObject()->IsActiveSelf();
    }

    // A dot counts as filled when its switcher is in the Reload state; each comparison adds 0 or
    // 1.
    int Filled() const {
        int count = 0;
        for (int i = 0; i < 6; ++i) {
            count +=
                sight->GetTransform()->Find(fmt::format("D{}", i))->Get<StateSwitcher>()->SelectedState() == "Reload";
        }
        return count;
    }

    Battery battery;
    Ref<NebelwerferShootAnim> rack;
    Ref<SceneObject> sight;
};

// Five shots on four rockets make the choice wrap: the fifth takes index 4 % 4 = 0 again.
TEST_F(Launcher, EachShotTakesTheNextRocketUntilItsReloadEnds) {
    for (int shot = 0; shot < 5; ++shot) {
        SCOPED_TRACE(fmt::format("shot {}", shot + 1));
        battery.Fire();
        battery.RunFrames();
        const int index = shot % 4;
        EXPECT_FALSE(RocketShown(index));
        for (int other = 0; other < 4; ++other) {
            if (other != index) EXPECT_TRUE(RocketShown(other));
        }
        // Runs just past the 1 s reload, which is what brings the rocket back.
        battery.Run(1.1f);
        EXPECT_TRUE(RocketShown(index)) << "back once the reload is over";
    }
    // The index has already moved past the last rocket launched: after five shots it is 5 % 4 = 1.
    EXPECT_EQ(rack->LaunchedRocketIndex(), 1);
}

TEST_F(Launcher, TheDotsFillOneByOneOverTheRunningReload) {
    battery.Fire();
    // An instant reload drawn now would halve a fresh reading of the reload; the running one still lasts 1 s.
    battery.fire->ReloadAmmo().InstantReloadChanceModifiers.AddModifier("test", 100);
    battery.RunFrames(2);
    EXPECT_EQ(Filled(), 1);
    battery.Run(0.45f);
    // The share of the reload is rounded up to whole dots: a little over 0.45 of 6 is about 2.8,
    // shown as 3. After another 0.4 s it is above 5.1, shown as 6.
    EXPECT_EQ(Filled(), 3);
    battery.Run(0.4f);
    EXPECT_EQ(Filled(), 6);
    battery.Run(0.25f);
    EXPECT_EQ(Filled(), 0) << "all empty when the reload is over";

    battery.fire->ReloadAmmo().InstantReloadChanceModifiers.AddModifier("test", 0);
    battery.Run(0.5f);
    battery.Fire();
    battery.Run(0.4f);
    // Without a filled dot here, the zero expected after disabling would prove nothing.
    ASSERT_GT(Filled(), 0);
    sight->Get<UICannonAim_Nebelwerfer>()->SetEnabled(false);
    EXPECT_EQ(Filled(), 0) << "a hidden sight empties at once";
}

}  // namespace

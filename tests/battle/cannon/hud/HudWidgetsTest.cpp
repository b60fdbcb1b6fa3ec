/*
 * Checks the cannon's HUD widgets by the text, colour, fill and active parts they show. Two tests
 * put a lone widget on a bare canvas and feed it a table of values. The others share the Zoomed
 * fixture, where one battery drives a gun, the HUD on the main layer and the reticle on the scene
 * layer. Those tests shoot, aim, wait and toggle the zoom, then compare the widgets with the gun's
 * state, so the order of shots and waits is part of what they check.
 */
#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonHP.h"
#include "battle/cannon/hud/widgets/CannonAim.h"
#include "battle/cannon/hud/widgets/UIAimReload.h"
#include "battle/cannon/hud/widgets/UICannonBullet.h"
#include "battle/cannon/hud/widgets/UIFireButton.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignProgress.h"
#include "game/configs/ColorCollection.h"
#include "support/Battery.h"
#include "support/Touch.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

std::string TextOf(const Ref<SceneMember>& whole, std::string_view part) {
    return PartOf(whole, part)->Get<Label>()->Text();
}

// Both colour limits are inclusive: with low at 5 and critical at 2, a count of 5 is already
// yellow and 2 already red, while 6 is still green. 0 and 201 sit just outside the shown range and
// take the empty colour along with the dash.
TEST(HudWidgets, AShellCountShowsADashOutsideOneTo200AndColoursLowCounts) {
    World world;
    const auto canvas = PlaceCanvas(world, R"([{name: Count, rect: {size: [100, 50]}, Label: {},
        UIAmmoCount: {ammoCount: ., lowAmmoCount: 5, criticalAmmoCount: 2, normalCountColor: "#00FF00",
                      lowCountColor: "#FFFF00", criticalCountColor: "#FF0000", emptyCountColor: "#808080"}}])");
    const auto count = PartOf(canvas, "Count");
    struct Case {
        int shells;
        const char* text;
        const char* color;
    };
    for (auto [shells, text, color] : {Case{0, "-", "808080"},
                                       {201, "-", "808080"},
                                       {200, "200", "00FF00"},
                                       {6, "6", "00FF00"},
                                       {5, "5", "FFFF00"},
                                       {3, "3", "FFFF00"},
                                       {2, "2", "FF0000"}}) {
        SCOPED_TRACE(shells);
        count->Get<UIAmmoCount>()->SetAmmoCount(shells);
        EXPECT_EQ(count->Get<Label>()->Text(), text);
        EXPECT_EQ(ToHexRgb(count->Get<Label>()->GetColor()), color);
    }
}

// With a maximum of 0 there is no share to work out, so the bar must read as full and healthy
// instead of dividing by zero.
TEST(HudWidgets, AHealthBarWithoutAMaximumIsFullAndColoursByTheShareLeft) {
    World world;
    const auto canvas = PlaceCanvas(world, R"([{name: Bar, use: ui/progress, UIHealthProgress: {progressText: Caption,
        progress: ., fill: Track/Fill}, children: [{name: Caption, rect: stretch, Label: {}}]}])");
    const auto bar = PartOf(canvas, "Bar");
    // The expected colours come from the same config the game uses, so a change of palette does
    // not break the test.
    const PlayerHealthColorsPreset& colors = ConfigsProvider::GetConfig<ColorCollection>()->PlayerHealthColors();
    struct Case {
        float current, max;
        const char* text;
        float share;
        Color color;
    };
    // The cases pin the colour steps: 300 of 1200 is 0.25 and critical, 60 of 200 is 0.3 and
    // already medium, 140 of 200 is 0.7 and already nice.
    for (auto [current, max, text, share, color] : {Case{0, 0, "0/0", 1, colors.nice},
                                                    {300, 1200, "300/1200", 0.25f, colors.critical},
                                                    {60, 200, "60/200", 0.3f, colors.medium},
                                                    {140, 200, "140/200", 0.7f, colors.nice}}) {
        SCOPED_TRACE(text);
        bar->Get<UIHealthProgress>()->SetPogress(current, max);
        EXPECT_EQ(TextOf(bar, "Caption"), text);
        EXPECT_FLOAT_EQ(bar->Get<Slider>()->Value(), share);
        EXPECT_EQ(PartOf(bar, "Track/Fill")->Get<Image>()->GetColor(), color);
    }
}

/// The gun zoomed in, with its reticle on the scene layer.
class Zoomed : public testing::Test {
protected:
    Zoomed() {
        Screen::SetSize(1920, 1080);
        // The state goes up before the element is asked for, so hud refers to the cannon HUD that
        // is now on the layer.
        UIManager::MainLayer()->SetState({UIKey<UICannon>()});
        hud = UIManager::MainLayer()->GetElement<UICannon>();
        // Two boxes of two shells: the second shot empties the first box and forces a change of
        // box, which the counter tests below build on.
        battery.LimitAmmunition(2, 2);
        // Past the first mission, which shows no shells.
        CampaignManager::GetMissionsProgress(1, MissionMode::Main).TotalLevelCount = 2;
        hud->Set(battery.gun, false, false);
        aim = UIManager::SceneLayer()->GetElement<CannonAim>();
        aim->Set(battery.gun);
        // OnZoom is a toggle. This call zooms in, so a test that calls it again returns to the
        // normal view. The wait that follows lets the change finish before the test body starts.
        hud->OnZoom();
        battery.Run(1.5f);
    }

    Battery battery;
    Ref<UICannon> hud;
    Ref<CannonAim> aim;
};

TEST_F(Zoomed, TheRangeReadsTheDistanceToWhatTheBarrelPointsAt) {
    // A wall centred on height 0 and 100 high, so its top edge is at 50. Aiming at height 11 hits
    // it.
    battery.Place("{position: [0, 0, 150], BoxCollider: {size: [200, 100, 1]}}");
    battery.AimAt({0, 11, 150});
    battery.RunFrames(2);
    const float distance = battery.fire->GetDistance();
    // The wall is about 150 from the origin, but the gun measures from the muzzle, which is a few
    // metres further forward.
    EXPECT_NEAR(distance, 146, 2) << "from the muzzle";
    EXPECT_EQ(TextOf(aim, "Range"), fmt::format("<color=#F2EFE6>{}m", std::lround(distance)));
    // Height 100 is well over the wall's top at 50, so the barrel points at nothing and the
    // reading turns to dashes.
    battery.AimAt({0, 100, 150});
    battery.RunFrames(2);
    EXPECT_EQ(TextOf(aim, "Range"), "<color=#F2EFE6>---m");
}

TEST_F(Zoomed, TheRangeShowsThreeDigitsAndAnotherColourBeyondReach) {
    struct Case {
        float distance;
        const char* text;
    };
    // 7.6 rounds to 8 and is padded to 008. With a reach of 300, a distance of 350 keeps its
    // digits and changes colour.
    for (auto [distance, text] : {Case{7.6f, "<color=#F2EFE6>008m"}, {350, "<color=#D9483B>350m"}}) {
        // Raising the event by hand sets distance and reach directly, and the text is read before
        // another frame runs.
        CannonFire::OnDistannceUpdate->Raise(distance, 300);
        EXPECT_EQ(TextOf(aim, "Range"), text);
    }
}

TEST_F(Zoomed, TheSecondShotOfTwoBoxesOfTwoStartsTheBoxCountdown) {
    const auto shells = PartOf(hud, "Shells");
    EXPECT_EQ(TextOf(shells, "Boxes"), "2X");
    EXPECT_EQ(TextOf(aim, "Shells"), "2");
    battery.Fire();
    EXPECT_EQ(TextOf(aim, "Shells"), "1");
    // The gun needs this time to load the next shell before it can fire again.
    battery.Run(1.2f);
    battery.Fire();
    battery.RunFrames(30);
    EXPECT_EQ(shells->Get<UICannonBullet>()->CurrentState(), UICannonBullet::State::Cooldown);
    EXPECT_THAT(TextOf(shells, "Change"), testing::MatchesRegex("[0-9]\\.[0-9] sec"));
    // The countdown takes the type's line, and the counts below it stay in view.
    EXPECT_FALSE(PartOf(shells, "Type")->IsActiveSelf());
    // Compares areas on screen, since the parts may have different parents and anchors and their
    // local rectangles could not be compared.
    const auto area = [&](std::string_view part) {
        return PartOf(shells, part)->GetTransform().As<RectTransform>()->ScreenRect();
    };
    for (const char* count : {"Count", "Boxes"}) EXPECT_FALSE(area("Change").Overlaps(area(count))) << count;
    // The decimal sign and the unit both follow the language, and a running countdown must pick up
    // the change on the next frame.
    Loc::SetLanguage("Russian");
    battery.RunFrames(1);
    EXPECT_THAT(TextOf(shells, "Change"), testing::MatchesRegex("[0-9],[0-9] с"));
    // The language is set through a static call and would outlast this test, so it is put back for
    // the tests that follow.
    Loc::SetLanguage("English");
    // While the box is being changed the reload gauge stays on screen but empty.
    EXPECT_EQ(PartOf(aim, "Reload")->Get<UIAimReload>()->Progress(), 0);
    EXPECT_TRUE(PartOf(aim, "Reload/Gauge")->IsActiveInHierarchy());

    // Long enough for the change to end: one box is left and the gun again holds two shells.
    battery.Run(2.2f);
    EXPECT_EQ(shells->Get<UICannonBullet>()->CurrentState(), UICannonBullet::State::Normal);
    EXPECT_TRUE(PartOf(shells, "Type")->IsActiveSelf());
    EXPECT_EQ(TextOf(shells, "Boxes"), "1X");
    EXPECT_EQ(TextOf(aim, "Shells"), "2");
}

TEST_F(Zoomed, EveryCounterShowsTheGunsCountWhenItComesBack) {
    // A shot while the sight is put away.
    hud->OnZoom();
    // The reticle is hidden during this shot, so it can show 1 only by reading the gun's count
    // when it returns.
    battery.Fire();
    battery.Run(1.5f);
    hud->OnZoom();
    battery.Run(1.5f);
    ASSERT_TRUE(aim->IsActive());
    EXPECT_EQ(TextOf(aim, "Shells"), "1");

    // The last shell of the box and the change of boxes while the HUD is away, as in a flight between positions.
    const UIStatePtr shown = UIManager::MainLayer()->GetTopState();
    // The state was fetched before closing so that the very same one can be put back. The shot
    // below spends the last shell of the first box, and three seconds cover the change, so the
    // widgets must come back with 1X and 2, without a cooldown.
    UIManager::MainLayer()->CloseState(shown);
    battery.Fire();
    battery.Run(3);
    UIManager::MainLayer()->SetState(shown);
    battery.RunFrames(2);
    const auto shells = PartOf(hud, "Shells");
    EXPECT_EQ(TextOf(shells, "Boxes"), "1X");
    EXPECT_EQ(TextOf(shells, "Count"), "2");
    EXPECT_EQ(shells->Get<UICannonBullet>()->CurrentState(), UICannonBullet::State::Normal);
    EXPECT_EQ(TextOf(hud, "Fire/Count/Amount"), "2");
}

// Progress is a float that may stop just short of 1. 0.9999999 must count as ready, while 0.999 is
// still loading and keeps the gauge up.
TEST_F(Zoomed, TheReloadGaugeCountsAsReadyWithinAHairOfFull) {
    const auto reload = PartOf(aim, "Reload")->Get<UIAimReload>();
    reload->SetProgress(0.9999999f);
    EXPECT_TRUE(PartOf(aim, "Reload/Ready")->IsActiveSelf());
    reload->SetProgress(0.999f);
    EXPECT_FALSE(PartOf(aim, "Reload/Ready")->IsActiveSelf());
    EXPECT_TRUE(PartOf(aim, "Reload/Gauge")->IsActiveSelf());
}

TEST_F(Zoomed, TheReticlesLookIsChosenInTurnAndKept) {
    // There are two looks, so the index goes from 0 to 1 and back to 0. The first step gives 1
    // only if the saved look starts at 0.
    aim->ChangeAim();
    EXPECT_EQ(Preferences::GetInt(CannonAim::aimIndexSaveKey), 1);
    EXPECT_TRUE(PartOf(aim, "Sights/Ring")->IsActiveSelf());
    EXPECT_FALSE(PartOf(aim, "Sights/Plain")->IsActiveSelf());
    aim->ChangeAim();
    EXPECT_EQ(Preferences::GetInt(CannonAim::aimIndexSaveKey), 0);
    aim->ChangeAmmoState();
    EXPECT_FALSE(PartOf(aim, "Shells")->IsActiveSelf());

    // An index with no look logs this error, which has to be allowed beforehand. The saved index
    // and the look on screen then stay as they were.
    battery.AllowError("Try to setup aim variant of index 5");
    aim->SetAimVariant(5);
    EXPECT_EQ(Preferences::GetInt(CannonAim::aimIndexSaveKey), 0);
    EXPECT_TRUE(PartOf(aim, "Sights/Plain")->IsActiveSelf());

    // Written straight into the preferences, past the check in SetAimVariant. It is read as 0, so
    // the next look is 1.
    Preferences::SetInt(CannonAim::aimIndexSaveKey, -5);
    aim->ChangeAim();
    EXPECT_EQ(Preferences::GetInt(CannonAim::aimIndexSaveKey), 1) << "a negative look reads as the first";
    EXPECT_TRUE(PartOf(aim, "Sights/Ring")->IsActiveSelf());
}

TEST_F(Zoomed, TheNormalViewClearsTheReticle) {
    EXPECT_TRUE(aim->IsActive());
    // The second toggle leaves the zoom, and the reticle is gone on return from the call, with no
    // frame in between.
    hud->OnZoom();
    EXPECT_FALSE(aim->IsActive());
}

}  // namespace

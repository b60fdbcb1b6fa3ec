/*
 * Plays the battle screen with a finger and keys and checks what reaches the gun, the camera and
 * game time. The fixture shows the HUD and its menu together, binds the HUD to the gun and the
 * menu to no mission, then runs two frames before the first touch. Input goes through Touch to the
 * controls on screen, and the results are read from the gun, the drag, the labels or the main
 * layer's state.
 */
#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/hud/CameraDrag.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/units/PlayerUnit.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "screens/settings/UIGameSettings.h"
#include "support/Battery.h"
#include "support/Touch.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

/// The field gun with its battle screen, bound as a mission binds it.
class Hud : public testing::Test {
protected:
    Hud() {
        Screen::SetSize(1920, 1080);
        const auto layer = UIManager::MainLayer();
        layer->SetState({UIKey<UICannon>(), UIKey<UICannonMenu>()});
        hud = layer->GetElement<UICannon>();
        hud->Set(battery.gun, false, false);
        menu = layer->GetElement<UICannonMenu>();
        menu->Set(nullptr, std::nullopt, true, nullptr, nullptr);
        battery.RunFrames(2);
    }

    // Looks through the whole scene and not only under the HUD, so a name has to lead to the
    // control that is meant.
    Vector2 Control(std::string_view name) const { return Touch::MiddleOf(Scenes::FindObject(name)); }

    Battery battery;
    Touch finger{battery};
    Ref<UICannon> hud;
    Ref<UICannonMenu> menu;
};

TEST_F(Hud, ATapFiresOnceAndAPressDuringTheReloadDoesNothing) {
    battery.AimAt({0, 0, 150});
    finger.Tap(Control("Fire"));
    EXPECT_EQ(battery.gun->ShellsSpent, 1);
    EXPECT_TRUE(PartOf(hud, "Fire/Seconds")->IsActiveInHierarchy());

    // Still inside the reload, so the tap must neither fire nor be saved for later: the count is
    // still 1 until the next input after the reload.
    battery.Run(0.3f);
    finger.Tap(Control("Fire"));
    EXPECT_EQ(battery.gun->ShellsSpent, 1);

    // 1.3 s after the shot the countdown is gone, and the space bar fires as the button does.
    battery.Run(1.0f);
    EXPECT_FALSE(PartOf(hud, "Fire/Seconds")->IsActiveInHierarchy());
    finger.Hit(Key::Space);
    EXPECT_EQ(battery.gun->ShellsSpent, 2);
}

TEST_F(Hud, HoldingFireHoldsTheShotUntilTheRelease) {
    finger.Press(Control("Fire"));
    battery.Run(0.7f);
    EXPECT_TRUE(battery.gun->IsHoldingFireInput);
    // The one shell is already counted while the button is down. The release ends the hold and
    // must not spend another.
    EXPECT_EQ(battery.gun->ShellsSpent, 1);
    finger.Release();
    EXPECT_FALSE(battery.gun->IsHoldingFireInput);
    EXPECT_EQ(battery.gun->ShellsSpent, 1);
}

TEST_F(Hud, ZoomTurnsTheDragOffAndBackOnAtItsOrigin) {
    const auto drag = Scenes::Find<CameraDrag>();
    const Ref<Transform> look = battery.gun->CameraBehaviour()->LookAt();
    const Ref<Transform> origin = battery.gun->CameraBehaviour()->LookAtOrigin();

    // The finger moves 240 pixels to the right and stays down, which gives an input of 0.5; the
    // two seconds let the look point travel after it.
    finger.Drag({960, 540}, {1200, 540});
    battery.Run(2);
    EXPECT_NEAR(drag->Input().x, 0.5f, 0.01f);
    EXPECT_GT(look->LocalPosition().x, origin->LocalPosition().x + 1);
    finger.Release();

    // Zoom is entered with the key and left with the button, so both ways of switching are
    // covered.
    finger.Hit(Key::Tab);
    EXPECT_EQ(battery.gun->CurrentViewState(), CannonViewType::Zoom);
    EXPECT_FALSE(drag->canDrag);
    finger.Tap(Control("Zoom"));
    EXPECT_EQ(battery.gun->CurrentViewState(), CannonViewType::Normal);
    EXPECT_TRUE(drag->canDrag);
    // Compared exactly: leaving the zoom puts the look point back on its origin, with nothing left
    // over from the earlier drag.
    EXPECT_EQ(look->LocalPosition(), origin->LocalPosition());
}

TEST_F(Hud, TheStickTurnsTheGunAndAHiddenHudLetsGo) {
    finger.KeyDown(Key::Right);
    battery.Run(0.5f);
    EXPECT_GT(battery.gun->Input.x, 0.2f);
    // The key is still down here. Without the reset on hiding, the gun would go on turning with no
    // control on screen to stop it.
    hud->Hide();
    EXPECT_EQ(battery.gun->Input, Vector2(0, 0));
    finger.KeyUp(Key::Right);
}

TEST_F(Hud, TheHealthWidgetFollowsTheGunsHits) {
    const Ref<PlayerUnit> unit = battery.gun->GetPlayerUnit();
    ASSERT_TRUE(unit);
    EXPECT_EQ(Scenes::FindObject("Health/Bar/Caption")->Get<Label>()->Text(), fmt::format("{0}/{0}", unit->MaxHP()));
    unit->Apply50Damage();
    // The caption is read right after the damage with no frame run, so it must be updated by the
    // hit itself.
    EXPECT_EQ(Scenes::FindObject("Health/Bar/Caption")->Get<Label>()->Text(),
              fmt::format("{}/{}", unit->MaxHP() - 50, unit->MaxHP()));
}

TEST_F(Hud, PauseStopsTheBattleUntilItIsContinued) {
    finger.Tap(Control("Pause"));
    EXPECT_EQ(Time::Scale(), 0);
    const float shellAt = Time::Now();
    battery.Run(0.5f);
    // Half a second is run, yet game time must not move at all, which is why the two readings are
    // compared for equality.
    EXPECT_EQ(Time::Now(), shellAt);
    finger.Hit(Key::Escape);
    // Gives the pause window time to close before the time scale is checked.
    battery.Run(0.5f);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Hud, SettingsOpenOnceOverTheRunningBattle) {
    battery.Place("{use: managers/audio}");
    finger.Tap(Control("Settings"));
    const auto layer = UIManager::MainLayer();
    const UIStatePtr settings = layer->GetTopState();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->TopKey() == UIKey<UIGameSettings>());
    // Unlike the pause, the settings leave the battle running beneath them.
    EXPECT_EQ(Time::Scale(), 1);

    // Called directly and not tapped, so the request arrives even with the window on top. The same
    // state must stay on top, with no second window over it.
    menu->OnSettings();
    EXPECT_EQ(layer->GetTopState(), settings);
}

TEST_F(Hud, TheSettingsButtonHidesAndShowsWithThePauseButton) {
    const auto pause = PartOf(menu, "Pause");
    const auto settings = PartOf(menu, "Settings");
    menu->ShowButtons(false);
    // Checked in the hierarchy, so it does not matter whether the buttons are switched off
    // themselves or through a parent.
    EXPECT_FALSE(pause->IsActiveInHierarchy());
    EXPECT_FALSE(settings->IsActiveInHierarchy());
    menu->ShowButtons(true);
    EXPECT_TRUE(pause->IsActiveInHierarchy());
    EXPECT_TRUE(settings->IsActiveInHierarchy());
}

}  // namespace

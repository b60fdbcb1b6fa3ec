#include <gtest/gtest.h>

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/damage/DamageData.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "pvp/configs/PvpCollection.h"
#include "pvp/hud/UICannon_Pvp.h"
#include "pvp/hud/UIPvpScoreTable.h"
#include "pvp/match/PvpController.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/run/PvpRunImpl.h"
#include "pvp/screens/UIPvpRespawn.h"
#include "pvp/settings/PvpMatchSettings.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPosition.h"
#include "pvp/world/PvpCannonPositionSwitch.h"
#include "screens/mission/UIPauseMenu.h"
#include "support/SavedBeforeDrawn.h"
#include "support/Screens.h"
#include "toolkit/timers/ToolsTimer.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

// A whole match as the run plays it, on a small field.

namespace GameCore {
namespace {

using namespace Engine;
using PlayerSettings = PvpMatchSettings::PlayerSettings;

/// The player's gun on one of three rises against one bot on one of two emplacements 150 m off, which misses every
/// shot. The player's gun comes back after 8 s, or at once for 10 gold.
class PvpMatch : public Testing::ScreensTest {
protected:
    PvpMatch() {
        world.Place("{use: managers/poolables}");
        world.Place("{name: Ground, layer: Ground, BoxCollider: {size: [600, 2, 600], center: [0, -1, 0]}}");
        world.Place("{use: managers/pvp}");
        world.Place("{use: cameras/battle}");
        Effects::FillPool();
        PhysicsBullet::FillBulletPools();
        world.Place(
            "{name: Rises, children: [{name: West, position: [-40, 0, 0], PvpCannonPosition: {}}, {name: Centre, "
            "PvpCannonPosition: {}}, {name: East, position: [40, 0, 0], PvpCannonPosition: {}}]}");
        world.Place(
            "{name: Emplacements, children: [{name: Left, position: [-20, 0, 150], rotation: [0, 180, 0], "
            "PvpCannonPosition: {}}, {name: Right, position: [20, 0, 150], rotation: [0, 180, 0], "
            "PvpCannonPosition: {}}]}");
        world.Place(
            "{name: Sides, children: [{name: Player, PvpPlayer: {team: {id: 1}, cannonRoot: ., cannonPositions: "
            "[/Rises/West, /Rises/Centre, /Rises/East]}}, {name: Bot, PvpPlayer: {team: {id: 2}, cannonRoot: ., "
            "cannonPositions: [/Emplacements/Left, /Emplacements/Right]}}]}");
        match =
            world.Place("{name: Match, PvpController: {players: [/Sides/Player, /Sides/Bot]}}")->Get<PvpController>();

        const CannonData gun = CannonsConfig::Instance()->GetData(CannonType::Artillery, 1);
        const PlayerSettings::CannonSettings own(gun, {}, {}, 50, 10, 8, 3);
        const PlayerSettings::CannonSettings bot(gun, {}, {}, 50, 10, 6, 3);
        settings = std::make_shared<PvpMatchSettings>(
            PvpMatchSettings::PlayerSettings_Player("You", own, {}, 10),
            std::vector{PvpMatchSettings::PlayerSettings_Bot("Bot", bot, {}, BotDifficultySettings(1, 1, {}))},
            PvpWinController::PvpWinSettings(), true, PvpMatchSettings::MissionDetails());
    }

    /// Starts the match and runs until the player's gun stands and its screen is up.
    void Start() {
        const auto collection = PvpCollection::Instance();
        auto loading = PvpRunImpl::LoadPvpResourcesAndPrepareInitData(settings, collection->CannonComponentsTemplates(),
                                                                      collection->BotCannonTemplateReferences());
        world.Start(loading.Execute());
        running = PvpRunImpl::RunPvpMatch(loading.Result()->GetPvpInitData());
        world.Start(running->Execute());
        Settle();
        ASSERT_TRUE(Own());
    }

    Ref<PvpPlayer> Bot() const { return match->Players().at(1); }
    Ref<PvpCannon_ObservablePlayer> Own() const {
        return match->ObservablePlayer() ? match->ObservablePlayer()->CannonInstance.As<PvpCannon_ObservablePlayer>()
                                         : nullptr;
    }
    std::string OwnPosition() const { return Own()->CannonPositionSwitch()->CurrentPosition->GetObject()->Name(); }
    /// What the HUD's move button asks of the player's gun.
    Ref<PvpCannonPositionSwitch> PressMove() const {
        const auto positionSwitch = Own()->CannonPositionSwitch();
        Own()->StartRoutine(positionSwitch->SwitchToNextCannonPosition());
        return positionSwitch;
    }

    /// The pause menu over whatever is open, as its button opens it; a match does not stop for it.
    static UIStatePtr OpenPauseMenu() {
        UIManager::MainLayer()->GetElement<UICannonMenu>()->OnPause();
        return UIManager::MainLayer()->GetTopState();
    }
    static bool IsOnTop(const UIStatePtr& state) { return UIManager::MainLayer()->GetTopState() == state; }
    template <class T>
    static bool IsShown() {
        const auto element = UIManager::MainLayer()->GetElement<T>();
        return element && element->IsActive();
    }

    /// A killing shell of the bot's gun on the player's.
    void KillOwnGun() {
        const auto damage = std::make_shared<DamageData>();
        damage->baseDamage = Own()->GetUnit()->HP() * 10;
        damage->DamageDealer = Bot()->CannonInstance->GetUnit();
        Own()->GetUnit()->TakeDamage(damage);
        ASSERT_TRUE(Own()->GetUnit()->IsDead());
    }

    /// Starts the match with this much gold and lets the bot's gun kill the player's: `wreck` is the gun that fell,
    /// and the respawn screen is up.
    void StartAndLoseTheGun(int64_t gold) {
        Player::Resources()[ResourceType::HardCurrency].SetValue(gold);
        Start();
        wreck = Own();
        KillOwnGun();
        Settle();
    }

    Ref<PvpController> match;
    Ref<PvpCannon_ObservablePlayer> wreck;
    std::shared_ptr<PvpMatchSettings> settings;
    std::optional<Template::Tools::Task<std::shared_ptr<const PvpMatchResult>>> running;
};

TEST_F(PvpMatch, TheMoveTakesTheGunAfterOneAndAHalfSecondsAndClosesItsOwnScreenOnly) {
    Start();
    const std::string from = OwnPosition();
    const auto positionSwitch = PressMove();

    world.Run(1);
    EXPECT_TRUE(IsShown<UICannonTransition>());
    const UIStatePtr pause = OpenPauseMenu();
    world.Run(0.4f);
    EXPECT_EQ(OwnPosition(), from);
    world.Run(0.2f);
    EXPECT_NE(OwnPosition(), from);
    EXPECT_TRUE(positionSwitch->IsSwitchingCannonPosition);

    world.Run(1);
    EXPECT_FALSE(positionSwitch->IsSwitchingCannonPosition);
    EXPECT_TRUE(positionSwitch->IsCoolingDown());
    EXPECT_NEAR(positionSwitch->CooldownTimeLeftSec(), 2.9f, 0.05f);
    // The transition has gone; the menu that was opened over it stays.
    Settle();
    EXPECT_FALSE(IsShown<UICannonTransition>());
    EXPECT_TRUE(IsOnTop(pause));
    EXPECT_TRUE(IsShown<UIPauseMenu>());

    // Cooling down, the switch takes no move.
    const std::string to = OwnPosition();
    PressMove();
    world.Run(2);
    EXPECT_EQ(OwnPosition(), to);
}

TEST_F(PvpMatch, AGunDestroyedWhileItMovesStaysAndItsTransitionCloses) {
    Start();
    const std::string from = OwnPosition();
    const auto positionSwitch = PressMove();
    world.Run(1);
    ASSERT_TRUE(IsShown<UICannonTransition>());
    KillOwnGun();
    world.RunFrames(2);
    EXPECT_FALSE(positionSwitch->IsSwitchingCannonPosition);
    EXPECT_EQ(OwnPosition(), from);
    Settle();
    EXPECT_FALSE(IsShown<UICannonTransition>());
    EXPECT_TRUE(IsShown<UIPvpRespawn>());
}

TEST_F(PvpMatch, TheGunComesBackElsewhereAfterEightSecondsAndClosesItsOwnScreenOnly) {
    Start();
    const std::string fallen = OwnPosition();
    wreck = Own();
    KillOwnGun();
    Settle();
    EXPECT_TRUE(IsShown<UIPvpRespawn>());
    const UIStatePtr pause = OpenPauseMenu();

    world.Run(7.4f);
    EXPECT_EQ(Own(), wreck);
    world.Run(0.4f);
    ASSERT_NE(Own(), wreck);
    EXPECT_NE(OwnPosition(), fallen);
    EXPECT_FALSE(Own()->GetUnit()->IsDead());
    Settle();
    EXPECT_FALSE(IsShown<UIPvpRespawn>());
    EXPECT_TRUE(IsOnTop(pause));
    EXPECT_TRUE(IsShown<UIPauseMenu>());
}

TEST_F(PvpMatch, TenGoldBringTheGunBackAtOnceForExactlyTenAndFiveDoNot) {
    StartAndLoseTheGun(25);
    UIManager::MainLayer()->GetElement<UIPvpRespawn>()->OnBuyRespawnPressed();
    world.RunFrames(2);
    ASSERT_NE(Own(), wreck);
    EXPECT_EQ(Player::Resources()[ResourceType::HardCurrency].Value(), 15);
    EXPECT_FALSE(Own()->GetUnit()->IsDead());
    Settle();
    EXPECT_FALSE(IsShown<UIPvpRespawn>());

    // With 5 the purchase is refused, nothing is taken, and the countdown runs its course.
    Player::Resources()[ResourceType::HardCurrency].SetValue(5);
    const auto second = Own();
    KillOwnGun();
    Settle();
    UIManager::MainLayer()->GetElement<UIPvpRespawn>()->OnBuyRespawnPressed();
    world.Run(1);
    EXPECT_EQ(Own(), second);
    EXPECT_EQ(Player::Resources()[ResourceType::HardCurrency].Value(), 5);
    world.Run(7);
    EXPECT_NE(Own(), second);
}

/// Presses the respawn screen's purchase in the first frame in which `over` holds, before that frame's routines run,
/// as a tap of that frame would be.
struct PressRespawnOnce : Component {
    void OnFrame() override {
        if (!over || !over()) return;
        over = nullptr;
        UIManager::MainLayer()->GetElement<UIPvpRespawn>()->OnBuyRespawnPressed();
    }
    std::function<bool()> over;
};

/// The testers' short clock ends the match well before the gun's 8 s, while the instant respawn is still offered.
class PvpMatchEnding : public PvpMatch, public testing::WithParamInterface<bool> {};

TEST_P(PvpMatchEnding, ARespawnPressedAsTheMatchEndsTakesNoGold) {
    const bool inItsFrame = GetParam();
    StartAndLoseTheGun(25);
    const auto hud = UIManager::MainLayer()->GetElement<UICannon>("pvp")->Get<UICannon_Pvp>();
    ASSERT_TRUE(IsShown<UIPvpRespawn>());
    hud->OnAdminReduceTime();
    const auto press = world.Make<PressRespawnOnce>();
    if (inItsFrame) press->over = [this] { return match->CheckFinishCondition(); };
    while (!match->CheckFinishCondition()) world.RunFrames(1);
    ASSERT_TRUE(IsShown<UIPvpRespawn>());
    // Pressed once the respawn has seen the end, while the screen waits for the match's end to clear it.
    UIManager::MainLayer()->GetElement<UIPvpRespawn>()->OnBuyRespawnPressed();
    world.Run(1);
    EXPECT_EQ(Player::Resources()[ResourceType::HardCurrency].Value(), 25);
    EXPECT_EQ(Own(), wreck);
}

INSTANTIATE_TEST_SUITE_P(PvpMatch, PvpMatchEnding, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "InTheFrameItEnds" : "AfterItsEnd";
});

TEST_F(PvpMatch, ARespawnPaidForInTheFrameThatEndsTheMatchGivesItsGoldBack) {
    StartAndLoseTheGun(25);
    ASSERT_TRUE(IsShown<UIPvpRespawn>());
    // Paid for while the match still runs, and the match is won later in the same frame, before the respawn goes on.
    UIManager::MainLayer()->GetElement<UIPvpRespawn>()->OnBuyRespawnPressed();
    ASSERT_EQ(Player::Resources()[ResourceType::HardCurrency].Value(), 15);
    ASSERT_TRUE(Preferences::Commit());
    match->WinController().HasWinner = true;
    {
        const Testing::SavedBeforeDrawn saved(world, {"PlayerResources"});
        world.Run(1);
        EXPECT_EQ(saved.Changes(), 1);
        EXPECT_TRUE(saved.Unsaved().empty()) << "a kill as the gold is given back would lose it";
    }
    EXPECT_EQ(Player::Resources()[ResourceType::HardCurrency].Value(), 25);
    EXPECT_EQ(Own(), wreck);
}

TEST_F(PvpMatch, AfterAMoveTheWreckIsSeenWhereTheGunNowStands) {
    Start();
    PressMove();
    world.Run(6);
    const Vector3 aimPoint = Own()->GetUnit()->TargetPoint()->Position();
    KillOwnGun();
    world.Run(1.5f);
    const Ref<Transform> view = Scenes::Find<CameraBrain>()->GetTransform();
    EXPECT_GT(Dot(view->Rotation() * Forward, Normalized(aimPoint - view->Position())), 0.98f);
}

TEST_F(PvpMatch, TimeAwayComesOffTheClockAndAClockSetBackDuringThePauseGivesNoneBack) {
    Start();
    const auto& clock = match->MatchContext()->MatchTimer();
    const auto bot = match->MatchContext()->WinController().GetPlayerWinContext(Bot());
    for (const auto& [moved, off] : {std::pair{25.0, 25.0f}, {-500.0, 0.0f}}) {
        SCOPED_TRACE(moved);
        const float before = clock.TimeLeftSec();
        const int points = bot->Score();
        world.App().SetPaused(true);
        world.MoveClock(moved);
        world.App().SetPaused(false);
        EXPECT_NEAR(clock.TimeLeftSec(), before - off, 0.1f);
        if (off == 0) EXPECT_EQ(bot->Score(), points);
    }
}

TEST_F(PvpMatch, TheTestersShortClockEndsTheMatchAsAWinOfTheLeadingPlayerAndTheGunScreenLetsItGo) {
    Start();
    const auto hud = UIManager::MainLayer()->GetElement<UICannon>("pvp")->Get<UICannon_Pvp>();
    const auto table = hud->GetTransform()->GetObject()->GetInChildren<UIPvpScoreTable>(Inactive::Include);
    ASSERT_TRUE(table->IsBound());
    hud->OnAdminReduceTime();
    world.Run(2.8f);
    EXPECT_FALSE(match->CheckFinishCondition());
    world.Run(0.4f);
    EXPECT_TRUE(match->CheckFinishCondition());
    // Nobody has scored: the player, first of the sides, leads.
    world.Run(4.5f);
    ASSERT_TRUE(running->IsFinished());
    EXPECT_TRUE(std::dynamic_pointer_cast<const PvpMatchResult_Win>(running->Result()));
    EXPECT_FALSE(table->IsBound());
}

}  // namespace
}  // namespace GameCore

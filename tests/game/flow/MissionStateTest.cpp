#include <sys/resource.h>

#include <unistd.h>
#include <csignal>
#include <functional>
#include <map>
#include <tuple>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "toolkit/trains/TrainCar.h"

#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/cameras/CameraController.h"
#include "battle/cannon/environment/SunlightEffect.h"
#include "battle/cannon/gun/CannonBase.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/cannon/records/CannonConfig.h"
#include "battle/cannon/records/CannonsManager.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/DamageData.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Visibility.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Content.h"
#include "engine/core/Screen.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/Time.h"
#include "engine/render/Environment.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/Window.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/EconomyConfigs.h"
#include "game/configs/PolygonConfig.h"
#include "game/economy/RewardManager.h"
#include "game/economy/WinStreakController.h"
#include "game/flow/GameManager.h"
#include "game/flow/map/AdditionalMapStates.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/pvp/State_PVP.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "meta/daily/DailyManager.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/Mission.h"
#include "missions/conditions/IsScored.h"
#include "missions/conditions/KillConditions.h"
#include "missions/polygon/Target.h"
#include "missions/polygon/TargetsController.h"
#include "missions/tutorial/Tutorial.h"
#include "pvp/hud/UICannon_Pvp.h"
#include "pvp/match/PvpController.h"
#include "pvp/match/PvpPlayer.h"
#include "screens/energy/UIEnergyBuy.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "screens/map/UIMap.h"
#include "screens/mission/UIPauseMenu.h"
#include "screens/widgets/covers/UICover.h"
#include "services/analytics/ads/AdsManager.h"
#include "services/analytics/ads/AppLovinController.h"
#include "shop/ShopController.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "support/CacheOff.h"
#include "support/Covers.h"
#include "support/Permissions.h"
#include "support/SavedBeforeDrawn.h"
#include "support/SavingFails.h"
#include "support/Touch.h"
#include "support/World.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;

/// The whole game, started from its first scene with an empty profile.
struct Game {
    /// A new player sees the first battle's slides and the second battle's lesson; most tests play as one who has
    /// been through both.
    explicit Game(bool withSlides = false) {
        if (!withSlides) {
            Tutorial::TutorialUserData::SetIntro(true);
            Preferences::SetInt("Main2Tutorial", 2);
        }
        Scenes::LoadNow("Starter");
        EXPECT_TRUE(world.RunUntil([this] { return IsBattleOn(); }, 60)) << "the first mission has not begun";
    }

    bool IsBattleOn() const {
        const auto state = GameManager::CurrentState<State_Mission>();
        return state && state->Cannon() && !UIManager::CoverLayer()->GetElement<UICoverMain>()->IsActive();
    }

    void Enter(std::shared_ptr<DunmarTools::SMRoutineState> state) {
        GameManager::SetGameState(std::move(state));
        world.RunFrames(2);
    }

    /// Enters a state whose load ends the game as a damaged file, and checks that the energy is kept, in the wallet as
    /// on the disk that the game leaves.
    void EnterDamagedKeepingEnergy(std::shared_ptr<DunmarTools::SMRoutineState> state) {
        const int64_t energy = Player::Resources().Amount(ResourceType::EnergyCurrency);
        EXPECT_THROW(
            {
                Enter(std::move(state));
                world.Run(20);
            },
            DamagedFile);
        EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), energy);
        Preferences::Commit();  // as the game does as it ends
        EXPECT_NE(world.OnDisk("PlayerResources").find(fmt::format("\"EnergyCurrency\":{}", energy)),
                  std::string::npos);
    }

    /// The condition's own way: the last shell has been fired and has landed.
    void RunOutOfShells() {
        CannonFire::OnAmmunitionEmpty->Raise();
        const auto shell = std::make_shared<DamageData>();
        shell->IsPlayer = true;
        PhysicsBullet::OnDestroyed->Raise(shell);
    }

    bool Shows(std::string_view text) const { return !Visibility::LabelsWith(text).empty(); }

    /// Whether a text is shown as strongly as it will be: no window around it is still fading in.
    bool ShowsWhole(std::string_view text) const {
        const auto labels = Visibility::LabelsWith(text);
        if (labels.empty()) return false;
        float alpha = 1;
        for (Ref<Transform> at = labels.front()->GetTransform(); at; at = at->Parent()) {
            if (const auto group = at->GetObject()->Get<CanvasGroup>()) alpha *= group->Alpha();
        }
        return alpha == 1;
    }

    /// Taps away the mission's intro and the cards of the units met for the first time, which the battle waits for.
    void CloseIntro() {
        const auto button = [this]() -> const char* {
            return Shows("To battle") ? "To battle" : Shows("Got it") ? "Got it" : nullptr;
        };
        while (world.RunUntil([&] { return button() != nullptr; }, 3)) {
            world.Run(1.5);
            Testing::Touch(world).TapText(button());
            world.Run(1);
        }
    }

    /// Kills the enemies on the field and each group that their deaths bring on, until the mission is decided.
    void KillEveryEnemy() {
        const auto enemies = [] {
            std::vector<Ref<Unit>> alive;
            for (const auto& unit : *Unit::List) {
                if (unit && unit->IsAlive() && unit->GetTeam().id != Team::PlayerId) alive.push_back(unit);
            }
            return alive;
        };
        const auto mission = Scenes::Find<Mission>();
        ASSERT_TRUE(mission);
        const auto decided = [&mission] { return !mission->IsEnabled(); };
        while (!decided()) {
            for (const auto& unit : enemies()) unit->Die();
            if (decided()) break;
            // A group may come on a timer rather than by kills; a card that it brings holds the battle until closed.
            ASSERT_TRUE(world.RunUntil([&] { return decided() || !enemies().empty() || Shows("Got it"); }, 40))
                << "no more enemies came";
            if (Shows("Got it")) {
                world.Run(1.5);
                Testing::Touch(world).TapText("Got it");
            }
        }
    }

    /// The enemies of the mission, on the field or still to come, that have not fallen.
    static std::vector<std::string> EnemiesLeft() {
        std::vector<std::string> left;
        for (const auto& unit : Scenes::FindAll<Unit>(Inactive::Include)) {
            if (unit->IsAlive() && unit->GetTeam().id != Team::PlayerId) left.push_back(unit->GetObject()->Path());
        }
        return left;
    }

    Testing::World world;
};

/// Every mission of the first campaign: its Main missions, special operations and hot spots.
std::vector<MissionKey> CampaignMissions() {
    std::vector<MissionKey> keys;
    for (const auto& [mode, count] :
         {std::pair{MissionMode::Main, 18}, {MissionMode::Spec_Ops, 4}, {MissionMode::Hot_Spot, 3}}) {
        for (int id = 1; id <= count; ++id) keys.emplace_back(1, mode, id);
    }
    return keys;
}

TEST(State_Mission, TenReplaysLeaveAsManyObjectsAsTheFirstGo) {
    Game game;
    const MissionKey first(1, MissionMode::Main, 1);
    game.Enter(std::make_shared<State_Mission>(first, true, true));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.world.Run(1);
    const int objects = Scenes::ObjectCount();

    for (int replay = 0; replay < 10; ++replay) {
        game.Enter(std::make_shared<State_Mission>(first, true, true));
        ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60)) << "replay " << replay;
    }
    game.world.Run(1);
    EXPECT_EQ(Scenes::ObjectCount(), objects);
}

TEST(State_Mission, ASecondDamageLevelHitsHarderByTheTablesStep) {
    Game game;
    const MissionKey first(1, MissionMode::Main, 1);
    const auto damage = [] {
        return GameManager::CurrentState<State_Mission>()
            ->Cannon()
            .As<CannonController>()
            ->Data()
            ->damageData.BaseDamage();
    };
    const int before = damage();
    const int id = Player::Instance()->GetCurrentCannonID(CannonType::Artillery);
    ASSERT_EQ(Player::Instance()->GetUpgradeLevel(CannonType::Artillery, id, UpgradeType::Damage), 1);
    Player::Instance()->SetUpgradeLevel(CannonType::Artillery, id, UpgradeType::Damage, 2);

    game.Enter(std::make_shared<State_Mission>(first, true, true));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    const float step =
        UpgradeHelper::GetUpgradeParametersDelta(CannonType::Artillery, id, UpgradeType::Damage, 2, false)
            .ValueOr(ParameterType::Damage);
    ASSERT_GT(step, 0);
    EXPECT_EQ(damage() - before, static_cast<int>(step));
}

TEST(State_Mission, ClosingTheGameWithThePauseMenuOpenIsNoQuitFromTheBattle) {
    Game game;
    ASSERT_EQ(GameManager::CurrentState<State_Mission>()->MissionKey().missionMode, MissionMode::Main);
    WinStreakController::Instance()->SetWinCounter(3);
    UIManager::MainLayer()->GetElement<UICannonMenu>()->OnPause();
    game.world.Run(1);
    ASSERT_TRUE(UIManager::MainLayer()->GetElement<UIPauseMenu>()->IsActive());
    // The window is closed: the application tells every component before the scenes are torn down.
    game.world.App().Quit();
    Engine::World::Get().AnnounceQuit();
    EXPECT_EQ(WinStreakController::Instance()->WinCounter(), 3);
}

TEST(State_Mission, QuittingPaysNothingLeavesTimeRunningAndOpensTheMap) {
    Game game;
    const std::string wallet = Preferences::GetString("PlayerResources");
    Time::SetScale(0);
    GameManager::CurrentState<State_Mission>()->OnQuitPressed();
    ASSERT_TRUE(game.world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 60));
    game.world.Run(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Preferences::GetString("PlayerResources"), wallet);
    const auto map = UIManager::MainLayer()->GetElement<UIMap>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->IsActive());
}

// A mission whose file is damaged ends the game while it loads (here its time written wrong, which only its load
// meets): the battle never begins, and its energy is kept, in the wallet as on the disk that the game leaves.
TEST(State_Mission, AMissionThatCannotBeReadEndsTheGameAndTakesNoEnergy) {
    Game game;
    const std::string file = "scenes/missions/main-18.yaml";
    std::string text = Content::ReadText(file);
    ASSERT_NE(text.find("seconds: 210"), std::string::npos);
    game.world.WriteContent(file, text.replace(text.find("seconds: 210"), 12, "seconds: 2IO"));
    game.EnterDamagedKeepingEnergy(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 18), true, false));
}

// A battle begun while energy is unlimited costs no energy, also when the unlimited time ends while its scenes load,
// before the battle pays; one begun without it pays once, with or without energy to spare.
TEST(State_Mission, ABattleBegunUnderUnlimitedEnergyPaysNoneThoughTheTimeEndsAsItLoads) {
    for (const bool unlimited : {true, false}) {
        SCOPED_TRACE(unlimited ? "begun under unlimited energy" : "begun with energy of its own");
        Game game;
        Resource& energy = Player::Resources()[ResourceType::EnergyCurrency];
        energy.SetValue(5);
        if (unlimited)
            Player::Instance()->AddUnlimitedTimeToResource(ResourceType::EnergyCurrency, TimeSpan::FromSeconds(0.1));
        const auto battle = std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 3), true, false);
        game.Enter(battle);
        ASSERT_TRUE(game.world.RunUntil(
            [&] { return GameManager::CurrentState<State_Mission>() == battle && game.IsBattleOn(); }, 60));
        EXPECT_FALSE(Player::Resources().Get(ResourceType::EnergyCurrency).IsUnlimited());
        const std::optional<MissionData> data =
            MissionsConfig::Instance()->GetData(MissionKey(1, MissionMode::Main, 3));
        ASSERT_TRUE(data);
        EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency),
                  unlimited ? 5 : 5 - data->CostData.EnergyCost);
    }
}

TEST(State_Mission, WhileAMissionIsPlayedItIsTheCurrentMission) {
    Game game;
    const MissionKey story = CampaignManager::CurrentCampaignStoryMissionKey();
    EXPECT_EQ(CampaignManager::CurrentMissionKey(), story);
    const MissionKey hotSpot(1, MissionMode::Hot_Spot, 1);
    game.Enter(std::make_shared<State_Mission>(hotSpot, true, true));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    EXPECT_EQ(CampaignManager::CurrentMissionKey(), hotSpot);
    EXPECT_EQ(CampaignManager::CurrentCampaignStoryMissionKey(), story);
}

TEST(State_Mission, ABoughtSecondChanceGivesTenShellsABox) {
    Game game;
    const auto gun = GameManager::CurrentState<State_Mission>()->Cannon().As<CannonController>();
    game.RunOutOfShells();
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Resupply"); }, 5));
    EXPECT_EQ(Time::Scale(), 0);
    game.world.Run(1);
    Testing::Touch(game.world).TapText("Resupply");
    game.world.RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(gun->Data()->ammunitionData.ammoBoxData.AmmoCount(), 10);
    EXPECT_TRUE(gun->FireBehaviour()->CanFire);
    EXPECT_NE(Preferences::GetString("PlayerResources").find("\"HardCurrency\":15"), std::string::npos);
}

TEST(State_Mission, ADeclinedSecondChanceShowsTheResultAtOnceAndPaysATenth) {
    Game game;
    game.RunOutOfShells();
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Give up"); }, 5));
    game.world.Run(1);
    Testing::Touch(game.world).TapText("Give up");
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("failed"); }, 0.5f));
    EXPECT_NE(Preferences::GetString("PlayerResources").find("\"SoftCurrency\":225"), std::string::npos);
}

TEST(State_Mission, TheFirstBattleStandsStillUnderItsSlidesUntilTheyAreClosedOnce) {
    Game game(/*withSlides=*/true);
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("AIM THE GUN"); }, 5));
    EXPECT_EQ(Time::Scale(), 0);
    for (const char* button : {"Next", "Next", "Got it"}) {
        game.world.Run(1);
        Testing::Touch(game.world).TapText(button);
    }
    game.world.Run(1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Tutorial::TutorialUserData::Intro());

    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 1), true, true));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.world.Run(2);
    EXPECT_FALSE(game.Shows("AIM THE GUN"));
    EXPECT_EQ(Time::Scale(), 1);
}

namespace {

/// The bar of the loading screen in each frame that it held the clock, from its start to the battle, with the
/// renderer's cache off; the first is the bar before the hold. A slow machine's frames give the world only what their
/// game part left of the time that a hidden frame takes.
std::vector<float> BarWhileHeld(Game& game, bool slow) {
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>();
    const auto bar = cover->GetObject()->GetInChildren<Slider>(Inactive::Include);
    EXPECT_TRUE(bar);
    if (!bar) return {};
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 1), true, true));
    std::vector<float> held;
    float before = 0;
    for (int frame = 0; frame < 600 && cover->IsActive(); frame++) {
        if (slow && !held.empty()) usleep(390'000);
        game.world.App().Draw();
        game.world.RunFrames(1);
        const bool holds = cover->IsActive() && Time::Scale() == 0;
        if (holds && held.empty()) held.push_back(before);
        if (holds) held.push_back(bar->Value());
        before = bar->Value();
    }
    return held;
}

}  // namespace

// With the renderer's cache off, nothing that the battle draws has been compiled yet: the loading screen stays up
// with the clock held while the world behind it is drawn unseen, its bar moving on each frame it holds, and once it
// has gone the clock runs again. However long it holds, the bar lacks at least the share of the longest hold still to
// come, so that on a machine slow enough to hold long it does not stand near full for most of the wait.
TEST(State_Mission, ALoadingScreenHeldForTheWorldToBeDrawnMovesItsBarAndHoldsTheClockUntilItGoes) {
    const Testing::CacheOff cacheOff;
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow frames" : "frames as they come");
        Game game;
        const std::vector<float> held = BarWhileHeld(game, slow);
        ASSERT_GE(held.size(), 3u) << "the loading screen did not hold";
        const std::size_t frames = held.size() - 1;
        EXPECT_LE(frames, UICoverMain::MostFramesHeld + 1u);
        if (slow) EXPECT_GE(frames, 10u) << "the frames were not slow enough to hold long";
        const float lacking = 1.0f - held.front();
        for (std::size_t frame = 1; frame < held.size(); frame++) {
            SCOPED_TRACE(fmt::format("frame {} of {}", frame, frames));
            EXPECT_GT(held[frame], held[frame - 1]);
            const float toCome =
                static_cast<float>(UICoverMain::MostFramesHeld + 1 - frame) / (UICoverMain::MostFramesHeld + 1);
            EXPECT_GE(1.0f - held[frame], lacking * toCome - 1e-5f);
        }
        EXPECT_LT(held.back(), 1.0f);
        game.world.Run(1);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_TRUE(game.IsBattleOn());
    }
}

// The second battle's lesson begins with the commander's words while the shells panel stands in the lower right.
TEST(State_Mission, TheSecondBattlesCommanderSpeaksClearOfTheShellsPanel) {
    Testing::World world;
    Tutorial::TutorialUserData::SetIntro(true);
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 2);
    Scenes::LoadNow("Starter");
    ASSERT_TRUE(world.RunUntil([] { return !Visibility::LabelsWith("To battle").empty(); }, 60));
    world.Run(1.5f);
    Testing::Touch(world).TapText("To battle");
    const auto shown = [](std::string_view path) {
        const auto object = Scenes::FindObject(path);
        return object && Visibility::IsShown(object);
    };
    ASSERT_TRUE(world.RunUntil([&] { return shown("tutorial-commander/Figure"); }, 20));
    ASSERT_TRUE(shown("CannonHUD/Shells"));
    const auto rectOf = [](std::string_view path) { return RectTransform::Of(Scenes::FindObject(path))->ScreenRect(); };
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2400, 1080}, {800, 600}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetSize(width, height);
        world.Run(0.5f);
        for (const char* part : {"tutorial-commander/Figure", "tutorial-commander/Speech"})
            EXPECT_FALSE(rectOf(part).Overlaps(rectOf("CannonHUD/Shells"))) << part;
    }
}

// A battle opens on its intro's camera with a cut. Nothing drawn behind the loading screen may leave a view for the
// intro to blend in from: the flight to the gun after "To battle" would then come in already under way. So also where
// the screen is held while the world is drawn unseen (the renderer's cache off), and the gun's camera is seen there.
TEST(State_Mission, TheSecondBattlesIntroOpensOnItsCameraWithoutABlend) {
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn with the cache off" : "not drawn");
        const std::optional<Testing::CacheOff> cacheOff =
            drawn ? std::optional<Testing::CacheOff>(std::in_place) : std::nullopt;
        Testing::World world;
        Tutorial::TutorialUserData::SetIntro(true);
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 2);
        Scenes::LoadNow("Starter");
        const auto introForemost = [] {
            const Ref<VirtualCamera> foremost = VirtualCamera::Foremost();
            return foremost && foremost->GetObject()->Name() == "vcam Intro";
        };
        for (int frame = 0; frame < 3600 && !introForemost(); frame++) {
            world.RunFrames(1);
            if (drawn) world.App().Draw();
        }
        ASSERT_TRUE(introForemost());
        const Ref<CameraBrain> brain = CameraController::Instance()->CameraRigBrain();
        ASSERT_TRUE(brain);
        EXPECT_FALSE(brain->IsBlending()) << "the intro's camera came in as a blend from a view nobody saw";
    }
}

// The second battle's lesson picks out a lorry with a beam whose lamp lights the ground around it. Behind the loading
// screen the beam is shown on the lorry for one unseen drawing of the world and put away: nothing of it is left in the
// seen world when the screen goes, and the lesson shows that same beam on the lorry in its turn.
TEST(State_Mission, TheSecondBattlesBeamShownAheadIsPutAwayUntilTheLessonShowsIt) {
    Testing::World world;
    Tutorial::TutorialUserData::SetIntro(true);
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 2);
    Scenes::LoadNow("Starter");
    const auto beamOnLorry = [] {
        const Ref<SceneObject> lorry = Scenes::FindObject("Lorry1");
        for (const Ref<SunlightEffect>& beam : Scenes::FindAll<SunlightEffect>()) {
            if (!lorry || beam->GetTransform()->Parent() != lorry->GetTransform()) continue;
            for (const Ref<Light>& lamp : Scenes::FindAll<Light>()) {
                if (lamp->GetTransform()->Parent() == beam->GetTransform() && lamp->color.r > 0) return beam;
            }
        }
        return Ref<SunlightEffect>();
    };
    ASSERT_TRUE(world.RunUntil([] { return !Visibility::LabelsWith("To battle").empty(); }, 60));
    EXPECT_EQ(Scenes::FindAll<SunlightEffect>(Inactive::Include).size(), 1u) << "no beam was shown ahead";
    EXPECT_TRUE(Scenes::FindAll<SunlightEffect>().empty()) << "a beam is left in the seen world";

    world.Run(1.5f);
    Testing::Touch touch(world);
    touch.TapText("To battle");
    ASSERT_TRUE(world.RunUntil([] { return Scenes::FindObject("tutorial-commander/Figure") != nullptr; }, 20));
    world.Run(1);
    touch.Tap(Scenes::FindObject("tutorial-commander/Figure"));
    ASSERT_TRUE(world.RunUntil([&] { return beamOnLorry() && beamOnLorry()->Alpha() > 0; }, 10));
    EXPECT_EQ(Scenes::FindAll<SunlightEffect>(Inactive::Include).size(), 1u);
}

// With the renderer's cache off, the second battle's beam is drawn ahead in frames that stand still under the loading
// screen: the frame in which the screen starts to go compiles nothing for it, and costs no more than the frames after.
TEST(State_Mission, TheSecondBattlesBeamIsMadeBeforeTheFrameThatTakesTheLoadingScreenAway) {
    const Testing::CacheOff cacheOff;
    Testing::World world;
    Tutorial::TutorialUserData::SetIntro(true);
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 2);
    Scenes::LoadNow("Starter");
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>();
    const auto cpuOfAFrame = [&] {
        const Stopwatch cpu = Stopwatch::ThreadCpu();
        Testing::DrawnFrame(world);
        return cpu.Seconds();
    };
    std::optional<double> going;
    for (int frame = 0, up = false; frame < 3600 && !going; frame++) {
        const double cpu = cpuOfAFrame();
        if (up && cover->IsPlaying()) going = cpu;
        up = Testing::LoadingScreenStandsOver<State_Mission>();
    }
    ASSERT_TRUE(going) << "the loading screen never went";
    double after = 0;
    for (int frame = 0; frame < 5; frame++) after = std::max(after, cpuOfAFrame());
    EXPECT_LT(*going, 2 * after + 0.01) << "the frames after it took up to " << after << " s";
}

TEST(State_Mission, AWinAfterTheFirstMissionsLeavesTheMapItsNewsAndGoesToTheLobby) {
    Game game;
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 5);
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 5), true, false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.CloseIntro();
    game.KillEveryEnemy();
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Claim"); }, 10));
    game.world.Run(2);
    Testing::Touch(game.world).TapText("Claim");
    ASSERT_TRUE(game.world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 10));
    EXPECT_NE(Preferences::GetString(AdditionalMapStates::PrefsKey).find("MissionModeUnlockedWrap"), std::string::npos);
}

/// Destroys the boards of the range that are up; gives how many.
int DestroyTheBoardsThatAreUp(const Ref<TargetsController>& range) {
    int destroyed = 0;
    for (const Ref<Target>& target : range->Targets()) {
        if (!target->IsEnabled() || target->IsDead()) continue;
        const auto shell = std::make_shared<DamageData>();
        shell->baseDamage = 1000;
        shell->IsPlayer = true;
        target->TakeDamage(shell);
        ++destroyed;
    }
    return destroyed;
}

/// Destroys the boards that are up, round after round as they come back, until the range has scored at least so much.
void ScoreOnTheRange(Game& game, float atLeast) {
    const auto range = Scenes::Find<TargetsController>();
    ASSERT_TRUE(range);
    while (range->Scores() < atLeast) {
        DestroyTheBoardsThatAreUp(range);
        game.world.Run(1);
    }
}

TEST(State_Mission, TheRangeEndsWithTheClockAndPaysEachTierOnceADay) {
    Game game;
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 6);
    const MissionKey key(1, MissionMode::Daily, 1);
    DailyManager& daily = *DailyManager::Instance();
    const PolygonConfig& tiers = *PolygonConfig::Instance();
    struct Run {
        float score;
        int previousLevel;
    };
    for (const auto [score, previousLevel] : {Run{250, 0}, Run{120, 2}}) {
        SCOPED_TRACE(score);
        const ResourcePack before = daily.GetCampaignMissionIncome(key);
        game.Enter(std::make_shared<State_Mission>(key, true, false));
        ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
        game.CloseIntro();
        const auto gun = GameManager::CurrentState<State_Mission>()->Cannon().As<CannonController>();
        EXPECT_TRUE(gun->FireBehaviour()->Ammunition().ammoBoxData.IsEndless) << "the range has endless rockets";
        ScoreOnTheRange(game, score);
        const int scored = Scenes::Find<IsScored>()->Count();
        ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Claim"); }, 100)) << "the clock ends the range";

        const int level = tiers.GetReachedMilestone(static_cast<float>(scored), 1);
        EXPECT_EQ(daily.DailyMissionTodayProgress(), std::max(level, previousLevel));
        const ResourcePack paid =
            tiers.GetRewardPack(static_cast<float>(scored), std::max(0, level - previousLevel), 1);
        ResourcePack income = daily.GetCampaignMissionIncome(key);
        EXPECT_EQ(income.Amount(ResourceType::HardCurrency) - before.Amount(ResourceType::HardCurrency),
                  paid.Amount(ResourceType::HardCurrency));
        EXPECT_EQ(income.Amount(ResourceType::PlayerEXP) - before.Amount(ResourceType::PlayerEXP),
                  paid.Amount(ResourceType::PlayerEXP));
        EXPECT_GT(paid.Amount(ResourceType::PlayerEXP), 0);
        if (previousLevel >= level) EXPECT_EQ(paid.Amount(ResourceType::HardCurrency), 0) << "no new tier, no gold";
    }
}

TEST(State_Mission, ABoardDestroyedAfterCeaseFireScoresNothing) {
    Game game;
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 6);
    const MissionKey key(1, MissionMode::Daily, 1);
    const ResourcePack before = DailyManager::Instance()->GetCampaignMissionIncome(key);
    game.Enter(std::make_shared<State_Mission>(key, true, false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.CloseIntro();
    ScoreOnTheRange(game, 100);
    const auto mission = Scenes::Find<Mission>();
    ASSERT_TRUE(game.world.RunUntil([&] { return !mission->IsEnabled(); }, 100)) << "the clock ends the range";
    const int scored = Scenes::Find<IsScored>()->Count();
    const auto hits = RewardManager::GetPolygonData().TargetsCount;

    // Shells still in the air when the clock runs out.
    ASSERT_GT(DestroyTheBoardsThatAreUp(Scenes::Find<TargetsController>()), 0);
    EXPECT_EQ(Scenes::Find<IsScored>()->Count(), scored) << "the bar and the points stand";
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Claim"); }, 10));
    EXPECT_EQ(RewardManager::GetPolygonData().TargetsCount, hits) << "the result counts only the hits before";
    EXPECT_EQ(RewardManager::GetPolygonData().Scores, static_cast<float>(scored));
    const int level = PolygonConfig::Instance()->GetReachedMilestone(static_cast<float>(scored), 1);
    const ResourcePack paid = PolygonConfig::Instance()->GetRewardPack(static_cast<float>(scored), level, 1);
    const ResourcePack income = DailyManager::Instance()->GetCampaignMissionIncome(key);
    EXPECT_EQ(income.Amount(ResourceType::HardCurrency) - before.Amount(ResourceType::HardCurrency),
              paid.Amount(ResourceType::HardCurrency));
}

// The range's score panel, with its tiers, is the tallest list of goals; the message that ends it stands below.
TEST(State_Mission, TheRangesCeaseFireStandsClearOfItsScorePanel) {
    Game game;
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 6);
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Daily, 1), true, false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.CloseIntro();
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Cease fire! Time is up."); }, 100));
    const auto rectOf = [](std::string_view path) { return RectTransform::Of(Scenes::FindObject(path))->ScreenRect(); };
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}, {2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetSize(width, height);
        game.world.RunFrames(2);
        EXPECT_FALSE(rectOf("BattleMessage/Line").Overlaps(rectOf("Conditions/Panel")));
    }
}

TEST(State_Mission, EachCountedKillOfTheFirstMissionReachesTheOnboardingFunnel) {
    Game game;
    game.world.Run(1);
    const auto enemy = std::ranges::find_if(*Unit::List, [](const Ref<Unit>& unit) {
        return unit && unit->GetTeam().id != Team::PlayerId && !unit->DontUseInConditions();
    });
    ASSERT_NE(enemy, Unit::List->end());
    EXPECT_FALSE(Preferences::HasKey("tutorial_event_step_70"));
    (*enemy)->Die();
    EXPECT_TRUE(Preferences::HasKey("tutorial_event_step_70"));
}

// A group whose kill goal the groups before it cannot reach never comes on, and its mission can never be won; a goal
// met before the last group has come ends the mission with that group unfought. Every mission brings its groups on by
// the kills since the battle began, or by its clock, so even a group that falls in the frame it comes on counts, and
// none is won while an enemy of it still stands.
TEST(State_Mission, EveryMissionIsWonByKillingEachGroupAsItComesOnAndOnlyOnceAllHaveFallen) {
    Game game;
    for (const MissionKey& key : CampaignMissions()) {
        SCOPED_TRACE(key.ToString());
        game.Enter(std::make_shared<State_Mission>(key, true, false));
        ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
        game.CloseIntro();
        game.KillEveryEnemy();
        EXPECT_THAT(Game::EnemiesLeft(), testing::IsEmpty());
        EXPECT_TRUE(game.world.RunUntil([&] { return game.Shows("Claim"); }, 10));
    }
}

// A target farther out than the gun's field of play cannot be told from the ground; groups that come later count too.
TEST(State_Mission, EveryEnemyOfEveryMissionStartsBetween60And250MetresFromTheGun) {
    Game game;
    for (const MissionKey& key : CampaignMissions()) {
        SCOPED_TRACE(key.ToString());
        const auto state = std::make_shared<State_Mission>(key, true, false);
        game.Enter(state);
        ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn() && state->Mission(); }, 60));
        const auto mission = state->Mission();
        ASSERT_TRUE(mission && mission->cannonPoint);
        const Vector3 gun = mission->cannonPoint->Position();
        std::vector<std::string> outside;
        for (const auto& unit : Scenes::FindAll<Unit>(Inactive::Include)) {
            if (unit->GetTeam().id == Team::PlayerId) continue;
            // A train waits hidden in its tunnel and comes into the field along its rails.
            if (unit->Get<Template::Trains::TrainCar>() || unit->GetInParents<Template::Trains::TrainCar>()) continue;
            const Vector3 at = unit->GetTransform()->Position();
            const float distance = glm::length(glm::vec2(at.x - gun.x, at.z - gun.z));
            if (distance < 60.0f || distance > 250.0f) {
                outside.push_back(unit->GetObject()->Path() + " at " + std::to_string(static_cast<int>(distance)) +
                                  " m");
            }
        }
        EXPECT_THAT(outside, testing::IsEmpty());
        game.CloseIntro();
        game.KillEveryEnemy();
    }
}

TEST(State_Mission, ASecondMainWinInARowPaysTheStreakBonus) {
    Game game;
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 5);
    const auto win = [&game](int id) {
        game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, id), true, false));
        EXPECT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60)) << "mission " << id;
        game.CloseIntro();
        const int before = Player::Resources().Amount(ResourceType::SoftCurrency);
        game.KillEveryEnemy();
        // The win pays at once; what the wait brings besides, a level's reward for one, is not the mission's.
        const int paid = Player::Resources().Amount(ResourceType::SoftCurrency) - before;
        EXPECT_TRUE(game.world.RunUntil([&] { return game.Shows("Claim"); }, 10)) << "mission " << id;
        return paid;
    };
    EXPECT_EQ(win(5), 900);
    EXPECT_EQ(win(6), 1050);
}

// The level is reached as the result opens; its own window in the hangar counts its reward into the header.
TEST(State_Mission, AWinThatReachesALevelLeavesItsRewardOutOfTheResultsHeader) {
    Game game;
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 5);
    const int level = Player::Level();
    const LevelData* next = PlayerLevelsConfig::Instance()->GetLevelData(level + 1);
    ASSERT_NE(next, nullptr);
    Player::Resources().Get(ResourceType::PlayerEXP).SetValue(next->ExpNeeded - 1);
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 5), true, false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.CloseIntro();
    const ResourceType types[] = {ResourceType::SoftCurrency, ResourceType::HardCurrency};
    std::map<ResourceType, int64_t> paid;
    for (const ResourceType type : types) paid[type] = -Player::Resources().Amount(type);
    game.KillEveryEnemy();
    for (const ResourceType type : types) paid[type] += Player::Resources().Amount(type);
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Claim"); }, 10));
    ASSERT_EQ(Player::Level(), level + 1);
    const ResourcePack levelPaid = *Player::Instance()->PaidLevelReward(level + 1);
    ASSERT_GT(levelPaid.Amount(ResourceType::SoftCurrency), 0);
    const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
    for (const ResourceType type : types) {
        EXPECT_EQ(header->GetHeaderItem(type)->Value(),
                  Player::Resources().Amount(type) - paid[type] - levelPaid.Amount(type))
            << static_cast<int>(type);
    }
}

TEST(State_Mission, AWinReachesTheDiskBeforeTheFrameThatShowsItIsDrawnHoweverRecentTheLastSave) {
    Game game;
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 2);
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 2), true, false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.CloseIntro();
    const auto mission = Scenes::Find<Mission>();
    ASSERT_TRUE(mission);
    // The frame of the win draws the last enemy blowing up: by then the win is on the disk.
    std::vector<std::string> unsaved;
    int wins = 0;
    const auto won = Mission::OnMissionComplete->SubscribeStatic([&] {
        ++wins;
        for (const char* key : {"CampaignProgress", "PlayerResources"})
            if (game.world.OnDisk(key) != Preferences::GetString(key)) unsaved.emplace_back(key);
    });
    const auto enemies = [] {
        std::vector<Ref<Unit>> alive;
        for (const auto& unit : *Unit::List) {
            if (unit && unit->IsAlive() && unit->GetTeam().id != Team::PlayerId) alive.push_back(unit);
        }
        return alive;
    };
    // Each group falls just after a save, so that the last of them wins well within the interval of frames' saves.
    while (mission->IsEnabled()) {
        ASSERT_TRUE(Preferences::Commit());
        for (const auto& unit : enemies()) unit->Die();
        if (game.world.RunUntil([&] { return !mission->IsEnabled(); }, Preferences::CommitInterval / 2)) break;
        ASSERT_TRUE(game.world.RunUntil([&] { return !enemies().empty() || game.Shows("Got it"); }, 40));
        if (game.Shows("Got it")) {
            game.world.Run(1.5);
            Testing::Touch(game.world).TapText("Got it");
        }
    }
    Mission::OnMissionComplete->Unsubscribe(won);
    EXPECT_EQ(wins, 1);
    EXPECT_THAT(unsaved, testing::IsEmpty()) << "a kill as the win's frame is drawn would lose the win";
    game.world.RunFrames();
    for (const char* key : {"CampaignProgress", "PlayerResources"})
        EXPECT_EQ(game.world.OnDisk(key), Preferences::GetString(key)) << key << ": a kill now would lose the win";
}

TEST(State_Mission, ALossAndItsPayReachTheDiskBeforeTheFrameThatShowsItIsDrawnHoweverRecentTheLastSave) {
    Game game;
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 2), true, false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.CloseIntro();
    const auto mission = Scenes::Find<Mission>();
    ASSERT_TRUE(mission && !mission->loseConditions.empty());
    Mission::OnMissionFailed->Raise(mission, mission->loseConditions.front());
    // The battle offers a second chance first; giving it up pays a part of the reward.
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Give up"); }, 10));
    game.world.Run(1);  // the window comes in
    ASSERT_TRUE(Preferences::Commit());
    const std::string before = Preferences::GetString("PlayerResources");
    {
        const Testing::SavedBeforeDrawn saved(game.world, {"PlayerResources"});
        Testing::Touch(game.world).TapText("Give up");
        ASSERT_TRUE(game.world.RunUntil([&] { return Preferences::GetString("PlayerResources") != before; }, 0.1f));
        EXPECT_EQ(saved.Changes(), 1);
        EXPECT_THAT(saved.Unsaved(), testing::IsEmpty()) << "a kill as the loss's frame is drawn would lose its pay";
    }
    game.world.RunFrames();
    EXPECT_EQ(game.world.OnDisk("PlayerResources"), Preferences::GetString("PlayerResources"))
        << "a kill now would lose the loss's pay";
}

TEST(State_Mission, ThePlayerIsToldOnceThatSavingFailsAndOnceThatItWorksAgain) {
    Game game;
    game.world.AllowError("Cannot save the game");
    const auto tap = [&game](std::string_view text) {
        game.world.Run(1);
        Testing::Touch(game.world).TapText(std::string(text));
        game.world.Run(1);
    };
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit room{1'000'000, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &room);
    Preferences::SetString("Filler", std::string(2'000'000, 'x'));
    const bool toldFailing = game.world.RunUntil([&] { return game.Shows("cannot be saved right now"); }, 2);
    // Read at once, even over the loading cover's picture.
    const bool toldWhole = game.ShowsWhole("cannot be saved right now");
    if (toldFailing) tap("OK");
    game.world.Run(2);
    const bool toldTwice = game.Shows("cannot be saved right now");
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);
    ASSERT_TRUE(toldFailing);
    EXPECT_TRUE(toldWhole) << "the first frame of the message is faded";
    EXPECT_FALSE(toldTwice) << "frames that still cannot save tell it again";

    Preferences::DeleteKey("Filler");
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("The game is saved again"); }, 2));
    EXPECT_TRUE(game.ShowsWhole("The game is saved again"));
    tap("OK");
    game.world.Run(2);
    EXPECT_FALSE(game.Shows("saved again"));
    EXPECT_EQ(game.world.Logged("Cannot save the game"), 1);
    EXPECT_EQ(game.world.Logged("The game is saved again"), 1);
}

// A full disk, then a folder that may not be written to, with no commit that works between them: the second cause is
// told in place of the first, since what the player can put right is another thing.
TEST(State_Mission, ASavingFailureWhoseCauseChangesIsToldAgain) {
    Game game;
    game.world.AllowError("Cannot save the game");
    game.world.AllowError("Cannot write the copy");
    std::optional<Testing::SavingFails> fails(std::in_place);
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("the disk may be full"); }, 2));
    EXPECT_FALSE(game.Shows("not allowed to write"));

    const std::filesystem::path folder = game.world.DataFolder();
    {
        const Testing::WithoutOverride asAUser;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const bool toldRefused = game.world.RunUntil([&] { return game.Shows("not allowed to write"); }, 2);
        game.world.Run(1);  // the window withdrawn goes
        const bool stillFull = game.Shows("the disk may be full");
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        EXPECT_TRUE(toldRefused);
        EXPECT_FALSE(stillFull) << "what was told of the first cause holds no longer";
    }
    fails.reset();
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("The game is saved again"); }, 2));
    game.world.Run(1);
    EXPECT_FALSE(game.Shows("not allowed to write"));
}

// A mark that a window or a marker was shown reaches the system's cache in its own frame: a kill right after it does
// not bring the start offer, the no-ads banner or a gun's new-marker back at the next start.
TEST(State_Mission, AShownMarkSurvivesAKillRightAfterItsFrame) {
    Game game;
    const CannonKey gun{CannonType::Artillery, 2};
    const std::pair<std::string_view, std::function<void()>> marks[] = {
        {Player::StartCannonOfferPref, [] { Player::Instance()->SetStartCannonShown(1); }},
        {"NoAds_Banner", [] { Vuroza::Shop::ShopController::Instance()->NoAdsController()->MarkAsIntroduced(); }},
        {"CannonsNewMarkers", [&] { CannonsManager::Instance()->SetCannonNewMark(gun, true); }},
        {"CannonsNewMarkers", [&] { CannonsManager::Instance()->SetCannonNewMark(gun, false); }},
    };
    for (const auto& [key, mark] : marks) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Preferences::Commit());
        mark();
        game.world.RunFrames(1);
        EXPECT_EQ(game.world.OnDisk(key), Preferences::AsText(key));
    }
}

bool QuitTheMission(Game& game) {
    GameManager::CurrentState<State_Mission>()->OnQuitPressed();
    return game.world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 60);
}

/// Whether a player at the eighth mission is in a battle again once the wait for the first ad of a run has passed.
bool BackInABattlePastTheFirstAdWait(Game& game) {
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 8);
    // The lobby would wait for an answer to the start offer and to the starter pack's and the no-ads banners.
    Player::Instance()->SetStartCannonShown(1);
    Vuroza::Shop::ShopController::Instance()->StarterPackController()->MarkBannerShown();
    Vuroza::Shop::ShopController::Instance()->NoAdsController()->MarkAsIntroduced();
    if (!QuitTheMission(game)) return false;
    game.world.Run(70);
    // The first mission, which opens without an intro to close.
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 1), true, true));
    return game.world.RunUntil([&] { return game.IsBattleOn(); }, 60);
}

TEST(State_Mission, APlayerWhoBoughtNoAdsSeesNoAdAfterAMission) {
    Game game;
    Preferences::SetInt("NoAds", 1);
    ASSERT_TRUE(BackInABattlePastTheFirstAdWait(game));
    ASSERT_TRUE(GameManager::Instance()->AdsManager()->CanShowInterstitialByTime());
    EXPECT_TRUE(QuitTheMission(game));
    EXPECT_FALSE(Preferences::HasKey("InterstitialTimer"));
}

// What counts is how far the story has come, not the mission just played: here the first, replayed.
TEST(State_Mission, NoAdFollowsAMissionUntilTheStoryHasReachedItsSeventhInEitherGroup) {
    for (const auto& [group, reached, shown] : std::vector<std::tuple<const char*, int, bool>>{
             {"GROUP_A", 6, false}, {"GROUP_A", 7, true}, {"GROUP_B", 6, false}, {"GROUP_B", 7, true}}) {
        SCOPED_TRACE(testing::Message() << group << ", the story at mission " << reached);
        Game game;
        Preferences::SetString("AB_GROUP", group);
        const auto ads = GameManager::Instance()->AdsManager();
        ads->AdminDisableInterstitial = false;
        ads->AdminGrantRewarded = false;
        ASSERT_TRUE(BackInABattlePastTheFirstAdWait(game));
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, reached);
        ASSERT_TRUE(ads->CanShowInterstitialByTime());

        GameManager::CurrentState<State_Mission>()->OnQuitPressed();
        bool adShown = false;
        ASSERT_TRUE(game.world.RunUntil(
            [&] {
                adShown = adShown || game.Shows("Ad placeholder");
                return GameManager::CurrentState<State_Menu>() != nullptr;
            },
            60));
        EXPECT_EQ(adShown, shown);
    }
}

TEST(State_Mission, TheRewardedAdAfterAMissionPromisesNoRewardWhereTheBonusDoes) {
    Game game;
    // The group of every player whose install id the services kit never gave.
    Preferences::SetString("AB_GROUP", "GROUP_B");
    const auto ads = GameManager::Instance()->AdsManager();
    ads->AdminGrantRewarded = false;
    ASSERT_TRUE(BackInABattlePastTheFirstAdWait(game));

    GameManager::CurrentState<State_Mission>()->OnQuitPressed();
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Ad placeholder"); }, 30));
    // Its texts are placed in the frame after it opens.
    game.world.Run(1);
    EXPECT_FALSE(game.Shows("get your reward")) << "the card promises a reward that the ad after a mission never gives";
    ASSERT_TRUE(game.world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 60));
    EXPECT_TRUE(Preferences::HasKey("InterstitialTimer")) << "the ad was not watched to its end";

    const auto adapter = GameManager::Instance()->ApplovinController();
    ASSERT_TRUE(
        game.world.RunUntil([&] { return adapter->RewardedStatus() == Template::Ads::AdProcessingStatus::Ready; }, 10));
    auto bonus = ads->TryShowRewarded(true, "AfterMission_Bonus");
    game.world.Start(bonus.Execute());
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Ad placeholder"); }, 30));
    game.world.Run(1);
    EXPECT_TRUE(game.Shows("Watch to the end to get your reward"));
}

TEST(State_Mission, AReplayStartsItsBattleWithTheNextAdLoadedInEitherGroup) {
    using Template::Ads::AdProcessingStatus;
    for (const char* group : {"GROUP_A", "GROUP_B"}) {
        SCOPED_TRACE(group);
        Game game;
        Preferences::SetString("AB_GROUP", group);
        const auto ads = GameManager::Instance()->AdsManager();
        ads->AdminGrantRewarded = false;
        ads->AdminDisableInterstitial = false;
        ASSERT_TRUE(BackInABattlePastTheFirstAdWait(game));

        // A replay goes from the battle's end into the next battle without the lobby, which would load an ad.
        GameManager::CurrentState<State_Mission>()->OnReplay();
        ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Ad placeholder"); }, 30));
        ASSERT_TRUE(game.world.RunUntil([&] { return !game.Shows("Ad placeholder") && game.IsBattleOn(); }, 60));
        const auto adapter = GameManager::Instance()->ApplovinController();
        const bool isRewarded = std::string_view(group) == "GROUP_B";
        EXPECT_TRUE(game.world.RunUntil(
            [&] {
                return (isRewarded ? adapter->RewardedStatus() : adapter->InterstitialStatus()) ==
                       AdProcessingStatus::Ready;
            },
            10))
            << "the battle's bonus and the ad at its end would find no ad";
    }
}

TEST(State_Mission, EverySixthAdWatchedAfterAMissionBringsTheOfferOfNoAdsInEitherGroup) {
    // A build that shows no ads passes each as watched, unseen: that counts for neither group.
    for (const auto [group, shown] : std::vector<std::pair<const char*, bool>>{
             {"GROUP_A", true}, {"GROUP_B", true}, {"GROUP_A", false}, {"GROUP_B", false}}) {
        SCOPED_TRACE(testing::Message() << group << (shown ? ", shown" : ", unseen"));
        Game game;
        Preferences::SetString("AB_GROUP", group);
        const auto ads = GameManager::Instance()->AdsManager();
        ads->AdminGrantRewarded = !shown;
        ads->AdminDisableInterstitial = !shown;
        ASSERT_TRUE(BackInABattlePastTheFirstAdWait(game));
        ads->SetInterstitialCount(5);

        GameManager::CurrentState<State_Mission>()->OnQuitPressed();
        if (shown) ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Ad placeholder"); }, 30));
        ASSERT_TRUE(game.world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 60));
        if (shown) {
            EXPECT_TRUE(game.world.RunUntil([&] { return game.Shows("NO ADS"); }, 10))
                << "the ad watched is not counted";
            EXPECT_EQ(ads->InterstitialCount(), 0) << "the offer restarts the count";
        } else {
            game.world.Run(10);
            EXPECT_FALSE(game.Shows("NO ADS")) << "an ad never shown is counted";
            EXPECT_EQ(ads->InterstitialCount(), 5);
        }
    }
}

}  // namespace

TEST(State_Mission, TheHayBarnsTanksFireBackAtTheGunsUnitOnceADepotBurnsAndAgainAtEachHitAfterARepair) {
    Game game;
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 4), true, false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    game.CloseIntro();

    // The gun stands on the mission's unit at its point; its own has stood down.
    const auto gun = GameManager::CurrentState<State_Mission>()->Cannon().As<CannonController>();
    const auto unit = Scenes::FindObject("CannonPoint/Gun")->Get<PlayerUnit>();
    ASSERT_TRUE(unit);
    EXPECT_EQ(gun->GetPlayerUnit(), unit);
    EXPECT_EQ(unit->HP(), gun->Data()->cannonArmorData.TotalHP());
    EXPECT_FALSE(gun->GetTransform()->Find("Unit")->GetObject()->IsActiveSelf());

    const auto target = [](const char* tank) {
        return Scenes::FindObject(tank)->Get<Unit>()->GetFightTargetSelector()->CurrentTarget();
    };
    const auto hitTank2 = [] {
        const auto shell = std::make_shared<DamageData>();
        shell->baseDamage = 5;
        shell->IsPlayer = true;
        Scenes::FindObject("Tank2")->Get<Unit>()->TakeDamage(shell);
    };
    game.world.Run(5);
    EXPECT_FALSE(target("Tank1"));
    EXPECT_FALSE(target("Tank2"));
    hitTank2();
    game.world.Run(1);
    EXPECT_FALSE(target("Tank1"));
    EXPECT_EQ(target("Tank2"), unit.As<IFightTarget_Ihw>());
    Scenes::FindObject("Lorry1")->Get<Unit>()->Die();
    game.world.Run(1);
    EXPECT_EQ(target("Tank1"), unit.As<IFightTarget_Ihw>());
    EXPECT_EQ(target("Tank2"), unit.As<IFightTarget_Ihw>());
    EXPECT_TRUE(game.world.RunUntil([&] { return unit->IsDamaged(); }, 40)) << "no tank shell reached the gun";

    unit->ApplyDeathDamage();
    ASSERT_TRUE(game.world.RunUntil([&] { return game.Shows("Repair"); }, 5));
    game.world.Run(1);
    Testing::Touch(game.world).Tap(Scenes::FindObject("defeat-restart/Panel/Buttons/Restart"));
    game.world.RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(unit->IsAlive());
    EXPECT_EQ(unit->HP(), unit->MaxHP());

    // The tanks let go of the gun when it fell; a shell of the player's brings a tank's fire back.
    game.world.Run(1);
    EXPECT_FALSE(target("Tank2"));
    hitTank2();
    game.world.Run(1);
    EXPECT_EQ(target("Tank2"), unit.As<IFightTarget_Ihw>());
    EXPECT_FALSE(target("Tank1"));
}

TEST(State_Mission, EnergyBoughtForAReplayOverTheBattleIsKeptWithoutAHeaderToFlyTo) {
    Game game;
    game.Enter(std::make_shared<State_Mission>(MissionKey(1, MissionMode::Main, 4), true, false));
    ASSERT_TRUE(game.world.RunUntil([&] { return game.IsBattleOn(); }, 60));
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
    Player::Resources()[ResourceType::SoftCurrency].SetValue(5000);
    GameManager::CurrentState<State_Mission>()->OnReplay();
    game.world.Run(1);
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    ASSERT_TRUE(popup->IsActive());
    Testing::Touch(game.world).Tap(popup->GetTransform()->Find("Panel/Body/Offers/Exchange/Button"));
    game.world.Run(1);

    EXPECT_FALSE(popup->IsActive());
    const int64_t energy = Player::Resources().Amount(ResourceType::EnergyCurrency);
    EXPECT_GT(energy, 0);
    EXPECT_NE(game.world.OnDisk("PlayerResources").find(fmt::format("\"EnergyCurrency\":{}", energy)),
              std::string::npos);
    const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
    EXPECT_FALSE(header->IsActive());
    EXPECT_EQ(header->GetHeaderItem(ResourceType::EnergyCurrency)->Value(), energy);
    EXPECT_EQ(game.world.Logged("cannot start a routine"), 0);
}

namespace {

/// A duel started from the test scene's settings, with the renderer's cache off, drawn in each frame: its picture 2 s
/// into the match, and what the cover's dots showed in each frame that it held the clock. Slow, each frame that the
/// cover holds leaves the world only what its game part left of the time that a hidden frame takes, as on a slow
/// machine.
struct Duel {
    Picture picture;
    std::vector<std::string> dotsWhileHeld;
};

Duel DuelAfterItsCover(bool slow) {
    Game game;
    Screen::SetSize(640, 360);
    GameManager::SetGameState(std::make_shared<State_PVP>(nullptr, true));
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>("Pvp");
    const auto dots = cover->GetTransform()->Find("Status/Dots")->GetObject()->Get<Label>();
    Duel duel;
    bool covered = false;
    for (int frame = 0; frame < 3000 && (!covered || cover->IsActive()); frame++) {
        const bool holds = cover->IsActive() && !cover->IsPlaying() && Time::Scale() == 0;
        covered = covered || holds;
        if (holds) duel.dotsWhileHeld.push_back(dots->Text());
        if (holds && slow) usleep(390'000);
        game.world.App().Draw();
        game.world.RunFrames(1);
    }
    EXPECT_TRUE(covered && !cover->IsActive()) << "the duel's cover has not come and gone";
    for (int frame = 0; frame < 120; frame++) {
        game.world.App().Draw();
        game.world.RunFrames(1);
    }
    game.world.App().Draw();
    duel.picture = Window::Capture();
    return duel;
}

}  // namespace

// However many frames the duel's cover holds the clock while the renderer makes what the match is drawn with, nothing
// that it shows moves on meanwhile, and the match is drawn the same after it.
TEST(State_PVP, TheMatchIsDrawnTheSameHoweverManyFramesItsCoverHeld) {
    const Testing::CacheOff cacheOff;
    const Duel quick = DuelAfterItsCover(false);
    const Duel slow = DuelAfterItsCover(true);
    // Long enough for the dots to have moved on by real seconds.
    ASSERT_GE(slow.dotsWhileHeld.size(), 20u) << "the slow frames did not hold it long";
    EXPECT_THAT(slow.dotsWhileHeld, testing::Each(slow.dotsWhileHeld.front())) << "the dots moved on while it held";
    const std::vector<uint8_t>& a = quick.picture.rgba;
    const std::vector<uint8_t>& b = slow.picture.rgba;
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (std::size_t at = 0; at < a.size(); at += 4) differing += !std::equal(&a[at], &a[at] + 4, &b[at]);
    EXPECT_EQ(differing, 0) << "held " << quick.dotsWhileHeld.size() << " and " << slow.dotsWhileHeld.size()
                            << " frames";
}

// A duel's guns come in while its cover hides the world, and the cover stays up until the renderer has made what they
// are drawn with: the frames that first show the match, its card and its start make no program. A greyed picture is
// drawn over the cover once, so that the one program of the interface that the match brings is made already.
TEST(State_PVP, TheGunsAreDrawnUnderTheCoverAndTheFirstFramesThatShowTheMatchMakeNoProgram) {
    const Testing::CacheOff cacheOff;
    Game game;
    Screen::SetSize(160, 90);
    const auto frame = [&] {
        game.world.RunFrames(1);
        game.world.App().Draw();
    };
    GameManager::SetGameState(std::make_shared<State_PVP>(nullptr, true));
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>("Pvp");
    const auto covering = [&] { return cover->IsActive() && !cover->IsPlaying(); };
    int frames = 0;
    for (; frames < 600 && !covering(); frames++) frame();
    ASSERT_TRUE(covering()) << "the duel's cover has not come in";
    const auto greyed = game.world.Place(
        "{rect: stretch, Canvas: {overrideSorting: true, sortingOrder: 30000}, Image: {sprite: solid, material: {grey: "
        "1}}}");
    frame();
    DestroyNow(greyed);
    for (; frames < 3000 && covering(); frames++) frame();
    ASSERT_FALSE(covering()) << "the duel's cover has not begun to go";
    const auto match = Scenes::Find<PvpController>();
    ASSERT_TRUE(match && match->ObservablePlayer() && match->ObservablePlayer()->CannonInstance);

    const int made = DeviceMemory::Current().programs.count;
    for (int shown = 0; shown < 90; shown++) frame();
    EXPECT_EQ(DeviceMemory::Current().programs.count, made);
}

// A duel is paid once it has loaded whole, as a mission's battle is: one whose arena cannot be read ends the game
// while it loads and keeps its energy, in the wallet as on the disk that the game leaves; one that loads pays once.
TEST(State_PVP, ADuelPaysOnceLoadedAndOneThatCannotBeReadTakesNoEnergy) {
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "its arena cannot be read" : "whole");
        Game game;
        if (damaged) {
            const std::string file = "scenes/pvp/arena.yaml";
            std::string text = Content::ReadText(file);
            const std::string field = "TerrainCollider: {}";
            ASSERT_NE(text.find(field), std::string::npos);
            game.world.WriteContent(file, text.replace(text.find(field), field.size(), "TerrainCollider: {bogus: 1}"));
        }
        const int64_t energy = Player::Resources().Amount(ResourceType::EnergyCurrency);
        const auto duel = std::make_shared<State_PVP>(nullptr, true);
        ResourcePack price;
        price.Add(Resource(ResourceType::EnergyCurrency, 1));
        duel->SetPrice(price);
        const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>("Pvp");
        if (damaged) {
            game.world.AllowError("unknown TerrainCollider field");
            game.EnterDamagedKeepingEnergy(duel);
            continue;
        }
        game.Enter(duel);
        ASSERT_TRUE(game.world.RunUntil([&] { return cover->IsActive(); }, 10)) << "the duel's cover has not come in";
        EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), energy) << "paid before it has loaded";
        ASSERT_TRUE(game.world.RunUntil([&] { return !cover->IsActive(); }, 60)) << "the duel's cover has not gone";
        game.world.Run(1);
        EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), energy - 1);
    }
}

// The frame that decides a duel takes its screens away: by then its reward is on the disk, as a mission's win is, so
// that a kill as that frame is drawn does not take it.
TEST(State_PVP, ADuelsRewardReachesTheDiskBeforeTheFrameThatDecidesItIsDrawn) {
    Game game;
    GameManager::SetGameState(std::make_shared<State_PVP>(nullptr, true));
    const auto hud = [] {
        const auto screen = UIManager::MainLayer()->GetElement<UICannon>("pvp");
        return screen ? screen->Get<UICannon_Pvp>() : nullptr;
    };
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>("Pvp");
    ASSERT_TRUE(game.world.RunUntil([&] { return cover->IsActive(); }, 10)) << "the duel's cover has not come in";
    ASSERT_TRUE(game.world.RunUntil([&] { return !cover->IsActive(); }, 60)) << "the duel's cover has not gone";
    const auto match = Scenes::Find<PvpController>();
    ASSERT_TRUE(match && hud()) << "the duel has not begun";
    // The first duel opens with its lesson's cards.
    for (int card = 0; card < 10 && Time::Scale() == 0; card++) {
        game.world.Run(1);
        if (game.Shows("Got it")) Testing::Touch(game.world).TapText("Got it");
    }
    ASSERT_GT(Time::Scale(), 0) << "the duel's clock does not run";
    const std::string before = Preferences::GetString("PlayerResources");
    std::vector<std::string> found;
    const Subscription decided = match->MatchDecidedEvent.SubscribeStatic([&] {
        const std::string paid = Preferences::GetString("PlayerResources");
        found.push_back(paid == before                                 ? "not paid"
                        : game.world.OnDisk("PlayerResources") == paid ? "on the disk"
                                                                       : "not on the disk");
    });
    hud()->OnAdminReduceTime();
    ASSERT_TRUE(game.world.RunUntil([&] { return !found.empty(); }, 30)) << "the duel was not decided";
    match->MatchDecidedEvent.Unsubscribe(decided);
    EXPECT_THAT(found, testing::ElementsAre("on the disk")) << "a kill as the deciding frame is drawn would lose it";
}

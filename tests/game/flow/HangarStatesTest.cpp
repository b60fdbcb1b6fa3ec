/*
 * Plays the lobby, hangar, crew and map screens with simulated taps and checks wallet, levels,
 * deliveries, layout and lessons. The Hangar fixture starts the game and waits for the lobby; a
 * test then sets a game state, waits for it with Reaches, runs frames until the screen has
 * settled, and taps controls or measures their rectangles. A bought upgrade takes its price at
 * once and becomes a delivery, and the level rises when that arrives, by the clock, for gold or
 * for an ad. The loading screen tests start the game themselves, because they watch the frames
 * before the lobby shows.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Visibility.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/net/Network.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/State_HangarCannon.h"
#include "game/flow/states/State_HangarCrew.h"
#include "game/flow/states/State_HangarUpgrades.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "meta/hangar/HangarManager.h"
#include "meta/hangar/HangarOrbit.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/ParameterData.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "screens/crew/UICrew.h"
#include "screens/hangar/UICannonFlip.h"
#include "screens/hangar/UICannonSelect.h"
#include "screens/hangar/UICannonStats.h"
#include "screens/hangar/UICannonUpgradeSelect.h"
#include "screens/lobby/UILobby.h"
#include "screens/map/UIMap.h"
#include "screens/map/UnlockPopups.h"
#include "screens/widgets/covers/UICover.h"
#include "screens/widgets/input/UIDrag.h"
#include "support/CacheOff.h"
#include "support/Covers.h"
#include "support/Records.h"
#include "support/Rects.h"
#include "support/ScriptedServer.h"
#include "support/Touch.h"
#include "support/World.h"
#include "toolkit/text/Loc.h"
#include "ui/dialogs/UIDialog.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// 16:9, 4:3, the widest and the smallest.
constexpr std::pair<int, int> Shapes[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {800, 600}};

/// The game started after the cold-start missions, which takes it to the lobby, as a player who has had the hangar
/// screens' lessons unless a test says otherwise.
class Hangar : public testing::Test {
protected:
    // The lesson counters and the mission progress are written before the scene loads, so that the
    // start finds them. A counter of 2 means that a lesson is over: the lesson tests below see it
    // go to 1 and then 2. The wait uses EXPECT_TRUE because a constructor cannot hold a fatal
    // assertion.
    explicit Hangar(bool withLessons = false) {
        if (!withLessons) {
            Preferences::SetInt("UpgradeTutorial", 2);
            Preferences::SetInt("CrewTutorial", 2);
        }
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
        Scenes::LoadNow("Starter");
        EXPECT_TRUE(world.RunUntil(
            [] { return GameManager::CurrentState<State_Menu>() && State_Menu::LobbyView()->IsActive(); }, 20));
        world.Run(0.5f);
    }

    template <class State>
    bool Reaches() {
        // SetGameState or a tap need not change the state at once, so the state is polled for up
        // to 5 s; CurrentState gives null while a state of another type is current.
        return world.RunUntil([] { return GameManager::CurrentState<State>() != nullptr; }, 5);
    }

    /// The upgrade screen, with silver enough for anything.
    bool OpenUpgradesWithSilver() {
        Player::Resources().Add(Resource(ResourceType::SoftCurrency, 100000));
        GameManager::SetGameState(std::make_shared<State_HangarUpgrades>(false, true, std::vector<UIStatePtr>{}));
        // Answers false instead of asserting, since a fatal assertion cannot stand in a function
        // that returns a value. Callers wrap the call in ASSERT_TRUE.
        if (!Reaches<State_HangarUpgrades>()) return false;
        world.Run(0.5f);
        return true;
    }

    /// The guns screen with the gun of that id chosen, whose Buy is then tapped.
    bool TapBuyOnGun(int id) {
        GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
        if (!Reaches<State_HangarCannon>()) return false;
        world.Run(0.5f);
        // Chosen after the screen has come up, with half a second of frames before the tap, so
        // that the button tapped already belongs to this gun.
        HangarManager::Instance()->SetSelectedCannonID(CannonType::Artillery, id);
        world.Run(0.5f);
        // True means that the tap was made, not that a gun was bought: a refusal or a dialog gives
        // true as well, and the caller checks which one came.
        touch.Tap(State_HangarCannon::CannonSelectView()->BuyButtonTransform());
        return true;
    }

    /// Starts the next damage upgrade of the gun in use and moves the clock past its delivery.
    bool FinishADamageDelivery() {
        const CannonType type = CannonType::Artillery;
        const int id = Player::Instance()->GetCurrentCannonID(type);
        const int level = Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage);
        // Goes straight to the manager, with no button tapped, so that it also works while the
        // lobby is shown.
        if (!DeliveryManager::Instance()->StartDelivery(type, id, UpgradeType::Damage, level + 1)) return false;
        // One second past the time left, so the delivery is due whatever fraction of a second
        // remains. The caller still has to run frames before it sees the new level or the toast.
        world.MoveClock(DeliveryManager::Instance()->GetCurrentDeliveries(type, id).front().SecondsLeft() + 1);
        return true;
    }

    // Must stand before touch, which is built from it: members are built in the order in which
    // they are declared.
    Testing::World world;
    Testing::Touch touch{world};
};

namespace {

/// Starts the game from its first scene towards the lobby, its lessons of the hangar done.
void StartTowardsTheLobby() {
    Preferences::SetInt("UpgradeTutorial", 2);
    Preferences::SetInt("CrewTutorial", 2);
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
    // 160 x 90 keeps the 16:9 shape of 1280 x 720 with 1/64 of its pixels, which matters where
    // thousands of frames are drawn. The function returns once the first scene is loaded and does
    // not wait for the lobby, so that its callers can watch the loading screen come and go.
    Screen::SetSize(160, 90);
    Scenes::LoadNow("Starter");
}

}  // namespace

// With the renderer's cache off, nothing that the lobby draws has been compiled as the game starts: its loading screen
// stays up while the world behind it is drawn unseen, so that the frames that first show the lobby, as the screen goes,
// and those after make no program. It makes the other drawing level's as well, so that choosing that level over the
// hangar makes none either, also where the hangar's own programs were made before, as a battle makes most of them.
TEST(State_Menu, TheLobbysLoadingScreenStaysUntilTheFramesThatShowTheLobbyMakeNoProgram) {
    for (const bool hangarDrawnBefore : {false, true}) {
        SCOPED_TRACE(hangarDrawnBefore ? "the hangar drawn before" : "nothing drawn before");
        // Both this and the world are made anew in each pass, so the second pass cannot profit
        // from programs made in the first. It is built before the world and outlives it.
        const Testing::CacheOff cacheOff;
        Testing::World world;
        if (hangarDrawnBefore) {
            Screen::SetSize(160, 90);
            Scenes::LoadNow("MainMenu");
            for (int frame = 0; frame < 200; frame++) Testing::DrawnFrame(world);
        }
        StartTowardsTheLobby();
        const auto covering = Testing::LoadingScreenStandsOver<State_Menu>;
        // The count runs on through both loops: up to 600 frames for the screen to come in, and
        // the rest of 3000 for it to begin to go. Each loop also ends at its bound, so a screen
        // that hangs fails the assertion after it instead of stopping the run.
        int frames = 0;
        for (; frames < 600 && !covering(); frames++) Testing::DrawnFrame(world);
        ASSERT_TRUE(covering()) << "the lobby's loading screen has not come in";
        for (; frames < 3000 && covering(); frames++) Testing::DrawnFrame(world);
        ASSERT_FALSE(covering()) << "the lobby's loading screen has not begun to go";

        // Taken at the moment the loading screen begins to go. A program made during the 90 frames
        // after it would be one that the player sees compiled as a stall.
        const int made = DeviceMemory::Current().programs.count;
        for (int shown = 0; shown < 90; shown++) Testing::DrawnFrame(world);
        EXPECT_EQ(DeviceMemory::Current().programs.count, made);
        EXPECT_TRUE(State_Menu::LobbyView()->IsActive());

        const int level = Quality::Level();
        // Picks a level that differs from the current one: High becomes Low, and whatever else
        // becomes High. The count is compared with the same number as before, so the programs of
        // both levels must have been made behind the loading screen.
        Quality::SetLevel(level == Quality::High ? Quality::Low : Quality::High);
        for (int shown = 0; shown < 10; shown++) Testing::DrawnFrame(world);
        EXPECT_EQ(DeviceMemory::Current().programs.count, made) << "at the level chosen over level " << level;
        // Put back so that the next pass starts at the same level.
        Quality::SetLevel(level);
    }
}

// The dots stand still through the hold, but a version check after it that waits on the network for its five seconds
// shows them counting on, not a loading screen frozen for that long.
TEST(State_Menu, TheLobbysLoadingDotsCountOnWhileAVersionCheckAfterTheHoldWaits) {
    const Testing::CacheOff cacheOff;
    ScriptedServer server;
    // The body is an opening brace that is never closed, delivered in drips, so the check gets
    // neither a whole reply nor a quick refusal and has to wait out its own time limit.
    server.On("/version", {.body = "{", .delivery = ScriptedServer::Delivery::Dripping});
    Testing::World world;
    // Each frame goes on at once, as in play, rather than waiting for a reply that never comes.
    Network::SetPatience({});
    world.Place("GameVersionController: {shouldNotDestroySingleton: true, versionFileURL: '" + server.Url() +
                "/version'}");
    StartTowardsTheLobby();
    const auto covering = Testing::LoadingScreenStandsOver<State_Menu>;
    for (int frames = 0; frames < 600 && !covering(); frames++) Testing::DrawnFrame(world);
    ASSERT_TRUE(covering()) << "the lobby's loading screen has not come in";
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>();
    const Ref<Label> dots = cover->GetObject()->GetTransform()->Find("Status/Dots")->GetObject()->Get<Label>();
    std::string shown = dots->Text();
    int covered = 0, still = 0, longestStill = 0;
    // The bound ends the loop if the screen never goes, and the assertion after it then fails.
    for (; covered < 30 * 60 && covering(); covered++) {
        Testing::DrawnFrame(world);
        // Counts the frames in a row whose text equals that of the frame before and falls back to
        // 0 at a change. The comparison has to come before shown is updated, or each frame would
        // be compared with itself.
        still = dots->Text() == shown ? still + 1 : 0;
        shown = dots->Text();
        longestStill = std::max(longestStill, still);
    }
    ASSERT_FALSE(covering()) << "the lobby's loading screen has not begun to go";
    // It stood 5 s for the check: a hold of at most its 60 frames and a step of the dots.
    EXPECT_GT(covered, 5 * 50);
    EXPECT_LT(longestStill, UICoverMain::MostFramesHeld + 30) << "of " << covered << " frames";
}

// Leaves the lobby twice, once by each button, and sets State_Menu in between because the Upgrades
// button belongs to the lobby's view. The counts are read after half a second of frames, when the
// lists have been filled.
TEST_F(Hangar, TheLobbyShowsTheCurrentGunAndLeadsToTheGunsAndUpgrades) {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    ASSERT_TRUE(hangar->SelectedCannonModel());
    EXPECT_TRUE(hangar->SelectedCannonModel()->IsActiveInHierarchy());

    touch.Tap(State_Menu::LobbyView()->GetObject()->GetTransform()->Find("Buttons/Cannons"));
    ASSERT_TRUE(Reaches<State_HangarCannon>());
    world.Run(0.5f);
    EXPECT_TRUE(State_HangarCannon::CannonSelectView()->IsActive());
    EXPECT_GT(State_HangarCannon::CannonSelectView()->Buttons().Count(), 3);
    EXPECT_EQ(State_HangarCannon::StatsView()->Rows().Count(), 6);

    GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
    ASSERT_TRUE(Reaches<State_Menu>());
    world.Run(0.5f);
    touch.Tap(State_Menu::LobbyView()->GetObject()->GetTransform()->Find("Buttons/Upgrades"));
    ASSERT_TRUE(Reaches<State_HangarUpgrades>());
    world.Run(0.5f);
    EXPECT_GT(State_HangarUpgrades::UpgradeSelectView()->ButtonsCount(), 3);
}

TEST_F(Hangar, TheCrewButtonIsLockedAndChangesNoState) {
    touch.Tap(State_Menu::LobbyView()->GetObject()->GetTransform()->Find("Buttons/Crew"));
    // Half a second gives a change of state time to happen, so that the check for State_Menu would
    // notice one. The answer to the tap is a label, not another screen.
    world.Run(0.5f);
    EXPECT_TRUE(GameManager::CurrentState<State_Menu>());
    EXPECT_FALSE(Visibility::LabelsWith("later update").empty());
}

TEST_F(Hangar, ADragTurnsTheViewAndTheSpinDiesAway) {
    const Ref<HangarOrbit> orbit = Scenes::Find<HangarOrbit>();
    // The orbit may not take a drag yet when the lobby has just come up, and a drag made too early
    // would turn nothing.
    ASSERT_TRUE(world.RunUntil([orbit] { return orbit->CanDrag(); }, 3));
    const float before = orbit->GetTransform()->LocalEulerAngles().y;
    const Vector2 middle = Testing::Touch::MiddleOf(UIManager::MainLayer()->GetElement<UIDrag>());
    touch.Drag(middle, middle + Vector2(300, 0), 10);
    touch.Release();
    // The first two seconds let the spin run down, and the angle must then differ from the start
    // by more than 5 degrees, which shows that the drag had an effect. In the next two it may move
    // by 1 degree at most, which shows that the view has come to rest.
    world.Run(2);
    const float after = orbit->GetTransform()->LocalEulerAngles().y;
    EXPECT_GT(std::abs(after - before), 5.0f);
    world.Run(2);
    EXPECT_NEAR(orbit->GetTransform()->LocalEulerAngles().y, after, 1.0f);
}

TEST_F(Hangar, BuyingDamageTakesItsPriceAndDeliversTheLevelLater) {
    ASSERT_TRUE(OpenUpgradesWithSilver());
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    const int level = Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage);
    // Read after the helper has added its silver, so that the comparison below sees the purchase
    // alone.
    const int64_t silver = Player::Resources().Amount(ResourceType::SoftCurrency);

    hangar->SetSelectedUpgrade(type, UpgradeType::Damage);
    world.Run(0.2f);
    touch.Tap(State_HangarUpgrades::UpgradeSelectView()->UpgradeButtonTransform());
    world.Run(0.5f);
    EXPECT_LT(Player::Resources().Amount(ResourceType::SoftCurrency), silver);
    ASSERT_EQ(DeliveryManager::Instance()->GetCurrentDeliveries(type, id).size(), 1u);
    // The price is already gone here while the level is still the old one: payment and level are
    // separate steps with the delivery between them.
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage), level);

    // A copy, because the arrival takes the delivery out of the list that it was read from.
    const DeliveryData delivery = DeliveryManager::Instance()->GetCurrentDeliveries(type, id).front();
    world.MoveClock(delivery.SecondsLeft() + 1);
    world.Run(1);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage), level + 1);
}

}  // namespace

namespace {

TEST_F(Hangar, ARunningDeliveryCanBeBroughtNowForAnAd) {
    ASSERT_TRUE(OpenUpgradesWithSilver());
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    const int level = Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Armor);
    const Ref<UICannonUpgradeSelect> view = State_HangarUpgrades::UpgradeSelectView();
    hangar->SetSelectedUpgrade(type, UpgradeType::Armor);
    world.Run(0.2f);
    // The bring-now button follows the delivery: hidden while nothing is on its way, shown while a
    // delivery runs, and hidden again after its arrival.
    EXPECT_FALSE(view->SpeedUpButtonTransform()->GetObject()->IsActiveInHierarchy());

    touch.Tap(view->UpgradeButtonTransform());
    world.Run(0.5f);
    ASSERT_EQ(DeliveryManager::Instance()->GetCurrentDeliveries(type, id).size(), 1u);
    ASSERT_TRUE(view->SpeedUpButtonTransform()->GetObject()->IsActiveInHierarchy());
    touch.Tap(view->SpeedUpButtonTransform());
    // The clock is not moved forward as in the test above; the ad is what has to end the delivery,
    // and the three seconds cover both the ad and the arrival.
    world.Run(3);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Armor), level + 1);
    EXPECT_TRUE(DeliveryManager::Instance()->GetCurrentDeliveries(type, id).empty());
    EXPECT_FALSE(view->SpeedUpButtonTransform()->GetObject()->IsActiveInHierarchy());
}

TEST_F(Hangar, ADeliveryBroughtNowCostsWhatItsButtonShowsAfterTheClockMovedBack) {
    ASSERT_TRUE(OpenUpgradesWithSilver());
    Player::Resources().Add(Resource(ResourceType::HardCurrency, 100));
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    const int level = Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage);
    const Ref<UICannonUpgradeSelect> view = State_HangarUpgrades::UpgradeSelectView();
    hangar->SetSelectedUpgrade(type, UpgradeType::Damage);
    world.Run(0.2f);
    touch.Tap(view->UpgradeButtonTransform());
    world.Run(0.5f);
    ASSERT_EQ(DeliveryManager::Instance()->GetCurrentDeliveries(type, id).size(), 1u);
    // Kept as a copy for its full duration, which is needed after the running delivery has started
    // over.
    const DeliveryData bought = DeliveryManager::Instance()->GetCurrentDeliveries(type, id).front();

    // The screen stays open while the clock goes back a day; the delivery starts over and then nears its end.
    world.MoveClock(-86400);
    world.Run(0.5f);
    // Moving on by the full duration less 2 s, with half a second of frames before and after,
    // leaves about 2 - 0.5 - 0.5 = 1 s. That close to the end, hurrying costs 0 gold and the
    // button reads Free.
    world.MoveClock(bought.duration - 2);
    world.Run(0.5f);
    const DeliveryData running = DeliveryManager::Instance()->GetCurrentDeliveries(type, id).at(0);
    // Asserted before the tap, since the gold comparison proves something only if the price is 0
    // and the button says so. A price still worked out from the clock before it went back would
    // differ from what is shown.
    ASSERT_EQ(running.CurrentCost().Amount(ResourceType::HardCurrency), 0) << running.SecondsLeft() << " s left";
    ASSERT_FALSE(Visibility::LabelsWith("Free").empty());

    const int64_t gold = Player::Resources().Amount(ResourceType::HardCurrency);
    touch.Tap(view->UpgradeButtonTransform());
    world.Run(1);
    EXPECT_EQ(Player::Resources().Amount(ResourceType::HardCurrency), gold);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage), level + 1);
    // The event delivery_upgrade stands for an arrival that was paid for, so one brought for
    // nothing must not leave it.
    for (const std::string& event : Testing::AnalyticsEvents())
        EXPECT_EQ(event.find("delivery_upgrade"), std::string::npos) << "reported as paid for: " << event;
}

TEST_F(Hangar, ATapQueuedWhileAPurchaseOrItsFirstSightStallsSpendsNothingMore) {
    ASSERT_TRUE(OpenUpgradesWithSilver());
    Player::Resources().Add(Resource(ResourceType::HardCurrency, 100));
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const auto wallet = [](ResourceType type) { return Player::Resources().Amount(type); };
    // The purchase's own frame takes half a second, or the first frame that shows what it changed does. A second tap
    // that the finger made meanwhile, within moments of the first, comes with the frame after, when the button
    // already hurries the delivery for gold.
    const struct {
        UpgradeType part;
        int framesBeforeTheStall;
    } stalls[] = {{UpgradeType::Damage, 0}, {UpgradeType::Armor, 1}};
    // Each stall has a part of its own, so the second pass begins with a button that offers a
    // level and not with whatever the first pass left on the Damage part.
    for (const auto& stalled : stalls) {
        SCOPED_TRACE(testing::Message() << stalled.framesBeforeTheStall << " frames before the stall");
        hangar->SetSelectedUpgrade(hangar->SelectedCannonType(), stalled.part);
        world.Run(0.2f);
        const Ref<RectTransform> button = State_HangarUpgrades::UpgradeSelectView()->UpgradeButtonTransform();
        const int64_t silver = wallet(ResourceType::SoftCurrency);
        const int64_t gold = wallet(ResourceType::HardCurrency);

        touch.Tap(button);
        // Read straight after the tap: the silver has to be gone by now, so any later difference
        // comes from the queued tap.
        const int64_t silverLeft = wallet(ResourceType::SoftCurrency);
        ASSERT_LT(silverLeft, silver);
        world.RunFrames(stalled.framesBeforeTheStall);
        // Press and release are posted with no frame run between them, so both are waiting in the
        // queue when the long frame begins. That is how a tap arrives which the finger made during
        // a stall.
        for (const InputEvent::Kind kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp})
            Input::Post({.kind = kind, .pointer = 1, .position = Testing::Touch::MiddleOf(button)});
        const float stall = 0.5f;
        // The clock and the frame advance by the same half second, so that code which reads the
        // time and code which adds up frame steps agree on how long the stall was.
        world.MoveClock(stall);
        world.App().RunFrame(stall);
        world.Run(0.5f);
        EXPECT_EQ(wallet(ResourceType::HardCurrency), gold) << "hurried by a tap made before the player saw it offered";
        EXPECT_EQ(wallet(ResourceType::SoftCurrency), silverLeft);

        // The same button, now seen for half a second, must spend gold. Without this the test
        // would also pass if the button simply stopped answering.
        touch.Tap(button);
        world.Run(0.5f);
        EXPECT_LT(wallet(ResourceType::HardCurrency), gold) << "seen for a moment, the button hurries the delivery";
    }
}

TEST_F(Hangar, AFingerThatKeepsTappingTheUpgradeButtonSpendsOnlyOnItsFirstTap) {
    ASSERT_TRUE(OpenUpgradesWithSilver());
    Player::Resources().Add(Resource(ResourceType::HardCurrency, 100));
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    const auto wallet = [](ResourceType currency) { return Player::Resources().Amount(currency); };
    const auto level = [&] { return Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage); };
    // Counts the events that contain the name. The events pile up over the whole test, so the
    // counts are totals: upgrade_buy must still be 1 after the second round of taps.
    const auto count = [](std::string_view name) {
        const std::vector<std::string> events = Testing::AnalyticsEvents();
        return std::ranges::count_if(
            events, [name](const std::string& event) { return event.find(name) != std::string::npos; });
    };
    hangar->SetSelectedUpgrade(type, UpgradeType::Damage);
    world.Run(0.2f);
    const Ref<RectTransform> button = State_HangarUpgrades::UpgradeSelectView()->UpgradeButtonTransform();
    // Twenty taps 50 ms apart: under the finger the button turns from the level into its arrival for gold, and from
    // the arrival into the next level, long after the guard of the first tap has run out.
    const auto mash = [&] {
        for (int tap = 0; tap < 20; ++tap) {
            touch.Tap(button);
            world.RunFrames(1);
        }
        // This pause is what separates one round from the next. During the round the taps follow
        // each other too closely for a later one to count as fresh, and after it the first tap
        // counts again.
        world.Run(0.5f);
    };
    const int startLevel = level();
    const int64_t silver = wallet(ResourceType::SoftCurrency);
    const int64_t gold = wallet(ResourceType::HardCurrency);

    mash();
    EXPECT_LT(wallet(ResourceType::SoftCurrency), silver);
    EXPECT_EQ(count("upgrade_buy"), 1) << "one level bought";
    EXPECT_EQ(wallet(ResourceType::HardCurrency), gold) << "its arrival hurried for gold";
    EXPECT_EQ(level(), startLevel);
    // The delivery must still be on its way, or the second round would have nothing to hurry and
    // would buy a level instead.
    ASSERT_EQ(DeliveryManager::Instance()->GetCurrentDeliveries(type, id).size(), 1u);

    // Rested, the finger mashes the arrival for gold: it comes once, and the next level is not bought behind it.
    const int64_t silverLeft = wallet(ResourceType::SoftCurrency);
    mash();
    EXPECT_LT(wallet(ResourceType::HardCurrency), gold);
    EXPECT_EQ(count("delivery_upgrade"), 1) << "hurried once";
    EXPECT_EQ(level(), startLevel + 1);
    EXPECT_EQ(wallet(ResourceType::SoftCurrency), silverLeft) << "the next level bought";
    EXPECT_EQ(count("upgrade_buy"), 1);

    touch.Tap(button);
    world.Run(0.5f);
    EXPECT_LT(wallet(ResourceType::SoftCurrency), silverLeft) << "a fresh tap buys the next level";
}

TEST_F(Hangar, TheTestersPlusAndMinusMoveAPartALevelAndRedrawTheScreen) {
    ASSERT_TRUE(OpenUpgradesWithSilver());
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    const int level = Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Armor);
    // Level 1 is the lowest, so Minus has to leave it alone while Plus takes it to 2. The
    // assertion guards the literal levels used below.
    ASSERT_EQ(level, 1);
    // Looks the row up at each call, so no row is kept across the redraw that follows a change of
    // level. It gives null if no row shows Armor, which the assertion after it catches.
    const auto armorRow = [] {
        for (const Ref<UIParameterBar>& row : State_HangarUpgrades::StatsView()->Rows())
            if (row->Data().Type == ParameterType::Armor) return row->GetTransform();
        return Ref<Transform>();
    };
    ASSERT_TRUE(armorRow());
    touch.Tap(armorRow()->Find("Admin/Minus"));
    world.Run(0.2f);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Armor), 1);

    touch.Tap(armorRow()->Find("Admin/Plus"));
    world.Run(0.2f);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Armor), 2);
    // Besides the player's level, the selection and the data held by the part's button are
    // checked, because a level that changed without a redraw would leave the button at 1.
    EXPECT_EQ(hangar->GetCurrentSelectedUpgradeType(), UpgradeType::Armor);
    const auto button = State_HangarUpgrades::UpgradeSelectView()->GetButtonElement(UpgradeType::Armor);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->InstalledData()->Level, 2);

    // The gun screen compares with no upgrade, so it has no admin buttons.
    GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
    ASSERT_TRUE(Reaches<State_HangarCannon>());
    world.Run(0.5f);
    for (const Ref<UIParameterBar>& row : State_HangarCannon::StatsView()->Rows())
        EXPECT_FALSE(row->GetTransform()->Find("Admin")->GetObject()->IsActiveSelf());
}

TEST_F(Hangar, AStatShowsTheNextLevelsStepAloneOnceItsPartIsUpgraded) {
    ASSERT_TRUE(OpenUpgradesWithSilver());
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    const auto damageRow = [] {
        for (const Ref<UIParameterBar>& row : State_HangarUpgrades::StatsView()->Rows())
            if (row->Data().Type == ParameterType::Damage) return row;
        return Ref<UIParameterBar>();
    };
    ASSERT_TRUE(damageRow());
    // Takes Damage to level 2, so that a gain from upgrades already exists. Only then do the step
    // to the next level and the sum of all steps so far differ.
    touch.Tap(damageRow()->GetTransform()->Find("Admin/Plus"));
    world.Run(0.2f);
    ASSERT_EQ(Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage), 2);
    hangar->SetSelectedUpgrade(type, UpgradeType::Damage);
    world.Run(0.2f);

    const auto aggregated = [&](int level) {
        return UpgradeHelper::GetUpgradeParametersData(type, id, UpgradeType::Damage, level, true)
            .ValueOr(ParameterType::Damage)
            .ValueDeltaByUpgrades;
    };
    // The values per level are sums over the levels up to it, so the step from 2 to 3 is their
    // difference. Level 3's whole sum would count again what level 2 already gave.
    const float step = aggregated(3) - aggregated(2);
    ASSERT_GT(step, 0);
    const ParameterData& shown = damageRow()->Data();
    const std::string value = damageRow()->GetTransform()->Find("Value")->GetObject()->Get<Label>()->PlainText();
    // Position 0 means that the text begins with the step. The total the gun has now, its base
    // value plus the gains so far, has to be somewhere in the same text.
    EXPECT_EQ(value.find(ParametersHelper::GetValueString(shown, step, false, true)), 0u) << value;
    EXPECT_NE(
        value.find(ParametersHelper::GetValueString(shown, shown.BaseValue + shown.ValueDeltaByUpgrades, false, false)),
        std::string::npos)
        << value;
}

TEST_F(Hangar, ACrewLevelBoughtForExperienceRedraws) {
    Player::Resources().Add(Resource(ResourceType::PlayerEXP, 100000));
    GameManager::SetGameState(std::make_shared<State_HangarCrew>());
    ASSERT_TRUE(Reaches<State_HangarCrew>());
    world.Run(0.5f);
    const Ref<UICrew> crew = State_HangarCrew::CrewView();
    ASSERT_EQ(crew->Members().Count(), 3);
    EXPECT_EQ(State_HangarCrew::SelectedCrewAbilityType(), CrewAbilityType::CritDamage);
    const Ref<CrewAbilityButton> button = crew->GetCrewAbilityElement(CrewAbilityType::CritDamage);
    ASSERT_TRUE(button);
    EXPECT_TRUE(Visibility::LabelsWith("0 Lvl").size() >= 1);

    // No ability is picked first: the screen opens with CritDamage selected, so the button trains
    // that one from 0 to 1.
    touch.Tap(crew->BuyButtonTransform());
    world.Run(1.5f);
    EXPECT_EQ(Player::Instance()->GetCrewAbilityLevel(CrewAbilityType::CritDamage), 1);
    EXPECT_LT(Player::Resources().Amount(ResourceType::PlayerEXP), 100000);
    EXPECT_FALSE(Visibility::LabelsWith("1/").empty());
    EXPECT_FALSE(Visibility::LabelsWith("1 Lvl").empty());
}

TEST_F(Hangar, ALockedAbilityAnswersWithAHintAndIsNotSelected) {
    GameManager::SetGameState(std::make_shared<State_HangarCrew>());
    ASSERT_TRUE(Reaches<State_HangarCrew>());
    world.Run(0.5f);
    // The tap on a locked ability must change nothing but bring up the hint, so the selection is
    // still the one that the screen opened with.
    touch.Tap(State_HangarCrew::CrewView()->GetCrewAbilityElement(CrewAbilityType::Accuracy));
    world.Run(0.5f);
    EXPECT_EQ(State_HangarCrew::SelectedCrewAbilityType(), CrewAbilityType::CritDamage);
    EXPECT_FALSE(Visibility::LabelsWith("next updates").empty());
}

// The narrowest screen that the canvas matches by its height leaves the rows the least room beside the details panel.
TEST_F(Hangar, TheCrewRowsEndBeforeTheDetailsPanelAndTheirNamesBeforeTheTiles) {
    GameManager::SetGameState(std::make_shared<State_HangarCrew>());
    ASSERT_TRUE(Reaches<State_HangarCrew>());
    const Ref<UICrew> crew = State_HangarCrew::CrewView();
    ASSERT_EQ(crew->Members().Count(), 3);
    // Measures at the moment of the call, so it has to be called again after each change of size.
    const auto rectOf = [](const Ref<Transform>& transform, std::string_view path) {
        return RectTransform::Of(transform->Find(path))->ScreenRect();
    };
    for (const auto& [width, height] : {std::pair{1024, 600}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetSize(width, height);
        // The layout follows a new size while frames run; rectangles read straight after SetSize
        // could still be those of the shape before.
        world.Run(0.5f);
        const Rect details = rectOf(crew->GetTransform(), "Details");
        // Each row is checked against the panel as a whole, then tile by tile. The name and the
        // skills are measured against the tiles of their own row, since rows lie apart from each
        // other.
        for (const Ref<UICrewMember>& member : crew->Members().List) {
            const Ref<Transform> row = member->GetTransform();
            EXPECT_FALSE(RectTransform::Of(row)->ScreenRect().Overlaps(details));
            for (const Ref<CrewAbilityButton>& tile : member->CrewAbilityButtons()) {
                const Rect tileRect = RectTransform::Of(tile->GetTransform())->ScreenRect();
                EXPECT_FALSE(tileRect.Overlaps(details));
                EXPECT_FALSE(rectOf(row, "Name").Overlaps(tileRect));
                EXPECT_FALSE(rectOf(row, "Skills").Overlaps(tileRect));
            }
        }
    }
}

}  // namespace

namespace {

TEST_F(Hangar, BuyingAGunShowsItsWindowAndMakesItCurrentAlsoAfterARestart) {
    Player::Resources().Add(Resource(ResourceType::SoftCurrency, 1000000));
    const int64_t silver = Player::Resources().Amount(ResourceType::SoftCurrency);
    ASSERT_TRUE(TapBuyOnGun(3));
    world.Run(1);
    EXPECT_LT(Player::Resources().Amount(ResourceType::SoftCurrency), silver);
    EXPECT_TRUE(Player::Instance()->IsCannonAcquired({CannonType::Artillery, 3}));
    EXPECT_EQ(Player::Instance()->GetCurrentCannonID(CannonType::Artillery), 3);
    // The purchase ends in the window of the unlocked gun, and the gun is already current behind
    // it with no Select tapped.
    EXPECT_TRUE(UIManager::MainLayer()->GetElement<UICannonUnlocked>()->IsActive());

    // After the restart the current gun can only come from what was saved, so this fails if the
    // purchase changed nothing but memory.
    world.Restart();
    EXPECT_EQ(Player::Instance()->GetCurrentCannonID(CannonType::Artillery), 3);
}

// The screen shows a gun chosen as the one in use the moment its Select is tapped: a kill right after must not bring
// the old one back, however recently the frames before it were saved.
TEST_F(Hangar, AGunChosenSurvivesAKillRightAfterItsTap) {
    // Owned already, so the main button chooses the gun and does not sell it.
    Player::Instance()->SetCannonAcquired({CannonType::Artillery, 3}, true);
    ASSERT_NE(Player::Instance()->GetCurrentCannonID(CannonType::Artillery), 3);
    GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
    ASSERT_TRUE(Reaches<State_HangarCannon>());
    world.Run(0.5f);
    HangarManager::Instance()->SetSelectedCannonID(CannonType::Artillery, 3);
    world.Run(0.5f);
    // Brings the disk up to date with the old gun, so that this commit cannot be what saves the
    // new one and the last save is as recent as it can be.
    Preferences::Commit();
    touch.Tap(State_HangarCannon::CannonSelectView()->BuyButtonTransform());
    // One frame and no more: a save made some time later would hide that the tap itself wrote
    // nothing.
    world.RunFrames(1);
    ASSERT_EQ(Player::Instance()->GetCurrentCannonID(CannonType::Artillery), 3);
    // The memory holds the new gun as soon as the tap is handled. Equal texts on disk and in
    // memory show that the choice has also been written.
    EXPECT_EQ(world.OnDisk("PlayerCannons"), Preferences::GetString("PlayerCannons"));
}

TEST_F(Hangar, AGunOfALaterCampaignAnswersWithAHint) {
    // Far more than the gun costs, so a refusal can only come from its campaign and not from a
    // lack of silver.
    Player::Resources().Add(Resource(ResourceType::SoftCurrency, 1000000));
    const int64_t silver = Player::Resources().Amount(ResourceType::SoftCurrency);
    ASSERT_TRUE(TapBuyOnGun(5));
    world.Run(0.5f);
    EXPECT_EQ(Player::Resources().Amount(ResourceType::SoftCurrency), silver);
    EXPECT_FALSE(Player::Instance()->IsCannonAcquired({CannonType::Artillery, 5}));
    EXPECT_FALSE(Visibility::LabelsWith("campaign 2").empty());
}

TEST_F(Hangar, APromotedGunOfALaterCampaignShowsAndChargesItsPromotionsPrice) {
    // Main 9 starts the promotion of the 100 mm gun, a gun of the second campaign, at 630 gold for 900.
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 9);
    // The key is that of the current main mission, so the progress has to be set before this call.
    // If no promotion were set up, the rest of the test would meet the plain price.
    ASSERT_TRUE(CannonsPromoManager::Instance()->TryToSetup(CampaignManager::CurrentCampaignMainMissionKey()));
    // Open to a player who has reached its campaign and plays an earlier one.
    Player::Instance()->SetCannonAvailability({CannonType::Artillery, 6}, true);
    Player::Resources().Add(Resource(ResourceType::HardCurrency, 2000));
    ASSERT_TRUE(TapBuyOnGun(6));
    world.Run(0.5f);
    Ref<SceneObject> buy;
    // Other labels may read "Buy" too, so the one that stands inside a dialog is picked. If none
    // does, buy stays null and the assertion reports that the dialog is missing.
    for (const Ref<SceneObject>& label : Visibility::LabelsWith("Buy")) {
        if (label->GetInParents<UIDialog>()) buy = label;
    }
    ASSERT_TRUE(buy) << "no warning dialog";
    const std::string text = buy->Get<Label>()->PlainText();
    EXPECT_NE(text.find("630"), std::string::npos) << "the dialog's Buy reads \"" << text << "\"";
    EXPECT_EQ(text.find("900"), std::string::npos);
    // The first tap opened the dialog and nothing more: the gun is not the player's until the
    // dialog's own button is tapped.
    EXPECT_FALSE(Player::Instance()->IsCannonAcquired({CannonType::Artillery, 6}));

    // Read with the dialog open, so the difference is the charge alone: exactly 630, the price
    // that the dialog showed.
    const int64_t gold = Player::Resources().Amount(ResourceType::HardCurrency);
    touch.Tap(buy);
    world.Run(1);
    EXPECT_TRUE(Player::Instance()->IsCannonAcquired({CannonType::Artillery, 6}));
    EXPECT_EQ(gold - Player::Resources().Amount(ResourceType::HardCurrency), 630);
}

TEST_F(Hangar, APromotedGunsBuyShowsThePromotionsPriceBesideTheOldOne) {
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 9);
    ASSERT_TRUE(CannonsPromoManager::Instance()->TryToSetup(CampaignManager::CurrentCampaignMainMissionKey()));
    // The button has to show both prices whether or not the player may buy the gun yet, so the
    // screen is opened again for each case.
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "open to the player" : "of a campaign not reached");
        Player::Instance()->SetCannonAvailability({CannonType::Artillery, 6}, available);
        GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
        ASSERT_TRUE(Reaches<State_HangarCannon>());
        world.Run(0.5f);
        HangarManager::Instance()->SetSelectedCannonID(CannonType::Artillery, 6);
        world.Run(0.5f);
        std::vector<std::string> texts;
        for (const Ref<SceneObject>& label : Visibility::LabelsWith("")) {
            // Keeps the labels below the main button, so that a price shown elsewhere on the
            // screen cannot satisfy the checks.
            const auto button = State_HangarCannon::CannonSelectView()->BuyButtonTransform();
            if (label->GetTransform()->IsChildOf(button)) texts.push_back(label->Get<Label>()->PlainText());
        }
        // The new price may share its label with other text, such as an icon, while the old one
        // has to be a label that reads exactly 900.
        EXPECT_THAT(texts, testing::Contains(testing::HasSubstr("630")));
        EXPECT_THAT(texts, testing::Contains("900"));
        EXPECT_THAT(texts, testing::Not(testing::Contains(testing::HasSubstr("Buy"))));
    }
}

// The list, the stats, the promotion's strip and the main button with its old price each stay whole and apart, at
// every shape a player's screen may have; the old price is crossed out.
TEST_F(Hangar, APromotedGunsScreenKeepsItsListStatsPromotionAndButtonApartAtEveryShape) {
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 9);
    ASSERT_TRUE(CannonsPromoManager::Instance()->TryToSetup(CampaignManager::CurrentCampaignMainMissionKey()));
    Player::Instance()->SetCannonAvailability({CannonType::Artillery, 6}, true);
    GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
    ASSERT_TRUE(Reaches<State_HangarCannon>());
    HangarManager::Instance()->SetSelectedCannonID(CannonType::Artillery, 6);
    world.Run(0.5f);
    const Ref<Transform> select = State_HangarCannon::CannonSelectView()->GetTransform();
    const Ref<Transform> button = State_HangarCannon::CannonSelectView()->BuyButtonTransform();
    // Gives an empty rectangle for a missing part, since a fatal assertion cannot stand in a
    // lambda that returns a value. The failed expectation names the part and the other checks go
    // on.
    const auto rectOf = [](const Ref<Transform>& root, std::string_view path) {
        const Ref<Transform> found = root->Find(path);
        EXPECT_TRUE(found && found->GetObject()->IsActiveInHierarchy()) << path << " is not shown";
        return found ? RectTransform::Of(found)->ScreenRect() : Rect{};
    };
    constexpr std::pair<int, int> shapes[] = {{1280, 720}, {1366, 768}, {1920, 1080}, {1024, 600},
                                              {1280, 800}, {1024, 768}, {2560, 1080}, {900, 1000}};
    for (const auto& [width, height] : shapes) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetSize(width, height);
        world.Run(0.5f);
        // The order matters: index 3 is the button and index 4 the old price. The loop excuses
        // that one pair from the overlap check, and the last check reads parts[4].
        const std::pair<const char*, Rect> parts[] = {
            {"the list", rectOf(select, "List")},
            {"the stats", rectOf(State_HangarCannon::StatsView()->GetTransform(), "Panel")},
            {"the promotion", rectOf(select, "Promo")},
            {"the button", RectTransform::Of(button)->ScreenRect()},
            {"the old price", rectOf(button, "Discount")},
        };
        // The inner index starts after the outer one, so each pair is compared once: five parts
        // make 10 pairs, less the excused one, 9.
        for (std::size_t a = 0; a < std::size(parts); ++a) {
            const Rect& rect = parts[a].second;
            EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.XMax() <= width && rect.YMax() <= height)
                << parts[a].first << " is off the screen";
            // The old price stands on the button's corner.
            for (std::size_t b = a + 1; b < std::size(parts) - (a == 3 ? 1 : 0); ++b)
                EXPECT_FALSE(rect.Overlaps(parts[b].second)) << parts[a].first << " over " << parts[b].first;
        }
        EXPECT_TRUE(Testing::CrossedOut(button->Find("Discount")));
        EXPECT_FALSE(parts[4].second.Overlaps(Testing::LettersRect(button->Find("Caption"))))
            << "the old price over the new one";
    }
}

// A gun of 40,000 silver: "Buy" and its price stay on one line of the main button, whole, in either language.
TEST_F(Hangar, TheMainButtonKeepsBuyAndAFiveDigitPriceOnOneLine) {
    for (const char* language : {"English", "Russian"}) {
        // Set before the state, so that the screen comes up with its texts in this language.
        Loc::SetLanguage(language);
        GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
        ASSERT_TRUE(Reaches<State_HangarCannon>());
        HangarManager::Instance()->SetSelectedCannonID(CannonType::Artillery, 5);
        const Ref<Label> caption =
            State_HangarCannon::CannonSelectView()->BuyButtonTransform()->Find("Caption")->GetObject()->Get<Label>();
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 600}}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", language, width, height));
            Screen::SetSize(width, height);
            world.Run(0.5f);
            // Looks for 40 and not for the whole price, because the sign between thousands differs
            // between languages.
            EXPECT_NE(caption->PlainText().find("40"), std::string::npos) << caption->PlainText();
            EXPECT_TRUE(caption->FitsWhole()) << caption->PlainText();
            // One line of text is lower than twice the font size and two lines are not. Measuring
            // against the font size keeps the check valid when the label shrinks its text to fit.
            EXPECT_LT(caption->PreferredHeight(), 2 * caption->FontSize()) << caption->PlainText() << " wraps";
        }
    }
    // Gives the language back for whatever runs after this test.
    Loc::SetLanguage("English");
}

TEST_F(Hangar, AFinishedDeliveryInTheLobbyShowsAToastThatLeadsToIt) {
    Player::Resources().Add(Resource(ResourceType::SoftCurrency, 100000));
    const CannonType type = CannonType::Artillery;
    const int id = Player::Instance()->GetCurrentCannonID(type);
    const int level = Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage);
    // The price is taken by hand because the delivery is started at the manager and not by the
    // button that charges for it.
    Player::Resources().Subtract(UpgradeHelper::GetUpgradeCost(type, id, UpgradeType::Damage, level + 1));
    ASSERT_TRUE(DeliveryManager::Instance()->StartDelivery(type, id, UpgradeType::Damage, level + 1));
    const DeliveryData delivery = DeliveryManager::Instance()->GetCurrentDeliveries(type, id).front();
    world.MoveClock(delivery.SecondsLeft() + 1);
    ASSERT_TRUE(world.RunUntil([] { return !Visibility::LabelsWith("Upgraded").empty(); }, 5));
    // Lets the toast slide in before it is tapped, as its text can be found while it is still on
    // its way.
    world.Run(0.5f);
    touch.TapText("Upgraded");
    ASSERT_TRUE(Reaches<State_HangarUpgrades>());
    world.Run(0.5f);
    // The tap leads to the part that arrived, not just to the upgrades screen.
    EXPECT_EQ(HangarManager::Instance()->GetCurrentSelectedUpgradeType(), UpgradeType::Damage);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(type, id, UpgradeType::Damage), level + 1);
}

// A toast slides in and out within its own place below the top of the screen, so it never passes over what stands
// above it there, such as a duel's clock.
TEST_F(Hangar, AToastSlidesWithinItsOwnPlace) {
    ASSERT_TRUE(FinishADamageDelivery());
    const Ref<SceneObject> place = Scenes::FindObject("Toasts");
    ASSERT_TRUE(place);
    const Rect slot = RectTransform::Of(place)->ScreenRect();
    int framesShown = 0;
    // Looks at each frame one by one, because a slide that leaves its place for a moment would be
    // missed by measuring the start and the end.
    for (int frame = 0; frame < 60 * 6; frame++) {
        world.RunFrames(1);
        for (const Visibility::Shown& shown : Visibility::Surfaces()) {
            if (!shown.surface->GetObject()->GetTransform()->IsChildOf(place->GetTransform())) continue;
            framesShown++;
            SCOPED_TRACE(fmt::format("frame {}", frame));
            EXPECT_GE(shown.rect.y, slot.y - 0.5f);
            EXPECT_LE(shown.rect.YMax(), slot.YMax() + 0.5f);
        }
    }
    // Without this the loop would pass even if no toast had come up, since it checks nothing on
    // frames without one.
    EXPECT_GT(framesShown, 60) << "the toast was shown";
}

// With more than one gun owned, the arrows that step through them show on the upgrade screen. They stand clear of the
// parts' list, the stats panel and the upgrade and bring-now buttons on every shape, so that a tap on a part never
// changes the gun.
TEST_F(Hangar, TheUpgradeScreensGunArrowsCoverNoPartAndNoButton) {
    for (const int id : {1, 2, 3}) Player::Instance()->SetCannonAcquired({CannonType::Artillery, id}, true);
    ASSERT_TRUE(OpenUpgradesWithSilver());
    const Ref<HangarManager> hangar = HangarManager::Instance();
    // Gun 2 of the three has a neighbour on each side, and the checks below need both arrows on
    // screen.
    hangar->SetSelectedCannonID(CannonType::Artillery, 2);
    world.Run(0.5f);
    const Ref<UICannonUpgradeSelect> view = State_HangarUpgrades::UpgradeSelectView();
    // Starts a delivery, because the bring-now button is shown while one is running and its place
    // has to be kept clear as well.
    touch.Tap(view->UpgradeButtonTransform());
    world.Run(0.5f);
    ASSERT_TRUE(view->SpeedUpButtonTransform()->GetObject()->IsActiveInHierarchy());
    const Ref<Transform> flip = State_HangarUpgrades::CannonFlipView()->GetTransform();
    const auto rectOf = [](const Ref<Transform>& root, std::string_view path) {
        const Ref<Transform> found = root->Find(path);
        EXPECT_TRUE(found) << path;
        return found ? RectTransform::Of(found)->ScreenRect() : Rect{};
    };
    for (const char* arrow : {"Flip/Left", "Flip/Right"})
        ASSERT_TRUE(flip->Find(arrow)->GetObject()->IsActiveInHierarchy()) << arrow;

    // 1024x600 is the narrowest screen the canvas is matched to by height.
    std::vector<std::pair<int, int>> shapes(std::begin(Shapes), std::end(Shapes));
    shapes.emplace_back(1024, 600);
    for (const auto& [width, height] : shapes) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetSize(width, height);
        world.Run(0.5f);
        // Read again for each shape, after the frames that follow the change of size. The parts of
        // the flip view are then held against all four.
        const Rect taken[] = {rectOf(view->GetTransform(), "List"), view->UpgradeButtonTransform()->ScreenRect(),
                              view->SpeedUpButtonTransform()->ScreenRect(),
                              rectOf(State_HangarUpgrades::StatsView()->GetTransform(), "Panel")};
        for (const char* part : {"Flip/Left", "Flip/Card", "Flip/Right"}) {
            const Rect rect = rectOf(flip, part);
            EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.XMax() <= width && rect.YMax() <= height)
                << part << " is off the screen";
            for (const Rect& other : taken) EXPECT_FALSE(rect.Overlaps(other)) << part;
        }
    }
}

// The guns and upgrades screens have their list on the left and the gun's card on the right: a toast comes between
// them at every shape. The upgrades screen makes no toast of its own, but one on screen as the player opens it stays.
TEST_F(Hangar, AToastCoversNeitherTheListNorTheGunsCardOfTheGunsOrUpgradesScreen) {
    // Takes the view by auto because the list and the card belong to views of different classes.
    const auto rectOf = [](const auto& view, std::string_view path) {
        return RectTransform::Of(view->GetTransform()->Find(path))->ScreenRect();
    };
    // Holds functions instead of rectangles: the views can be measured once open has led to their
    // screen, and the rectangles change with each size.
    struct Case {
        const char* screen;
        std::function<bool()> open;
        std::function<Rect()> list, card;
    };
    const Case cases[] = {
        {"guns",
         [&] {
             GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
             return Reaches<State_HangarCannon>();
         },
         [&] { return rectOf(State_HangarCannon::CannonSelectView(), "List"); },
         [&] { return rectOf(State_HangarCannon::StatsView(), "Panel"); }},
        {"upgrades",
         [&] {
             GameManager::SetGameState(std::make_shared<State_HangarUpgrades>(false, true, std::vector<UIStatePtr>{}));
             return Reaches<State_HangarUpgrades>();
         },
         [&] { return rectOf(State_HangarUpgrades::UpgradeSelectView(), "List"); },
         [&] { return rectOf(State_HangarUpgrades::StatsView(), "Panel"); }},
    };
    for (const Case& one : cases) {
        ASSERT_TRUE(one.open()) << one.screen;
        const Ref<SceneObject> place = Scenes::FindObject("Toasts");
        ASSERT_TRUE(place);
        for (const auto& [width, height] : Shapes) {
            SCOPED_TRACE(fmt::format("{} {}x{}", one.screen, width, height));
            Screen::SetSize(width, height);
            world.Run(0.5f);
            // Measures the place that toasts appear in, so no toast has to be up for this check.
            const Rect toast = RectTransform::Of(place)->ScreenRect();
            EXPECT_FALSE(toast.Overlaps(one.list())) << "the list";
            EXPECT_FALSE(toast.Overlaps(one.card())) << "the card";
        }
    }
}

// The lobby has its own place for them, right of the gun's name, which may take the name panel's whole width; the map
// has one beside its title.
TEST_F(Hangar, AToastInTheLobbyCoversNoneOfItsPanelsAndStandsInItsOwnPlaceElsewhere) {
    GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::vector<UIStatePtr>{}));
    ASSERT_TRUE(Reaches<State_HangarCannon>());
    world.Run(0.5f);
    const Ref<SceneObject> place = Scenes::FindObject("Toasts");
    ASSERT_TRUE(place);
    // Measured on the guns screen before the size changes. The map's place is compared with this
    // one below.
    const Rect ownPlace = RectTransform::Of(place)->ScreenRect();

    GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
    ASSERT_TRUE(Reaches<State_Menu>());
    const Ref<Transform> lobby = State_Menu::LobbyView()->GetTransform();
    for (const auto& [width, height] : Shapes) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetSize(width, height);
        world.Run(0.5f);
        const Rect toast = RectTransform::Of(place)->ScreenRect();
        // 500 units of a 1920 x 1080 layout, scaled by the smaller of the two ratios: 500 x 0.667
        // = 333 pixels at 1280 x 720, and 500 x 0.417 = 208 at 800 x 600, where the width decides.
        // Without a least width, a place squeezed to nothing would pass the overlap checks.
        EXPECT_GT(toast.width, 500.0f * std::min(width / 1920.0f, height / 1080.0f)) << "too narrow";
        for (const char* panel : {"Name", "Left panel", "Right panel", "Buttons", "Map"})
            EXPECT_FALSE(toast.Overlaps(RectTransform::Of(lobby->Find(panel))->ScreenRect())) << panel;
        EXPECT_FALSE(toast.Overlaps(RectTransform::Of(Scenes::FindObject("header/Items"))->ScreenRect()));
    }

    // The map covers the lobby, which stays shown under it, and has a place of its own beside its title.
    Screen::SetSize(1280, 720);
    world.Run(0.5f);
    touch.Tap(lobby->Find("Map"));
    world.Run(1);
    const auto map = UIManager::MainLayer()->GetElement<UIMap>();
    ASSERT_TRUE(map->IsActive());
    const Ref<Transform> page = map->GetTransform()->Find("Content/Map/Pages/Campaign1");
    for (const auto& [width, height] : Shapes) {
        SCOPED_TRACE(fmt::format("{}x{} on the map", width, height));
        Screen::SetSize(width, height);
        world.Run(0.5f);
        const Rect toast = RectTransform::Of(place)->ScreenRect();
        // The place must have moved from the one on the guns screen, which shows that the map
        // gives its own.
        EXPECT_NE(toast, ownPlace);
        EXPECT_FALSE(toast.Overlaps(RectTransform::Of(map->GetTransform()->Find("Content/Map/Title"))->ScreenRect()));
        for (const char* point : {"Main", "SpecOps", "HotSpot", "Daily", "Duel"})
            EXPECT_FALSE(toast.Overlaps(RectTransform::Of(page->Find(point))->ScreenRect())) << point;
        EXPECT_FALSE(toast.Overlaps(RectTransform::Of(Scenes::FindObject("header/Items"))->ScreenRect()));
    }
}

// A toast up in the lobby as the guns screen opens would stand over the gun's card there, where the lobby had it: it
// comes in again between the list and the card, never seen in two places at once, and can still be tapped. Late in its
// time it comes wholly in before it leaves. A toast that comes up later stands in its place at once.
TEST_F(Hangar, AToastUpAsTheScreenChangesComesInAgainInItsNewPlace) {
    const Ref<SceneObject> place = Scenes::FindObject("Toasts");
    ASSERT_TRUE(place);
    const Rect lobbyPlace = RectTransform::Of(place)->ScreenRect();
    // The part of the toast's panel that can be seen, or none.
    const auto seenToast = [&]() -> std::optional<Rect> {
        for (const Visibility::Shown& shown : Visibility::Surfaces())
            if (shown.surface->GetObject()->Name() == "Body" &&
                shown.surface->GetObject()->GetTransform()->IsChildOf(place->GetTransform()))
                return shown.rect;
        return std::nullopt;
    };
    const auto rectOf = [](const auto& view, std::string_view path) {
        return RectTransform::Of(view->GetTransform()->Find(path))->ScreenRect();
    };

    for (const float upFor : {0.5f, 2.9f}) {
        SCOPED_TRACE(fmt::format("up for {} s", upFor));
        GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
        ASSERT_TRUE(Reaches<State_Menu>());
        // Each pass delivers a further level of the same part, so each has a fresh toast to
        // follow.
        ASSERT_TRUE(FinishADamageDelivery());
        ASSERT_TRUE(world.RunUntil([] { return !Visibility::LabelsWith("Upgraded").empty(); }, 5));
        world.Run(upFor);
        const std::optional<Rect> inLobby = seenToast();
        ASSERT_TRUE(inLobby);

        touch.Tap(State_Menu::LobbyView()->GetObject()->GetTransform()->Find("Buttons/Cannons"));
        // Begins with the rectangle seen in the lobby, so that the first frame after the tap is
        // compared with it too.
        std::vector<std::optional<Rect>> seen{inLobby};
        float tallest = 0.0f, last = 0.0f, longestStep = 0.0f;
        for (int frame = 0; frame < 60; frame++) {
            world.RunFrames(1);
            seen.push_back(seenToast());
            // The state changes some frames after the tap. Until then the toast is still the
            // lobby's: its rectangle is recorded for the jump check, but its height is not yet
            // measured.
            if (!GameManager::CurrentState<State_HangarCannon>()) continue;
            // No toast counts as height 0, so sliding in or out is a row of small steps, while a
            // toast that pops up whole is one step of its full height.
            const float height = seen.back() ? seen.back()->height : 0.0f;
            // Since last starts at 0, the first frame on the guns screen counts as a step as well:
            // a toast still standing whole as the screen changes breaks the limit of a quarter.
            longestStep = std::max(longestStep, std::abs(height - last));
            tallest = std::max(tallest, height);
            last = height;
            if (!seen.back()) continue;
            SCOPED_TRACE(fmt::format("frame {}", frame));
            EXPECT_FALSE(seen.back()->Overlaps(rectOf(State_HangarCannon::CannonSelectView(), "List"))) << "the list";
            EXPECT_FALSE(seen.back()->Overlaps(rectOf(State_HangarCannon::StatsView(), "Panel"))) << "the card";
        }
        ASSERT_TRUE(GameManager::CurrentState<State_HangarCannon>());
        const Rect gunsPlace = RectTransform::Of(place)->ScreenRect();
        EXPECT_NEAR(tallest, gunsPlace.height, 0.5f) << "never wholly in";
        EXPECT_LT(longestStep, gunsPlace.height / 4) << "it snapped in or out";
        const float way = glm::length(gunsPlace.Center() - lobbyPlace.Center());
        // Makes the jump limit meaningful: at 50 pixels apart a quarter is 12.5, while two places
        // that nearly coincide would leave no move to tell from a slide.
        ASSERT_GT(way, 50.0f) << "the two screens' places differ";
        // Pairs in which one frame shows no toast are passed over, so the toast may change places
        // while it is unseen, but not between two frames that both show it.
        for (size_t i = 1; i < seen.size(); i++)
            if (seen[i] && seen[i - 1])
                EXPECT_LT(glm::length(seen[i]->Center() - seen[i - 1]->Center()), way / 4) << "a jump at frame " << i;
        // Only the early toast is sure to be up still after the 60 frames; the late one may have
        // left, so it is not tapped.
        if (upFor < 1.0f) {
            ASSERT_TRUE(seen.back()) << "the toast is still up";
            EXPECT_NEAR(seen.back()->y, gunsPlace.y, 0.5f) << "not wholly in";
            touch.TapText("Upgraded");
            EXPECT_TRUE(Reaches<State_HangarUpgrades>()) << "the toast answers a tap";
        }
        // Waits until the toast has gone, because the next pass looks for the same text and would
        // otherwise take this toast for its own.
        ASSERT_TRUE(world.RunUntil([] { return Visibility::LabelsWith("Upgraded").empty(); }, 6));
    }

    // Back in the lobby with no toast up, the place is the lobby's again from the first frame.
    GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
    ASSERT_TRUE(Reaches<State_Menu>());
    // Two frames and no more, so that a place which returns to the lobby's only after a delay is
    // caught.
    world.RunFrames(2);
    EXPECT_EQ(RectTransform::Of(place)->ScreenRect(), lobbyPlace);
}

// The same start with the two lesson counters left alone, so the first visit to the upgrades or
// the crew screen opens its lesson. The lesson's steps then move the counter to 1 and to 2, the
// value that the base class writes to skip it.
class HangarLessons : public Hangar {
protected:
    HangarLessons() : Hangar(/*withLessons=*/true) {}

    /// The hole of the tutorial's veil, which stands over the control that the lesson uncovers.
    Ref<SceneObject> Hole() const {
        // Tries the square hole first and then the round one, and gives null if the scene has
        // neither. Tests call it again before each tap, because the next step of a lesson uncovers
        // another control.
        for (const char* name :
             {"tutorial-veil/Background/Holes/hole-square", "tutorial-veil/Background/Holes/hole-round"}) {
            if (const auto hole = Scenes::FindObject(name)) return hole;
        }
        return nullptr;
    }
};

TEST_F(HangarLessons, TheFirstUpgradesVisitUncoversThePartThenItsButtonWhoseTapBuysIt) {
    ASSERT_TRUE(OpenUpgradesWithSilver());
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    const Ref<Transform> upgrade = State_HangarUpgrades::UpgradeSelectView()->UpgradeButtonTransform();
    // There is no point at which the button can be tapped while the veil lies over it. The last
    // line of the test expects one again, once the lesson is over.
    EXPECT_FALSE(Visibility::TapPoint(upgrade->GetObject()));
    ASSERT_TRUE(Hole());
    touch.Tap(Hole());
    world.Run(0.5f);
    EXPECT_EQ(Preferences::GetInt("UpgradeTutorial"), 1);
    // The first tap chose the part and bought nothing; the hole then moves to the upgrade button,
    // and the second tap goes through it to make the purchase.
    EXPECT_TRUE(DeliveryManager::Instance()->GetCurrentDeliveries(type, id).empty());

    touch.Tap(Hole());
    world.Run(0.5f);
    EXPECT_EQ(Preferences::GetInt("UpgradeTutorial"), 2);
    EXPECT_EQ(DeliveryManager::Instance()->GetCurrentDeliveries(type, id).size(), 1u);
    EXPECT_TRUE(Visibility::TapPoint(upgrade->GetObject()));
}

TEST_F(HangarLessons, TheFirstCrewVisitUncoversCriticalDamageThenItsTrainingWhoseTapGoesThrough) {
    Player::Resources().Add(Resource(ResourceType::PlayerEXP, 100000));
    GameManager::SetGameState(std::make_shared<State_HangarCrew>());
    ASSERT_TRUE(Reaches<State_HangarCrew>());
    world.Run(0.5f);
    ASSERT_TRUE(Hole());
    touch.Tap(Hole());
    world.Run(0.5f);
    EXPECT_EQ(Preferences::GetInt("CrewTutorial"), 1);
    // Choosing the ability trains nothing, so the level stays at 0 until the tap on the second
    // hole.
    EXPECT_EQ(Player::Instance()->GetCrewAbilityLevel(CrewAbilityType::CritDamage), 0);
    touch.Tap(Hole());
    world.Run(1.5f);
    EXPECT_EQ(Preferences::GetInt("CrewTutorial"), 2);
    EXPECT_EQ(Player::Instance()->GetCrewAbilityLevel(CrewAbilityType::CritDamage), 1);
}

TEST_F(HangarLessons, TheLobbyLessonDarkensAllButTheMapButtonAndItsBubbleHidesNoButton) {
    StartHangarTutorial("GoToMapTutorial");
    world.Run(0.5f);
    const auto veil = Scenes::FindObject("tutorial-veil/Background");
    // Both the veil and its group are asserted, since the next check reads the group's alpha
    // through them.
    ASSERT_TRUE(veil && veil->Get<CanvasGroup>());
    // The lobby is dark already: under half a veil its buttons look as bright as the one left uncovered.
    EXPECT_GE(veil->Get<CanvasGroup>()->Alpha(), 0.7f);

    const auto body = Scenes::FindObject("bubble/Body");
    ASSERT_TRUE(body && Visibility::IsShown(body));
    const Rect bubble = RectTransform::Of(body)->ScreenRect();
    EXPECT_GE(bubble.x, 0.0f);
    EXPECT_LE(bubble.XMax(), float(Screen::Width()));
    const Ref<Transform> lobby = State_Menu::LobbyView()->GetObject()->GetTransform();
    // The map button stands outside the Buttons group, so it is added by hand to the children
    // gathered below.
    std::vector<Ref<Transform>> buttons{lobby->Find("Map")};
    for (const Ref<Transform>& button : lobby->Find("Buttons")->Children()) buttons.push_back(button);
    for (const Ref<Transform>& button : buttons) {
        // A button that is not shown cannot be hidden by the bubble, so its rectangle does not
        // count.
        if (!button->GetObject()->IsActiveInHierarchy()) continue;
        EXPECT_FALSE(bubble.Overlaps(RectTransform::Of(button)->ScreenRect())) << button->GetObject()->Name();
    }
}

TEST_F(HangarLessons, TheLobbyLessonsArrowStandsBetweenTheMapButtonAndItsBubble) {
    StartHangarTutorial("GoToMapTutorial");
    world.Run(0.5f);
    const auto arrow = Scenes::FindObject("fingers/Arrow");
    ASSERT_TRUE(arrow && Visibility::IsShown(arrow));
    const auto rectOf = [](std::string_view path) { return RectTransform::Of(Scenes::FindObject(path))->ScreenRect(); };
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2400, 1080}, {800, 600}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetSize(width, height);
        world.Run(0.5f);
        const Rect pointer = RectTransform::Of(arrow)->ScreenRect();
        // The bubble's tail is an object apart from its body, so the arrow has to keep clear of
        // each.
        for (const char* part : {"bubble/Body", "bubble/TailWide"})
            EXPECT_FALSE(pointer.Overlaps(rectOf(part))) << part;
        // The arrow begins at or past the map button's far vertical edge, so it points at the
        // button without covering it.
        EXPECT_GE(pointer.y,
                  RectTransform::Of(State_Menu::LobbyView()->GetTransform()->Find("Map"))->ScreenRect().YMax());
    }
}

}  // namespace

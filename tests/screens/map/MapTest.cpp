/*
 * Plays the campaign map through the whole game. The Map fixture loads the starter scene, waits
 * for the lobby and opens the map by a tap, and its tests go on from there into missions, duels,
 * the energy refill, the shop and the unlock windows. The LevelUp tests start the same scene
 * themselves and follow a level's reward from the wallet into the header. Input goes in mostly as
 * taps, the test world moves time on, and results are read from labels, active windows, the game
 * state and the wallet. The wallet changes at once while the header may lag, so many tests compare
 * the two.
 */
#include <algorithm>
#include <functional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Visibility.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/EconomyConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/map/AdditionalMapStates.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/pvp/State_PVP.h"
#include "game/flow/states/State_HangarUpgrades.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "meta/daily/DailyManager.h"
#include "meta/energy/EnergyManager.h"
#include "meta/premium/SubscriptionController.h"
#include "meta/upgrades/ParameterData.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "pvp/screens/UIPvpSearch.h"
#include "screens/banners/OfferBanners.h"
#include "screens/crew/UICongratulations.h"
#include "screens/energy/UIEnergyBuy.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "screens/lobby/UILobby.h"
#include "screens/lobby/UIResourceBuy.h"
#include "screens/map/GameModeViewModels.h"
#include "screens/map/UIMap.h"
#include "screens/map/UIMissionPoint.h"
#include "screens/map/UnlockPopups.h"
#include "screens/mission/MissionStartWarnings.h"
#include "screens/mission/UIRecommendedSpecifications.h"
#include "screens/widgets/covers/UICover.h"
#include "shop/ShopController.h"
#include "shop/purchases/ShopTransactionImpl_Cannon.h"
#include "shop/screens/UIPurchaseReward.h"
#include "shop/screens/UIPurchaseRewardItem.h"
#include "shop/screens/UIShop_Cannon.h"
#include "shop/widgets/UIShopSectionScroll.h"
#include "support/Touch.h"
#include "support/World.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// The game in the lobby, with the first campaign's fourth Main mission up next, and the map open.
class Map : public testing::Test {
protected:
    // The progress is written before the scene loads, so that the lobby comes up with mission 4 as
    // the next one. A constructor cannot use ASSERT, which returns from a void function, so a
    // lobby that does not come is recorded by EXPECT and the run goes on.
    Map() {
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
        Scenes::LoadNow("Starter");
        EXPECT_TRUE(world.RunUntil(
            [] { return GameManager::CurrentState<State_Menu>() && State_Menu::LobbyView()->IsActive(); }, 20));
        world.Run(0.5f);
        OpenMap();
    }

    void OpenMap() {
        // Expects the lobby to be showing. The half second lets the map come in before it is
        // checked; a failed ASSERT ends only this method, not the test that called it.
        touch.Tap(State_Menu::LobbyView()->GetObject()->GetTransform()->Find("Map"));
        world.Run(0.5f);
        ASSERT_TRUE(MapView()->IsActive());
    }

    static Ref<UIMap> MapView() { return UIManager::MainLayer()->GetElement<UIMap>(); }
    // A path is taken from the map's root and looked up anew at each call, so a lookup made after
    // a restart meets the new map and not the old one. TextOf and IsShown use what Find returns
    // without a check, so they are for paths that exist.
    static Ref<Transform> Find(const char* path) { return MapView()->GetTransform()->Find(path); }
    static std::string TextOf(const char* path) { return Find(path)->Get<Label>()->Text(); }
    static bool IsShown(const char* path) { return Find(path)->GetObject()->IsActiveInHierarchy(); }
    // Asks whether T's element is active, not whether its state is the uppermost; a test that
    // needs the latter looks at GetTopState as well.
    template <class T>
    static bool IsOnTop() {
        return UIManager::MainLayer()->GetElement<T>()->IsActive();
    }

    Testing::World world;
    // Built from world, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    Testing::Touch touch{world};
};

TEST_F(Map, ItOpensOnTheCurrentMissionAndItsPagesStopAtTheEnds) {
    EXPECT_EQ(MapView()->CampaignID(), 1);
    EXPECT_EQ(TextOf("Content/Side/Quests/Top/Counter"), "<color=#FFFAE8>4</color><color=#84827A>/18</color>");
    EXPECT_TRUE(IsShown("Content/Side/Quests"));
    EXPECT_TRUE(Find("Content/Map/Pages/Campaign1/Main")->Get<UIMissionPoint>()->IsSelected());

    struct Case {
        int campaign;
        int index;
        const char* description;  ///< of the locked panel; none when the campaign is open
    };
    // Campaigns count from 1 and pages from 0. An ID past either end stops at the last or the
    // first page, 99 at index 3 and 0 at index 0, while 2 lands on index 1. Of the three pages
    // visited only the first is open, so the other two cases expect the locked panel.
    for (const auto [campaign, index, description] :
         {Case{99, 3, "This front is still being prepared"}, Case{0, 0, nullptr}, Case{2, 1, "still being prepared"}}) {
        SCOPED_TRACE(campaign);
        MapView()->SetCampaign(campaign);
        world.RunFrames(2);
        EXPECT_EQ(MapView()->CampaignIndex(), index);
        EXPECT_EQ(IsShown("Content/Side/Locked"), description != nullptr);
        EXPECT_EQ(IsShown("Content/Side/Quests"), description == nullptr);
        if (description) {
            EXPECT_NE(TextOf("Content/Side/Locked/Description").find(description), std::string::npos);
            // The page's name counts from 1 again, so index 3 is Campaign4. A locked page hides
            // its main point as well.
            EXPECT_FALSE(MapView()
                             ->GetTransform()
                             ->Find("Content/Map/Pages/Campaign" + std::to_string(index + 1) + "/Main")
                             ->GetObject()
                             ->IsActiveSelf());
        }
    }
}

TEST_F(Map, ThePracticeRangeOpensAfterTheFifthMissionAndRestsOnceEveryTierIsReached) {
    const Ref<UIMissionPoint> point = Find("Content/Map/Pages/Campaign1/Daily")->Get<UIMissionPoint>();
    const auto state = [&] { return point->Get<StateSwitcher>()->SelectedState(); };
    const auto play = [&] { return TextOf("Content/Side/Quests/Play/Button/Caption"); };
    EXPECT_EQ(state(), "Locked");
    EXPECT_TRUE(IsShown("Content/Side/Quests/Reward")) << "a campaign mission's reward";
    point->Select();
    world.RunFrames(2);
    EXPECT_EQ(play(), "To battle");
    // The fourth mission is up next and the range asks for five won, so missions 4 and 5 are still
    // to win.
    EXPECT_EQ(TextOf("Content/Side/Quests/Body/Description"), "To unlock: win 2 more in the campaign");

    // Mission 6 up next means five won. SetCampaign is then called to draw the page from the new
    // progress, and Select to fill the side panel from the point's new state.
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 6);
    ProgressionController::Instance()->SetMissionProgression(MissionMode::Main, 1, 5);
    MapView()->SetCampaign(1);
    point->Select();
    world.RunFrames(2);
    EXPECT_EQ(state(), "Opened");
    // The caption carries a number only while the range can be played; locked or at rest it reads
    // just the words, which is why those two checks compare the whole text.
    EXPECT_NE(play().find("To battle 1"), std::string::npos);
    EXPECT_FALSE(IsShown("Content/Side/Quests/Body/Timer"));
    EXPECT_FALSE(IsShown("Content/Side/Quests/Reward")) << "the range pays by its tiers, and no empty frame shows";

    DailyManager& daily = *DailyManager::Instance();
    daily.SetDailyMissionCompletion(3);
    point->Select();
    // Running past a full second gives the countdown in the side panel time to be written.
    world.Run(1.1f);
    EXPECT_NE(play().find("To battle 1"), std::string::npos) << "tiers are left for today";
    EXPECT_TRUE(IsShown("Content/Side/Quests/Body/Timer"));
    EXPECT_NE(TextOf("Content/Side/Quests/Body/Timer").find("New tiers in"), std::string::npos);

    // Three tiers left some for today, and six leave none: the point now rests, the clock on it
    // shows the time left, and the panel's own timer goes away.
    daily.SetDailyMissionCompletion(6);
    MapView()->SetCampaign(1);
    point->Select();
    world.RunFrames(2);
    EXPECT_EQ(state(), "Locked") << "greyed until the next day";
    EXPECT_NE(TextOf("Content/Map/Pages/Campaign1/Daily/Clock/Text").find(":"), std::string::npos);
    EXPECT_EQ(play(), "To battle");
    EXPECT_FALSE(IsShown("Content/Side/Quests/Body/Timer"));
    // The button can still be tapped at rest, and answers with a bubble instead of a battle.
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.RunFrames(2);
    EXPECT_FALSE(Visibility::LabelsWith("Opens again when the timer runs out").empty())
        << "the bubble speaks of no spin";

    // The end of the day.
    daily.AddDailyTime(TimeSpan::FromSeconds(-daily.DailyTimeRemaining().TotalSeconds()));
    world.Run(2);
    EXPECT_EQ(state(), "Opened");
    EXPECT_EQ(TextOf("Content/Map/Pages/Campaign1/Daily/Clock/Text"), "");
}

TEST_F(Map, TheArrowsBrowseOnlyTheMissionsReached) {
    // An arrow that leads nowhere looks it.
    const auto look = [&](const char* arrow) {
        return Find((std::string("Content/Side/Quests/Top/") + arrow).c_str())->Get<StateSwitcher>()->SelectedState();
    };
    EXPECT_EQ(look("Next"), "Disabled");
    // Mission 4 is the furthest reached. One step back shows 3 and enables the arrow to 4; one
    // step forward shows 4 again and disables it.
    touch.Tap(Find("Content/Side/Quests/Top/Previous"));
    world.RunFrames(2);
    EXPECT_EQ(TextOf("Content/Side/Quests/Top/Counter"), "<color=#FFFAE8>3</color><color=#84827A>/18</color>");
    EXPECT_EQ(look("Next"), "Enabled");
    touch.Tap(Find("Content/Side/Quests/Top/Next"));
    world.RunFrames(2);
    EXPECT_EQ(TextOf("Content/Side/Quests/Top/Counter"), "<color=#FFFAE8>4</color><color=#84827A>/18</color>");
    EXPECT_EQ(look("Next"), "Disabled");
    // A tap on the disabled arrow must not lead to mission 5, so the counter has to stay at 4.
    touch.Tap(Find("Content/Side/Quests/Top/Next"));
    world.RunFrames(2);
    EXPECT_EQ(TextOf("Content/Side/Quests/Top/Counter"), "<color=#FFFAE8>4</color><color=#84827A>/18</color>");
}

TEST_F(Map, PlayWarnsOfAWeakGunWithItsStatsInTheirUsualOrder) {
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    ASSERT_TRUE(IsOnTop<UIMissionStartWarning>());
    const auto warning = UIManager::MainLayer()->GetElement<UIMissionStartWarning>();
    const auto rows = warning->GetTransform()->Find("Panel/Body/Specs/Rows");
    // Starts below the lowest order, so that a first row of order 0 passes. A row then has to be
    // strictly greater than the one before, which rules out two rows with the same place as well.
    int previous = -1;
    int shown = 0;
    for (const auto& row : rows->GetAllInChildren<UIRecommendedParameterElement>()) {
        if (!row->GetObject()->IsActiveInHierarchy()) continue;
        const int order = ParametersHelper::GetUIParameterOrder(row->Data());
        EXPECT_GT(order, previous) << "rows in the stat screen's order";
        previous = order;
        ++shown;
    }
    // The count keeps the loop above from passing on an empty list.
    EXPECT_EQ(shown, 6);

    // A weak gun is only warned about here: Start still leads into the mission.
    touch.Tap(warning->GetTransform()->Find("Panel/Buttons/Start"));
    EXPECT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_Mission>() != nullptr; }, 5));
}

// The warning can stand open for as long as the player likes: unlimited energy that ends meanwhile starts nothing.
TEST_F(Map, AWarningsStartAfterUnlimitedEnergyEndedOpensTheRefillOverTheMapAndNoMission) {
    // With no energy of its own but one second of unlimited energy, the wallet lets the tap
    // through to the warning. The 2 s run further down then takes that second past its end while
    // the warning stands open.
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
    Player::Instance()->AddUnlimitedTimeToResource(ResourceType::EnergyCurrency, TimeSpan::FromSeconds(1));
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    ASSERT_TRUE(IsOnTop<UIMissionStartWarning>()) << "the energy is unlimited at the tap";
    world.Run(2);
    ASSERT_FALSE(Player::Resources().Get(ResourceType::EnergyCurrency).IsUnlimited());
    const auto warning = UIManager::MainLayer()->GetElement<UIMissionStartWarning>();
    // Start has to judge the energy again rather than rely on the tap that opened the warning;
    // otherwise an empty wallet would begin a mission.
    touch.Tap(warning->GetTransform()->Find("Panel/Buttons/Start"));
    world.Run(0.5f);
    EXPECT_FALSE(GameManager::CurrentState<State_Mission>()) << "no mission for the energy that ran out";
    ASSERT_TRUE(IsOnTop<UIEnergyBuy>());
    EXPECT_FALSE(warning->IsActive());
    EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), 0);

    // Energy bought, the refill goes back to the map with its header, and the mission starts as before.
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(5);
    // The energy is given while the refill is still open. Closing the refill has to uncover the
    // map and the header, not the warning that led there.
    UIManager::MainLayer()->CloseTopState();
    world.Run(0.5f);
    ASSERT_TRUE(MapView()->IsActive());
    EXPECT_TRUE(UIManager::MainLayer()->GetElement<UIHeader>()->IsActive());
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    ASSERT_TRUE(IsOnTop<UIMissionStartWarning>());
    touch.Tap(warning->GetTransform()->Find("Panel/Buttons/Start"));
    ASSERT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_Mission>() != nullptr; }, 5));
    // The mission pays once its scenes have loaded, and once.
    const int64_t paid = 5 - GameModeViewModel_Missions::EnergyCostOf(MissionKey(1, MissionMode::Main, 4));
    EXPECT_TRUE(world.RunUntil([&] { return Player::Resources().Amount(ResourceType::EnergyCurrency) == paid; }, 10));
    world.Run(1);
    EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), paid);
}

TEST_F(Map, EnterPressesTheWarningsMainButtonAndUpgradeWhereThatIsTheOnlyOne) {
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    ASSERT_TRUE(IsOnTop<UIMissionStartWarning>());
    const auto warning = UIManager::MainLayer()->GetElement<UIMissionStartWarning>();
    const Ref<Transform> start = warning->GetTransform()->Find("Panel/Buttons/Start");
    const Ref<Transform> hangar = warning->GetTransform()->Find("Panel/Buttons/Hangar");
    // TargetOf gives the point on the screen that the key presses, so comparing it with a button's
    // centre tells which button has Enter.
    EXPECT_EQ(KeyShortcut::TargetOf(Key::Enter), RectTransform::Of(start)->ScreenRect().Center());

    // A special operation that the gun falls short of can only be upgraded for.
    warning->Set({}, RecommendationPassType::Blocked, MissionKey(1, MissionMode::Spec_Ops, 1));
    // Set is called on the window that is already open, so the buttons change in place: Start is
    // hidden, and the hangar button has to take Enter over from it.
    world.RunFrames(2);
    ASSERT_FALSE(start->GetObject()->IsActiveInHierarchy());
    EXPECT_EQ(KeyShortcut::TargetOf(Key::Enter), RectTransform::Of(hangar)->ScreenRect().Center());
    touch.Hit(Key::Enter);
    EXPECT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_HangarUpgrades>() != nullptr; }, 5));
}

TEST_F(Map, ASideStatThatFallsShortHasItsBadgeOnItsOwnIconAndNotBesideTheNext) {
    // The panel's stats stand three to a line with no names: a badge must touch the icon of the stat it marks, and
    // lie nearer that icon than any other.
    std::vector<Ref<Transform>> icons;
    // Filled together with icons, so the same index means the same row in both; hidden rows go
    // into neither.
    std::vector<Ref<Transform>> badges;
    for (const auto& row :
         Find("Content/Side/Quests/Body/Specs/Rows")->GetAllInChildren<UIRecommendedParameterElement>()) {
        if (!row->GetObject()->IsActiveInHierarchy()) continue;
        icons.push_back(row->GetTransform()->Find("Icon"));
        badges.push_back(row->GetTransform()->Find("Badge"));
    }
    ASSERT_EQ(icons.size(), 6u);
    const auto rect = [](const Ref<Transform>& part) { return RectTransform::Of(part)->ScreenRect(); };
    int marked = 0;
    for (size_t i = 0; i < badges.size(); ++i) {
        if (!badges[i]->GetObject()->IsActiveInHierarchy()) continue;
        ++marked;
        const Rect badge = rect(badges[i]);
        EXPECT_TRUE(badge.Overlaps(rect(icons[i]))) << "badge " << i << " off its icon";
        // Centres are compared, and strictly: a badge halfway between two icons would fail, since
        // it could be read for either.
        for (size_t j = 0; j < icons.size(); ++j) {
            if (j == i) continue;
            EXPECT_LT(Distance(badge.Center(), rect(icons[i]).Center()),
                      Distance(badge.Center(), rect(icons[j]).Center()))
                << "badge " << i << " nearer the icon of stat " << j;
        }
    }
    // Without at least one badge shown, the loop would have checked nothing.
    EXPECT_GT(marked, 0) << "the start gun falls short of mission 4";
}

TEST_F(Map, WithoutEnergyPlayOpensTheRefillWhichSaysWhenTheNextComes) {
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    ASSERT_TRUE(IsOnTop<UIEnergyBuy>());
    // The check for energy comes before the one for the gun: the same tap that warns of a weak gun
    // elsewhere must not do so here.
    EXPECT_FALSE(IsOnTop<UIMissionStartWarning>());
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    // The length of the wait depends on the moment, so only the word that leads up to it is looked
    // for.
    EXPECT_NE(popup->GetTransform()->Find("Panel/Body/Timer")->Get<Label>()->Text().find(" in "), std::string::npos);
}

// A duel's search succeeds into a duel only with the energy to pay for it still there, so unlimited energy that ends
// during the search starts none.
TEST_F(Map, UnlimitedEnergyThatEndsDuringADuelsSearchStartsNoDuelButTheRefill) {
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 6);
    ProgressionController::Instance()->SetMissionProgression(MissionMode::Main, 1, 5);
    // The case that ends in a duel comes last, because it leaves the map that the other case
    // needs. One second of unlimited energy runs out during the search, while sixty outlast the
    // ten that the search may take.
    for (const auto [unlimitedSec, duel] : {std::pair{1, false}, {60, true}}) {
        SCOPED_TRACE(fmt::format("{} s of unlimited energy", unlimitedSec));
        Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
        Player::Instance()->AddUnlimitedTimeToResource(ResourceType::EnergyCurrency,
                                                       TimeSpan::FromSeconds(unlimitedSec));
        Find("Content/Map/Pages/Campaign1/Duel")->Get<UIMissionPoint>()->Select();
        world.RunFrames(2);
        touch.Tap(Find("Content/Side/Quests/Play/Button"));
        world.RunFrames(2);
        ASSERT_TRUE(IsOnTop<UIPvpSearch>()) << "the search starts while the energy is unlimited";
        ASSERT_TRUE(world.RunUntil([] { return !IsOnTop<UIPvpSearch>(); }, 10));
        // A search that has gone may have ended either way, so two frames pass before the game
        // state and the refill tell which.
        world.RunFrames(2);
        EXPECT_EQ(GameManager::CurrentState<State_PVP>() != nullptr, duel);
        EXPECT_EQ(IsOnTop<UIEnergyBuy>(), !duel);
        // Neither case may charge the wallet: without a duel nothing is due, and with one the
        // energy is unlimited.
        EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), 0);
        if (duel) return;
        // Closing the refill brings the map back for the second case.
        UIManager::MainLayer()->CloseTopState();
        world.Run(0.5f);
    }
}

// A duel is paid once it has loaded, with unlimited energy judged as its search succeeds, as a mission's battle is:
// begun under unlimited energy that ends while it loads, it takes none of the player's own.
TEST_F(Map, ADuelBegunUnderUnlimitedEnergyPaysNoneThoughTheTimeEndsAsItLoads) {
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 6);
    ProgressionController::Instance()->SetMissionProgression(MissionMode::Main, 1, 5);
    // Five of the player's own energy are there to be taken by mistake; with an empty wallet a
    // wrong charge would not show.
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(5);
    Player::Instance()->AddUnlimitedTimeToResource(ResourceType::EnergyCurrency, TimeSpan::FromSeconds(60));
    Find("Content/Map/Pages/Campaign1/Duel")->Get<UIMissionPoint>()->Select();
    world.RunFrames(2);
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    ASSERT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_PVP>() != nullptr; }, 20));
    // Two minutes outlast the sixty seconds, and they pass after the duel's state has begun but
    // before its loading is done.
    world.MoveClock(120);
    EXPECT_FALSE(Player::Resources().Get(ResourceType::EnergyCurrency).IsUnlimited());
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>("Pvp");
    // The cover has to be seen coming before its going means anything: asked for straight away,
    // the second wait would take a cover that has not come yet for one that has gone.
    ASSERT_TRUE(world.RunUntil([&] { return cover->IsActive(); }, 20)) << "the duel's cover has not come in";
    ASSERT_TRUE(world.RunUntil([&] { return !cover->IsActive(); }, 120)) << "the duel's cover has not gone";
    world.RunFrames(2);
    EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), 5);
}

TEST_F(Map, AShopOpenedFromTheHeaderWhileTheRefillClosesStaysAndTheRefillGoesAfterIt) {
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    ASSERT_TRUE(IsOnTop<UIEnergyBuy>());
    const auto layer = UIManager::MainLayer();
    const auto header = layer->GetElement<UIHeader>();
    touch.Tap(layer->GetElement<UIEnergyBuy>()->GetTransform()->Find("Panel/TitleBar/Close"));
    // After two frames the refill has begun to close and is not yet gone, so the shop opens in the
    // middle of it.
    world.RunFrames(2);
    touch.Tap(header->GetTransform()->Find("Items/Gold"));
    world.Run(2);
    EXPECT_TRUE(IsOnTop<Vuroza::Shop::UI::UIShop_Cannon>()) << "the player's shop stays";
    // An active shop is not proof enough, since the refill's close could still have changed the
    // order of states; the shop's state has to be the top one too.
    EXPECT_TRUE(layer->GetTopState()->HasType(UIKey<Vuroza::Shop::UI::UIShop_Cannon>()));

    // The header's close button takes the shop away. What comes up has to be the map, with the
    // refill gone although the shop was opened over it.
    touch.Tap(header->GetTransform()->Find("Buttons/Close"));
    world.Run(0.5f);
    EXPECT_FALSE(IsOnTop<UIEnergyBuy>()) << "the refill goes once the shop has";
    EXPECT_TRUE(layer->GetTopState()->HasType(UIKey<UIMap>()));
}

TEST_F(Map, BoughtEnergyCountsUpInTheHeaderAsItsFlightLands) {
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
    Player::Resources()[ResourceType::SoftCurrency].SetValue(5000);
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    ASSERT_TRUE(IsOnTop<UIEnergyBuy>());
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    touch.Tap(popup->GetTransform()->Find("Panel/Body/Offers/Exchange/Button"));
    // Read straight after the tap, so the wallet has to hold the energy before the flight has run
    // for a single frame.
    const int64_t bought = Player::Resources().Amount(ResourceType::EnergyCurrency);
    ASSERT_GT(bought, 0);
    EXPECT_FALSE(IsOnTop<UIEnergyBuy>());

    const auto counter = UIManager::MainLayer()->GetElement<UIHeader>()->GetHeaderItem(ResourceType::EnergyCurrency);
    // After 0.1 s the counter still shows the old value; it reaches the bought amount only as the
    // flight lands.
    world.Run(0.1f);
    EXPECT_EQ(counter->Value(), 0) << "the energy is still in the air";
    EXPECT_TRUE(world.RunUntil([&] { return counter->Value() == bought; }, 5));
}

TEST_F(Map, EveryEnergyGrantOfThePopupWaitsForItsFlightInTheMapAndTheHangar) {
    struct Case {
        const char* offer;
        const char* confirm;  // the answer tapped in the purchase confirmation, if the offer asks
        bool fromHangar;
    };
    // This message is expected from the offer for ads, so it is allowed in advance.
    world.AllowError("This game grants no energy for ads");
    // Three offers in two places make six cases; the exchange on the map is the one tested above.
    // The map cases come first, as they end with the map open, and a hangar case starts by closing
    // it.
    for (const Case& c :
         {Case{"FullExchange", "Buy", false}, Case{"Ads", nullptr, false}, Case{"Exchange", nullptr, true},
          Case{"FullExchange", "Buy", true}, Case{"Ads", nullptr, true}}) {
        SCOPED_TRACE(std::string(c.offer) + (c.fromHangar ? " in the hangar" : " on the map"));
        // The wallet is set anew for each case, so that the energy held afterwards is just what
        // the case granted and the cost of an earlier purchase does not carry over.
        Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
        Player::Resources()[ResourceType::SoftCurrency].SetValue(5000);
        Player::Resources()[ResourceType::HardCurrency].SetValue(500);
        const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
        const auto counter = header->GetHeaderItem(ResourceType::EnergyCurrency);
        if (c.fromHangar) {
            UIManager::MainLayer()->CloseTopState();
            world.Run(0.5f);
            ASSERT_TRUE(State_Menu::LobbyView()->IsActive());
            // In the hangar the empty counter itself is the way to the refill. The press goes to
            // it directly and not through the touch input.
            counter->OnElementPressed();
        } else {
            touch.Tap(Find("Content/Side/Quests/Play/Button"));
        }
        world.Run(0.5f);
        ASSERT_TRUE(IsOnTop<UIEnergyBuy>());
        const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
        touch.Tap(popup->GetTransform()->Find(fmt::format("Panel/Body/Offers/{}/Button", c.offer)));
        if (c.confirm) {
            world.Run(0.5f);
            touch.TapText(c.confirm);
        }
        // An ad or a confirmation takes time, so the window's closing is waited for, and only then
        // is the wallet read.
        EXPECT_TRUE(world.RunUntil([] { return !IsOnTop<UIEnergyBuy>(); }, 10));
        const int64_t bought = Player::Resources().Amount(ResourceType::EnergyCurrency);
        EXPECT_GT(bought, 0);
        world.RunFrames(3);
        EXPECT_EQ(counter->Value(), 0) << "the energy is still in the air";
        // A kill now loses nothing: the save already holds the energy and what it cost.
        const std::string saved = world.OnDisk("PlayerResources");
        // The stored text has to carry the new amount of energy and, in the loop below, what the
        // wallet now holds of both kinds of money: the save may not wait for the flight to land.
        EXPECT_NE(saved.find(fmt::format("\"EnergyCurrency\":{}", bought)), std::string::npos) << saved;
        for (const ResourceType paid : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
            EXPECT_NE(saved.find(fmt::format("\"{}\":{}", paid, Player::Resources().Amount(paid))), std::string::npos)
                << saved;
        }
        EXPECT_TRUE(world.RunUntil([&] { return counter->Value() == bought; }, 5));
        // A second more shows that the counter stops at the wallet's amount and does not run past
        // it.
        world.Run(1);
        EXPECT_EQ(counter->Value(), Player::Resources().Amount(ResourceType::EnergyCurrency));
        // The hangar case closed the map, and a hangar case after it begins by closing the map
        // again, so it is opened here.
        if (c.fromHangar) OpenMap();
    }
}

// "Restore energy" grants the whole cap to a subscriber at its first tap, and its caption says what a tap grants.
TEST_F(Map, TheRestoreOfferSaysTheEnergyItGrantsWithAndWithoutASubscription) {
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    const auto offer = [&](const char* part) {
        return popup->GetTransform()->Find(fmt::format("Panel/Body/Offers/Exchange/{}", part));
    };
    // Empties the energy first, so that the tap on play leads to the refill, and gives silver for
    // the exchange. It returns whether the refill came up, since ASSERT cannot be used in a lambda
    // that returns a value.
    const auto open = [&] {
        Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
        Player::Resources()[ResourceType::SoftCurrency].SetValue(5000);
        touch.Tap(Find("Content/Side/Quests/Play/Button"));
        world.Run(0.5f);
        return IsOnTop<UIEnergyBuy>();
    };
    ASSERT_TRUE(open());
    EXPECT_EQ(offer("Caption")->Get<Label>()->Text(), "+5");
    touch.Tap(popup->GetTransform()->Find("Panel/TitleBar/Close"));
    EXPECT_TRUE(world.RunUntil([] { return !IsOnTop<UIEnergyBuy>(); }, 2));

    world.Make<SubscriptionController>()->OnPurchaseEnableSubscription("premium.week");
    const int premiumCap = EnergyManager::Instance()->MaxEnergy();
    // The cap has to differ from the plain grant of 5, or the caption could not tell the two
    // apart.
    ASSERT_GT(premiumCap, 5);
    // Both passes expect the premium cap. The first tap is made within the week; the clock then
    // moves eight days on, past its end, and the second pass has to find the caption and the grant
    // unchanged.
    for (const char* when : {"subscribed", "after the subscription, as fixed at the first tap"}) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(open());
        EXPECT_EQ(offer("Caption")->Get<Label>()->Text(), fmt::format("+{}", premiumCap));
        touch.Tap(offer("Button"));
        EXPECT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), premiumCap);
        EXPECT_TRUE(world.RunUntil([] { return !IsOnTop<UIEnergyBuy>(); }, 5));
        world.Run(1);
        world.MoveClock(8 * 86400);
    }
    EXPECT_FALSE(BaseSubscriptionController::HasSubscriptionByTime());
}

// A premium week that ends while the popup is open, before the first tap, takes the cap out of the caption too.
TEST_F(Map, TheRestoreOfferSaysWhatItGrantsWhenTheWeekEndsWithThePopupOpen) {
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    const auto caption = [&] {
        return popup->GetTransform()->Find("Panel/Body/Offers/Exchange/Caption")->Get<Label>()->Text();
    };
    world.Make<SubscriptionController>()->OnPurchaseEnableSubscription("premium.week");
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
    Player::Resources()[ResourceType::SoftCurrency].SetValue(5000);
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    ASSERT_TRUE(IsOnTop<UIEnergyBuy>());
    EXPECT_EQ(caption(), fmt::format("+{}", EnergyManager::Instance()->MaxEnergy()));

    world.MoveClock(8 * 86400);
    // No tap has fixed the grant yet, so the open popup has to drop the cap from its caption when
    // the week ends; 1.5 s give it time to do so.
    world.Run(1.5f);
    ASSERT_FALSE(BaseSubscriptionController::HasSubscriptionByTime());
    const std::string shown = caption();
    // The grant is measured as a difference and not as a total, since some energy may have come
    // back during the eight days. Both the caption and this amount are therefore taken before the
    // tap.
    const int64_t before = Player::Resources().Amount(ResourceType::EnergyCurrency);
    touch.Tap(popup->GetTransform()->Find("Panel/Body/Offers/Exchange/Button"));
    world.Run(0.5f);
    EXPECT_EQ(shown, fmt::format("+{}", Player::Resources().Amount(ResourceType::EnergyCurrency) - before));
}

TEST_F(Map, AFillUpCancelledOrUnpaidKeepsThePopupTheWalletAndTheCounter) {
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    const auto counter = UIManager::MainLayer()->GetElement<UIHeader>()->GetHeaderItem(ResourceType::EnergyCurrency);
    const auto fillUp = popup->GetTransform()->Find("Panel/Body/Offers/FullExchange/Button");
    // With 500 gold the fill-up can be paid and asks for a confirmation, which is cancelled. With
    // none it leads to UIResourceBuy, which is closed unused. Both ways have to end in the same
    // open refill.
    for (const int64_t gold : {500, 0}) {
        SCOPED_TRACE(gold ? "cancelled" : "unpaid");
        Player::Resources()[ResourceType::HardCurrency].SetValue(gold);
        // A copy taken after the gold is set, so the comparison below covers the whole wallet and
        // not just the gold.
        const ResourcePack wallet = Player::Resources();
        touch.Tap(fillUp);
        world.Run(0.5f);
        if (gold) {
            touch.TapText("Cancel");
        } else {
            ASSERT_TRUE(IsOnTop<UIResourceBuy>());
            touch.Tap(
                UIManager::MainLayer()->GetElement<UIResourceBuy>()->GetTransform()->Find("Panel/TitleBar/Close"));
        }
        world.Run(1);
        EXPECT_TRUE(IsOnTop<UIEnergyBuy>());
        EXPECT_EQ(Player::Resources(), wallet);
        EXPECT_EQ(counter->Value(), 0);
    }
}

TEST_F(Map, TheRefillLeadsToTheShopsEnergyPacks) {
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(0);
    touch.Tap(Find("Content/Side/Quests/Play/Button"));
    world.Run(0.5f);
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    std::vector<std::string> reached;
    // Subscribed before the tap, so that no request to scroll is missed. More than one may come
    // while the shop opens, and the last decides where it ends up, so that is the one compared.
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->SubscribeStatic(
        [&reached](const std::string& section) { reached.push_back(section); });
    touch.Tap(popup->GetTransform()->Find("Panel/Body/Offers/Shop/Button"));
    ASSERT_TRUE(world.RunUntil([&reached] { return !reached.empty(); }, 5));
    EXPECT_TRUE(IsOnTop<Vuroza::Shop::UI::UIShop_Cannon>());
    EXPECT_EQ(reached.back(), "Energy");
    // Closing the shop goes back to the refill.
    UIManager::MainLayer()->CloseTopState();
    world.Run(0.5f);
    EXPECT_TRUE(IsOnTop<UIEnergyBuy>());
}

// The lesson's arrow comes down on the campaign's point from between the points beside it, clear of their labels, and
// its bubble hangs below the lit ring; then the arrow points at the battle button from beside it, clear of the reward.
TEST_F(Map, TheMapLessonsArrowAndBubbleCoverNeitherOtherPointsNorTheReward) {
    StartHangarTutorial("GoToBattleTutorial");
    world.Run(0.5f);
    const auto bubble = Scenes::FindObject("bubble/Body");
    const auto hole = Scenes::FindObject("hole-round");
    ASSERT_TRUE(hole);
    ASSERT_TRUE(bubble && Visibility::IsShown(bubble));
    const auto rectOf = [](const auto& shown) { return RectTransform::Of(shown)->ScreenRect(); };
    // The one of the fingers' two arrows that is shown: the arrow that points down, or the hand that turns its way.
    const auto finger = [] {
        // Stays empty when neither picture shows, which the callers catch; a second picture found
        // fails the test here.
        Ref<SceneObject> shown;
        for (const char* name : {"fingers/Arrow", "fingers/Hand"}) {
            const auto picture = Scenes::FindObject(name);
            if (picture && Visibility::IsShown(picture)) {
                EXPECT_FALSE(shown) << "a second finger: " << name;
                shown = picture;
            }
        }
        return shown;
    };
    // Whether the arrow, carried on its way for no more than its own length past its tip, reaches the control.
    const auto pointsAt = [&](const Ref<SceneObject>& arrow, const Rect& control) {
        // The edge from corner 0 to corner 1 turns and grows with the picture, so it gives both
        // the way the picture faces and its length. The arrow's sprite points down and so goes
        // against that edge, while the hand goes along it.
        const auto corners = RectTransform::Of(arrow)->WorldCorners();
        const Vector2 up = Vector2(corners[1]) - Vector2(corners[0]);
        const bool pointsDown = arrow->Get<Image>()->GetSprite().Name().ends_with("arrow_down");
        const Vector2 way = glm::normalize(pointsDown ? -up : up);
        const Vector2 center = rectOf(arrow).Center();
        // The walk starts at the centre: half a length reaches the tip, and one more length goes
        // beyond it. For an arrow 100 pixels long the tip is at 50 and the walk ends at 150, one
        // pixel at a time.
        for (float step = 0; step <= 1.5f * glm::length(up); step += 1.0f) {
            if (control.Contains(center + way * step)) return true;
        }
        return false;
    };
    // Runs the check at 16:9, at 4:3 in two sizes and at 20:9, with half a second after each
    // change for the layout and the lesson to follow. A failed ASSERT inside check ends that check
    // alone, and the next shape is still tried.
    const auto atEveryShape = [&](const char* step, const std::function<void()>& check) {
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2400, 1080}, {800, 600}}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", step, width, height));
            Screen::SetSize(width, height);
            world.Run(0.5f);
            check();
        }
    };
    atEveryShape("the campaign's point", [&] {
        // Looked up at each shape and not once, since either of the two pictures may be the one
        // shown.
        const auto arrow = finger();
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(pointsAt(arrow, rectOf(hole))) << "the lit ring";
        EXPECT_FALSE(rectOf(bubble).Overlaps(rectOf(hole))) << "bubble on the lit campaign";
        // These are the points beside the lit one. Their captions are compared apart, because a
        // caption need not lie inside its point's rectangle.
        for (const char* point : {"Duel", "SpecOps", "HotSpot", "Daily"}) {
            const Ref<Transform> other = Find((std::string("Content/Map/Pages/Campaign1/") + point).c_str());
            for (const auto& [what, shown] : {std::pair{"arrow", arrow}, {"bubble", bubble}}) {
                EXPECT_FALSE(rectOf(shown).Overlaps(rectOf(other))) << what << " on " << point;
                EXPECT_FALSE(rectOf(shown).Overlaps(rectOf(other->Find("Caption"))))
                    << what << " on " << point << "'s caption";
            }
        }
    });
    // Tapping the campaign's point takes the lesson on to the battle button. The bubble fetched at
    // the start is measured again there.
    touch.Tap(Find("Content/Map/Pages/Campaign1/Main"));
    world.Run(0.5f);
    atEveryShape("the battle button", [&] {
        const auto arrow = finger();
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(pointsAt(arrow, rectOf(Find("Content/Side/Quests/Play/Button")))) << "the button";
        EXPECT_FALSE(rectOf(arrow).Overlaps(rectOf(Find("Content/Side/Quests/Reward/Text"))));
        EXPECT_FALSE(rectOf(arrow).Overlaps(rectOf(bubble)));
    });
}

TEST_F(Map, AWindowLeftForTheMapShowsOnceEvenAfterARestart) {
    // With the map closed, the window is left for its next opening. The empty list set after it
    // must neither clear the store nor replace the entry.
    UIManager::MainLayer()->CloseTopState();
    world.Run(0.5f);
    AdditionalMapStates::Instance().Set({std::make_shared<CompleteGameCongratulationsWrap>()});
    AdditionalMapStates::Instance().Set({});
    EXPECT_TRUE(Preferences::HasKey(AdditionalMapStates::PrefsKey)) << "an empty list keeps what is stored";
    // What was held in memory goes with the restart, so the window can come back only from the
    // Preferences.
    world.Restart();
    Scenes::LoadNow("Starter");
    ASSERT_TRUE(world.RunUntil(
        [] { return GameManager::CurrentState<State_Menu>() && State_Menu::LobbyView()->IsActive(); }, 20));
    world.Run(0.5f);

    OpenMap();
    EXPECT_TRUE(IsOnTop<UICongratulations>());
    // Once the window has been shown its entry is out of the store, which is why the second
    // opening below has nothing to show.
    EXPECT_FALSE(Preferences::HasKey(AdditionalMapStates::PrefsKey));
    touch.Tap(UIManager::MainLayer()->GetElement<UICongratulations>()->GetTransform()->Find("Panel/Buttons/Ok"));
    world.Run(0.5f);
    EXPECT_FALSE(IsOnTop<UICongratulations>());
    UIManager::MainLayer()->CloseTopState();
    world.Run(0.5f);
    OpenMap();
    EXPECT_FALSE(IsOnTop<UICongratulations>());
}

TEST_F(Map, ANewModeWindowPulsesItsPointsWhenClosed) {
    const auto point = Find("Content/Map/Pages/Campaign1/SpecOps")->Get<UIMissionPoint>();
    const Vector3 scale = point->GetTransform()->LocalScale();
    UIManager::MainLayer()->AddState(UIStateCollection::MissionUnlocked(MissionMode::Spec_Ops));
    world.Run(0.5f);
    // The map is asked to show the new modes while the window still covers it; the pulse is then
    // looked for after the tap on Continue.
    MapView()->ShowUnlockedModes();
    world.RunFrames(2);
    touch.Tap(UIManager::MainLayer()->GetElement<UIMissionUnlocked>()->GetTransform()->Find("Continue"));
    // The scale is read in the middle of the pulse, where it has to exceed the resting one by more
    // than 5 per cent. A second later it has to be back.
    world.Run(0.35f);
    EXPECT_GT(point->GetTransform()->LocalScale().x, scale.x * 1.05f);
    world.Run(1);
    EXPECT_NEAR(point->GetTransform()->LocalScale().x, scale.x, 1e-4f);

    const auto main = Find("Content/Map/Pages/Campaign1/Main")->Get<UIMissionPoint>();
    ASSERT_TRUE(main->IsSelected());
    main->PlayUnlockAnimation();
    world.Run(0.3f);
    EXPECT_EQ(main->GetTransform()->LocalScale(), Vector3(1)) << "the chosen point does not pulse";
}

TEST_F(Map, TheSpecialOperationsPointShowsABarForEachOperationWon) {
    const Ref<Transform> bars = Find("Content/Map/Pages/Campaign1/SpecOps/Bars");
    ASSERT_EQ(bars->ChildCount(), 4) << "one bar for each of the campaign's operations";
    // Writes one character for each bar, x where its fill can be seen. A fill that is switched
    // off, at most half full or at least half transparent counts as not shown.
    const auto marked = [&] {
        std::string shown;
        for (int i = 0; i < bars->ChildCount(); ++i) {
            const Ref<Image> fill = bars->Child(i)->Find("Fill")->Get<Image>();
            const bool visible =
                fill->GetObject()->IsActiveInHierarchy() && fill->FillAmount() > 0.5f && fill->GetColor().a > 0.5f;
            shown += visible ? 'x' : '.';
        }
        return shown;
    };
    // The operation up next is one more than the number won, so 3 stands for two bars. Setting 4
    // alone would mean three won; to have the last one won too, allWon steps past it with
    // ProgressToNextMission, and the fourth bar fills.
    const auto show = [&](int next, bool allWon) {
        CampaignManager::TrySetMissionProgress(1, MissionMode::Spec_Ops, next);
        if (allWon) CampaignManager::ProgressToNextMission(1, MissionMode::Spec_Ops);
        ProgressionController::Instance()->SetMissionProgression(MissionMode::Spec_Ops, 1, next);
        MapView()->SetCampaign(1);
        world.RunFrames(2);
        return marked();
    };
    EXPECT_EQ(show(1, false), "....");
    EXPECT_EQ(show(3, false), "xx..");
    EXPECT_EQ(show(4, true), "xxxx");
}

// Centred, the map and the side panel stand as far from the screen's left and right edges, and where the screen is
// not wider than 16:9 those edges are its margins.
TEST_F(Map, TheMapAndItsSidePanelKeepTheScreensMargins) {
    // In units of a 1920x1080 layout, not in pixels.
    constexpr float margin = 32.0f;
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}, {2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetSize(width, height);
        world.Run(0.5f);
        // Pixels for one such unit, with the tighter side deciding. At 1024x768 it is the smaller
        // of 0.533 and 0.711, so the margin of 32 units is about 17 pixels.
        const float unit = std::min(width / 1920.0f, height / 1080.0f);
        const Rect map = RectTransform::Of(Find("Content/Map"))->ScreenRect();
        const Rect side = RectTransform::Of(Find("Content/Side"))->ScreenRect();
        const float left = map.x / unit;
        const float right = (width - side.XMax()) / unit;
        EXPECT_NEAR(left, right, 1.0f);
        // Compares the shape in whole numbers: 1280 * 9 equals 720 * 16, so 16:9 itself still has
        // the exact margin, while 2400 * 9 = 21600 exceeds 1080 * 16 = 17280 and has to leave
        // more.
        if (width * 9 <= height * 16)
            EXPECT_NEAR(right, margin, 1.0f);
        else
            EXPECT_GT(right, margin);
        EXPECT_NEAR((side.x - map.XMax()) / unit, margin, 1.0f) << "the gap between them";
    }
}

TEST_F(Map, NoTextOfTheSidePanelComesNearerItsSidesThanItsBody) {
    // Both rectangles are read once, before a point is chosen, and serve as the measure for all
    // five.
    const Rect panel = RectTransform::Of(Find("Content/Side/Quests"))->ScreenRect();
    const Rect body = RectTransform::Of(Find("Content/Side/Quests/Body"))->ScreenRect();
    for (const char* point : {"Main", "SpecOps", "HotSpot", "Daily", "Duel"}) {
        Find((std::string("Content/Map/Pages/Campaign1/") + point).c_str())->Get<UIMissionPoint>()->Select();
        world.RunFrames(2);
        for (const Ref<Label>& label : Find("Content/Side/Quests")->GetAllInChildren<Label>()) {
            // The mission's id is a tag for testers in its corner, not shown in production.
            if (label->PlainText().empty() || label->GetObject()->Name() == "Id") continue;
            SCOPED_TRACE(fmt::format("{}: {}", point, label->PlainText()));
            const Rect rect = RectTransform::Of(label)->ScreenRect();
            // The body's own distance from the panel's side is the least that a text may keep;
            // 0.01 allows for rounding.
            EXPECT_GE(rect.x - panel.x, body.x - panel.x - 0.01f);
            EXPECT_GE(panel.XMax() - rect.XMax(), panel.XMax() - body.XMax() - 0.01f);
        }
    }
}

}  // namespace

namespace {

TEST_F(Map, ALevelUpShowsItsRewardAndClosesAfterOkWhateverTheClock) {
    const auto header = UIManager::MainLayer()->GetElement<UIHeader>();
    // Read before the reward is added. The wallet gets the reward first and the window opens after
    // it, so the header has to step back to this amount while the window waits for its Ok.
    const int64_t silver = Player::Resources().Amount(ResourceType::SoftCurrency);
    ResourcePack reward;
    reward.Add(Resource(ResourceType::SoftCurrency, 500));
    reward.Add(Resource(ResourceType::HardCurrency, 10));
    Player::Resources().Merge(reward);
    UIManager::MainLayer()->AddState(UIStateCollection::PlayerLevelReward(reward));
    world.Run(0.5f);
    const auto screen = UIManager::MainLayer()->GetElement<UILevelUpRewardScreen>();
    ASSERT_TRUE(screen->IsActive());
    int rows = 0;
    for (const auto& row : screen->GetTransform()
                               ->Find("Items")
                               ->GetAllInChildren<Vuroza::PurchaseRewardScreen::UIPurchaseRewardItem>()) {
        // Adds 1 for a row that shows and 0 for a hidden one, so spare rows do not count; the two
        // resources of the pack have to give two.
        rows += row->GetObject()->IsActiveInHierarchy();
    }
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(header->GetHeaderItem(ResourceType::SoftCurrency)->Value(), silver) << "the header waits for the flight";

    // With the scale at 0 the closing can run on real time only. The window is still there 1 s
    // after Ok and gone by 1.4 s. The scale is global, so it is set back at the end.
    Time::SetScale(0);
    touch.Tap(screen->GetTransform()->Find("Ok"));
    world.Run(1.0f);
    EXPECT_TRUE(screen->IsActive());
    world.Run(0.4f);
    EXPECT_FALSE(screen->IsActive());
    Time::SetScale(1);
}

TEST_F(Map, ANewCampaignNamesItselfUnderItsFlag) {
    UIManager::MainLayer()->AddState(UIStateCollection::CampaignUnlocked());
    const auto window = UIManager::MainLayer()->GetElement<UICampaignUnlocked>();
    bool continued = false;
    // The window gets its campaign and its callback apart from the state that shows it. The 2
    // decides the name and the flag, and the callback has to have run by the time the tap on
    // Continue returns.
    window->Set(2, [&continued] { continued = true; });
    world.Run(0.5f);
    EXPECT_EQ(window->GetTransform()->Find("Banner/Title")->Get<Label>()->Text(),
              "A new campaign is open!\n<color=#fff>The Northern Coast");
    EXPECT_EQ(window->GetTransform()->Find("Flag")->Get<StateSwitcher>()->SelectedState(), "Denmark");
    touch.Tap(window->GetTransform()->Find("Continue"));
    EXPECT_TRUE(continued);
}

TEST_F(Map, ANewGunCannotBeTappedAwayInItsFirstSecond) {
    UIManager::MainLayer()->AddState(UIStateCollection::CannonUnlocked(CannonKey{CannonType::Artillery, 2}));
    world.Run(0.3f);
    const auto window = UIManager::MainLayer()->GetElement<UICannonUnlocked>();
    ASSERT_TRUE(window->IsActive());
    // The first tap comes 0.3 s after the window and is ignored, as the check 0.2 s later shows.
    // The second comes at the same spot about 1.5 s in, and closes it.
    touch.Tap(Vector2(Screen::Size()) * 0.5f);
    world.Run(0.2f);
    EXPECT_TRUE(window->IsActive());
    world.Run(1);
    touch.Tap(Vector2(Screen::Size()) * 0.5f);
    world.Run(0.3f);
    EXPECT_FALSE(window->IsActive());
}

}  // namespace

namespace {

/// The game started into the lobby at the fourth main mission, then the experience earned: by a battle, whose result
/// left a level that it reached out of the header, or in the hangar, whose header counts the level's reward in at once.
void StartInTheLobbyAndEarn(Testing::World& world, int64_t experience, bool byABattle = true) {
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
    Scenes::LoadNow("Starter");
    // A failure here leaves only this function, so its callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 20));
    world.Run(0.5f);
    const ResourcePack pay{Resource(ResourceType::PlayerEXP, experience)};
    // The order matters: the experience has to be in the wallet before the level is checked, and
    // the level has to be reached before its reward can be left out of the header.
    Player::Resources().Merge(pay);
    Player::Instance()->CheckLevelProgress();
    if (byABattle) Player::Instance()->LeaveLevelRewardOutOfHeader(pay);
}

/// The lobby at the second level, just reached: the level's pay, which the header leaves out until the level's window
/// has opened, and the header.
struct AtANewLevel {
    // Taken in Start before the level's window has opened, and kept as the amount that the header
    // has to lack while that window is still to come.
    ResourcePack levelPay;
    Ref<UIHeader> header;

    /// Starts the game into the lobby and earns the level; fails unless its pay holds silver and gold.
    void Start(Testing::World& world) {
        // 90 experience are enough for the second level and not for the third, which the next
        // check confirms.
        ASSERT_NO_FATAL_FAILURE(StartInTheLobbyAndEarn(world, 90));
        ASSERT_EQ(Player::Level(), 2);
        levelPay = Player::Instance()->LevelRewardToShow();
        // Without silver and gold in the pay, a header that left nothing out would look right.
        ASSERT_GT(levelPay.Amount(ResourceType::SoftCurrency), 0);
        ASSERT_GT(levelPay.Amount(ResourceType::HardCurrency), 0);
        // Belongs to the run that Start began, so it is not for use after a restart of the world.
        header = UIManager::MainLayer()->GetElement<UIHeader>();
    }

    int64_t Shown(ResourceType type) const { return header->GetHeaderItem(type)->Value(); }

    /// Fails unless the header shows the silver and the gold of the wallet less `leftOut`.
    void ExpectHeader(const ResourcePack& leftOut, const char* where) const {
        // With an empty pack the amount left out is 0, so {} asks for the wallet in full. Energy
        // and experience are not compared.
        for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
            SCOPED_TRACE(static_cast<int>(type));
            EXPECT_EQ(Shown(type), Player::Resources().Amount(type) - leftOut.Amount(type)) << where;
        }
    }
};

TEST(LevelUp, TheLobbyShowsANewLevelsRewardOnceOnEntry) {
    Testing::World world;
    Testing::Touch touch{world};
    ASSERT_NO_FATAL_FAILURE(StartInTheLobbyAndEarn(world, 500));
    ASSERT_GT(Player::Level(), 1);

    const auto screen = [] { return UIManager::MainLayer()->GetElement<UILevelUpRewardScreen>(); };
    // A fresh menu state with no states handed in stands for coming back to the lobby; the second
    // of running then lets its window open.
    const auto enterLobby = [&world] {
        GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
        world.Run(1);
    };
    enterLobby();
    ASSERT_TRUE(screen()->IsActive());
    EXPECT_EQ(screen()->GetTransform()->Find("Badge/Level")->Get<Label>()->Text(), std::to_string(Player::Level()));
    touch.Tap(screen()->GetTransform()->Find("Ok"));
    EXPECT_TRUE(world.RunUntil([&] { return !screen()->IsActive(); }, 3));

    // The first entry has used the reward up, so the second must find none waiting.
    enterLobby();
    EXPECT_FALSE(screen()->IsActive()) << "shown once";
}

// A gift or a pack bought in the hangar reached the level: the header has shown its reward since, and the level's
// window on the next entry flies it in without taking it out of the header first, also where the game was killed
// before that entry and the window comes at the next start.
TEST(LevelUp, ALevelReachedInTheHangarIsNotTakenOutOfTheHeaderByItsWindow) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed before the lobby" : "in the same run");
        // Made inside the loop, so that the second case starts from a new world and not from the
        // level that the first one reached.
        Testing::World world;
        Testing::Touch touch{world};
        ASSERT_NO_FATAL_FAILURE(StartInTheLobbyAndEarn(world, 90, false));
        ASSERT_EQ(Player::Level(), 2);
        ASSERT_GT(Player::Instance()->LevelRewardToShow().Amount(ResourceType::HardCurrency), 0);
        Ref<UIHeader> header = UIManager::MainLayer()->GetElement<UIHeader>();
        // Two seconds let the header finish its count, since the checks below need it to equal the
        // wallet.
        world.Run(2);
        const auto shown = [&header](ResourceType type) { return header->GetHeaderItem(type)->Value(); };
        for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency})
            ASSERT_EQ(shown(type), Player::Resources().Amount(type))
                << "the hangar's header counted the level's pay in";
        if (killed) {
            world.Restart();
            Scenes::LoadNow("Starter");
            ASSERT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 20));
            // The old header belongs to the run that ended, so it is fetched again; shown captures
            // the variable by reference and follows it to the new one.
            header = UIManager::MainLayer()->GetElement<UIHeader>();
        } else {
            GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
        }
        int falls = 0;
        int64_t last[2] = {shown(ResourceType::SoftCurrency), shown(ResourceType::HardCurrency)};
        // Returns false whatever it sees, so RunUntil goes on for its full time and calls it along
        // the way. A check at the end alone would miss a counter that dropped and climbed back;
        // here a drop from one look to the next adds to falls.
        const auto watch = [&] {
            for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
                // The comparison gives 0 for silver and 1 for gold, which picks the slot in last.
                int64_t& before = last[type == ResourceType::HardCurrency];
                falls += shown(type) < before;
                before = shown(type);
            }
            return false;
        };
        (void)world.RunUntil(watch, 1);
        const auto level = UIManager::MainLayer()->GetElement<UILevelUpRewardScreen>();
        ASSERT_TRUE(level->IsActive());
        for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency})
            EXPECT_EQ(shown(type), Player::Resources().Amount(type)) << "under the level's window";
        touch.Tap(level->GetTransform()->Find("Ok"));
        (void)world.RunUntil(watch, 4);
        EXPECT_FALSE(level->IsActive());
        EXPECT_EQ(falls, 0) << "the header fell under the level's window";
        for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency})
            EXPECT_EQ(shown(type), Player::Resources().Amount(type));
    }
}

TEST(LevelUp, APackBoughtInTheLobbyAheadOfTheLevelsWindowLeavesTheLevelsPayToThatWindow) {
    Testing::World world;
    Testing::Touch touch{world};
    AtANewLevel lobby;
    ASSERT_NO_FATAL_FAILURE(lobby.Start(world));
    const ResourcePack& levelPay = lobby.levelPay;
    // Back from the battle that reached the level, the header leaves its pay out for the level's window.
    lobby.header->SubtractItemPackFromView(levelPay);
    // The round of interstitials after which the lobby offers no ads, before the level's window.
    Preferences::SetInt("InterstitialCount", 6);
    // In this mode the purchase passes without a real transaction, so the test can follow what the
    // pack does to the wallet and the header.
    Vuroza::Shop::ShopController::Instance()->SetTestMode(
        Vuroza::Shop::ShopTransactionImpl_Cannon::PurchasingTestMode::SkipTransaction);
    GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
    world.Run(1);
    const auto banner = UIManager::MainLayer()->GetElement<UINoADSBanner>();
    ASSERT_TRUE(banner->IsActive());
    const int64_t gold = Player::Resources().Amount(ResourceType::HardCurrency);
    touch.Tap(banner->GetTransform()->Find("Panel/Buttons/Buy"));
    world.Run(0.5f);
    const auto reward = UIManager::MainLayer()->GetElement<Vuroza::PurchaseRewardScreen::UIPurchaseReward>();
    ASSERT_TRUE(reward->IsActive());
    // What the pack brought is measured on the wallet, so the test depends on no fixed amount.
    const int64_t bought = Player::Resources().Amount(ResourceType::HardCurrency) - gold;
    ASSERT_GT(bought, 0);
    const auto wallet = [](ResourceType type) { return Player::Resources().Amount(type); };
    // Two packs are missing from the gold at once. With 150 in the wallet, for example, 30 of them
    // bought and 10 from the level, the header has to show 110. Silver lacks only the level's
    // part.
    EXPECT_EQ(lobby.Shown(ResourceType::HardCurrency),
              wallet(ResourceType::HardCurrency) - bought - levelPay.Amount(ResourceType::HardCurrency));
    EXPECT_EQ(lobby.Shown(ResourceType::SoftCurrency),
              wallet(ResourceType::SoftCurrency) - levelPay.Amount(ResourceType::SoftCurrency));

    // Ok sends off the bought pack alone. The level's window then follows by itself, and under it
    // the header still has to lack the level's pay.
    touch.Tap(reward->GetTransform()->Find("Ok"));
    world.Run(4);
    const auto level = UIManager::MainLayer()->GetElement<UILevelUpRewardScreen>();
    ASSERT_TRUE(level->IsActive());
    lobby.ExpectHeader(levelPay, "under the level's window");
    touch.Tap(level->GetTransform()->Find("Ok"));
    world.Run(4);
    lobby.ExpectHeader({}, "once the level's pay has flown in");
}

TEST(LevelUp, AnOfferAheadOfTheLevelsWindowShowsTheHeaderThatTheWindowStartsFrom) {
    Testing::World world;
    Testing::Touch touch{world};
    AtANewLevel lobby;
    ASSERT_NO_FATAL_FAILURE(lobby.Start(world));
    // Makes the lobby open its offer first, so that the level's window has to wait behind it.
    Preferences::SetInt("InterstitialCount", 6);
    GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
    world.Run(1);
    const auto banner = UIManager::MainLayer()->GetElement<UINoADSBanner>();
    ASSERT_TRUE(banner->IsActive());
    // The header has to read the same here as under the level's window: if it showed the full
    // wallet under the offer, the counters would drop when the window came.
    lobby.ExpectHeader(lobby.levelPay, "under the offer");

    // Closed without buying, so the level's pay is still the one amount left out.
    touch.Tap(banner->GetTransform()->Find("Panel/TitleBar/Close"));
    world.Run(2);
    const auto level = UIManager::MainLayer()->GetElement<UILevelUpRewardScreen>();
    ASSERT_TRUE(level->IsActive());
    lobby.ExpectHeader(lobby.levelPay, "under the level's window");
    touch.Tap(level->GetTransform()->Find("Ok"));
    world.Run(4);
    lobby.ExpectHeader({}, "once the level's pay has flown in");
}

TEST(LevelUp, TheRewardShownIsWhatTheEnergyCapLetIn) {
    // The level's reward as the config has it, before the cap cuts it.
    const ResourcePack row = PlayerLevelsConfig::Instance()->GetLevelData(2)->RewardData.GetResourcePack();
    const int64_t energy = row.Amount(ResourceType::EnergyCurrency);
    // With 2 or more, a start of 9 has room for a part of the reward only, a case that a reward of
    // 1 could not give.
    ASSERT_GT(energy, 1);
    // Shown in the run that reached the level, or only after the game was closed and started again.
    for (const auto [before, restarted] : std::vector<std::pair<int64_t, bool>>{
             {0, false}, {10 - energy, false}, {9, false}, {10, false}, {9, true}, {10, true}}) {
        SCOPED_TRACE(testing::Message() << before << (restarted ? ", restarted" : ""));
        // The cap is 10. From 10 - energy the reward just fits, from 9 only 1 goes in, and from 10
        // nothing does.
        const int64_t paid = std::min(energy, 10 - before);
        Testing::World world;
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
        Scenes::LoadNow("Starter");
        ASSERT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 20));
        world.Run(0.5f);
        Player::Resources().Get(ResourceType::EnergyCurrency).SetValue(before);
        const ResourcePack pay{
            Resource(ResourceType::PlayerEXP, PlayerLevelsConfig::Instance()->GetLevelData(2)->ExpNeeded)};
        Player::Resources().Merge(pay);
        Player::Instance()->CheckLevelProgress();
        Player::Instance()->LeaveLevelRewardOutOfHeader(pay);
        ASSERT_EQ(Player::Level(), 2);
        // The cut is made as the level is granted, so the window later has to show what came in
        // and not what the config promises.
        ASSERT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), before + paid);

        if (restarted) {
            world.RunFrames(1);
            // The amount let in has to outlast the restart. Worked out afresh from the config or
            // from the wallet as it is afterwards, the energy row would come out wrong.
            world.Restart();
            Scenes::LoadNow("Starter");
            ASSERT_TRUE(world.RunUntil([] { return GameManager::CurrentState<State_Menu>() != nullptr; }, 20));
        } else {
            GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
        }
        world.Run(1);
        const auto screen = UIManager::MainLayer()->GetElement<UILevelUpRewardScreen>();
        ASSERT_TRUE(screen->IsActive());
        std::vector<std::string> shown;
        for (const Transform* item : screen->GetTransform()->Find("Items")->ChildList()) {
            if (item->GetObject()->IsActiveSelf()) shown.push_back(item->Find("Amount")->Get<Label>()->Text());
        }
        std::vector<std::string> expected{std::to_string(row.Amount(ResourceType::SoftCurrency)),
                                          std::to_string(row.Amount(ResourceType::HardCurrency))};
        // With no energy let in there is no row for it, rather than one that reads 0.
        if (paid > 0) expected.push_back(std::to_string(paid));
        EXPECT_EQ(shown, expected);
        // The header counts up from the wallet as it was before the level, not from below it.
        EXPECT_EQ(UIManager::MainLayer()->GetElement<UIHeader>()->GetHeaderItem(ResourceType::EnergyCurrency)->Value(),
                  before);
    }
}

}  // namespace

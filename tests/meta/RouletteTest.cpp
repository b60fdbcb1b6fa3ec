#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Text.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/roulette/UIRoulette.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "screens/lobby/UILobby.h"
#include "shop/screens/UIShop_Cannon.h"
#include "support/Screens.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;
using Vuroza::Shop::UI::UIShop_Cannon;

namespace {

constexpr std::string_view Prizes = R"(campaign,missionMode,id,weight,value
1,Main,silver,40,1000
1,Main,gold,10,5
1,Main,energy,30,2
1,Main,experience,20,150
2,Main,gold,1,1000
)";

TEST(RouletteDraw, TheFirstRowWhoseRunningWeightReachesTheNumber) {
    const std::vector<RouletteData> rows{
        {.id = "A", .weight = 50}, {.id = "B", .weight = 30}, {.id = "C", .weight = 20}};
    struct Case {
        float r;
        int index;
    };
    for (const auto [r, index] : {Case{0, 0}, {50, 0}, {50.5f, 1}, {80, 1}, {100, 2}, {101, 2}}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(RouletteGoogleConfig::PickWeighted(rows, r).second, index);
    }
    const std::vector<RouletteData> unlikelyFirst{{.id = "A", .weight = 0}, {.id = "B", .weight = 10}};
    EXPECT_EQ(RouletteGoogleConfig::PickWeighted(unlikelyFirst, 0).second, 0);
    EXPECT_EQ(RouletteGoogleConfig::PickWeighted(unlikelyFirst, 0.01f).second, 1);
}

class Roulette : public Testing::ScreensTest {
protected:
    /// The lobby at the fifth mission, with the table of prizes and the errors that reading it may log.
    explicit Roulette(std::string_view prizes = Prizes, const std::vector<std::string>& told = {}) {
        for (const std::string& line : told) world.AllowError(line);
        world.WriteContent("tables/RouletteGoogleConfig.csv", prizes);
        for (const char* manager : {"configs", "time", "progression"})
            world.Place(fmt::format("{{use: managers/{}}}", manager));
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 5);
        UIManager::MainLayer()->SetState({UIKey<UIHeader>(), UIKey<UILobby>()});
        Settle();
    }

    static Ref<UIRoulette> Window() { return UIManager::MainLayer()->GetElement<UIRoulette>(); }
    static Ref<Transform> Strip() { return Window()->GetTransform()->Find("Stage/Window/Strip"); }
    static Ref<RouletteButton> Button() {
        return UIManager::MainLayer()->GetElement<UILobby>()->LeftPanelContainer()->GetObject()->Get<RouletteButton>();
    }

    /// Opens the window as a finished ad does, and waits for the strip to stop.
    void Spin() {
        UIManager::MainLayer()->AddState(UIStateCollection::Roulette());
        ASSERT_TRUE(world.RunUntil([] { return Window()->IsActive() && !Window()->IsSpinning(); }, 10));
        world.Run(1.5f);
    }
};

TEST_F(Roulette, TheStripStopsWithTheDrawnPrizeUnderThePointerInTheLastCopyButOne) {
    Spin();
    const auto rows = RouletteGoogleConfig::Instance()->GetDataList(1);
    ASSERT_EQ(Strip()->ChildCount(), 4 * 6);
    const RouletteData& drawn = *Window()->TargetData();
    const auto row = std::ranges::find_if(rows, [&](const RouletteData& r) { return r.id == drawn.id; });
    const int index = 4 * 4 + static_cast<int>(row - rows.begin());
    const float width = RectTransform::Of(Strip()->Child(0))->Size().x;
    const float step = width + Strip()->GetObject()->Get<HorizontalLayout>()->Spacing();
    EXPECT_NEAR(RectTransform::Of(Strip())->AnchoredPosition().x, -(index + 1) * step - width / 2, 5);
    EXPECT_EQ(Strip()->Child(index)->Find("Amount")->GetObject()->Get<Label>()->Text(),
              Text::Number(drawn.value, "N0"));
    // A prize of four digits groups them as the wallet does.
    const auto thousand = std::ranges::find_if(rows, [](const RouletteData& r) { return r.value == 1000; });
    ASSERT_NE(thousand, rows.end());
    const int thousandIndex = static_cast<int>(thousand - rows.begin());
    EXPECT_EQ(Strip()->Child(thousandIndex)->Find("Amount")->GetObject()->Get<Label>()->Text(), "1,000");
}

/// The place of a part in the order that the window draws, its own first and then its children's in turn.
int DrawnAt(const Ref<Transform>& root, const Ref<Transform>& part) {
    int index = 0;
    const std::function<bool(const Transform&)> walk = [&](const Transform& node) {
        if (&node == part.Get()) return true;
        ++index;
        return std::ranges::any_of(node.ChildList(), [&](const Transform* child) { return walk(*child); });
    };
    return walk(*root) ? index : -1;
}

TEST_F(Roulette, TheStopDimsThePrizesNotWonButNeitherTheOneWonNorTheTitle) {
    Spin();
    const Ref<Transform> root = Window()->GetTransform();
    const int shadow = DrawnAt(root, root->Find("Stage/Shadow"));
    ASSERT_GE(shadow, 0);
    EXPECT_LT(DrawnAt(root, Strip()), shadow);
    EXPECT_GT(DrawnAt(root, root->Find("Stage/Prize")), shadow);
    EXPECT_GT(DrawnAt(root, root->Find("Title")), shadow);
}

TEST_F(Roulette, ThePrizeIsPaidOnceAtTheDrawAndShownOnceCollectedHoweverOftenCollectIsTapped) {
    const ResourcePack before = Player::Resources();
    Spin();
    const RouletteData drawn = *Window()->TargetData();
    const ResourceType type = RouletteGoogleConfig::IdTo(drawn.id);
    // Paid before the collect, so that a game closed now keeps it; the header waits for its flight.
    EXPECT_EQ(Player::Resources().Amount(type), before.Amount(type) + drawn.value);
    const Ref<UIHeader> header = UIManager::MainLayer()->GetElement<UIHeader>();
    EXPECT_EQ(header->GetHeaderItem(type)->Value(), before.Amount(type));
    const Ref<Transform> collect = Window()->GetTransform()->Find("Stage/Prize/Collect");
    for (int tap = 0; tap < 3; ++tap) touch.Tap(collect);
    ASSERT_TRUE(world.RunUntil([] { return !Window()->IsActive(); }, 10));
    world.Run(2);
    EXPECT_EQ(Player::Resources().Amount(type), before.Amount(type) + drawn.value);
    EXPECT_EQ(header->GetHeaderItem(type)->Value(), before.Amount(type) + drawn.value);

    // A second opening draws anew on a strip of the same length.
    Spin();
    EXPECT_EQ(Strip()->ChildCount(), 4 * 6);
}

constexpr std::string_view UnknownPrize =
    "RouletteGoogleConfig.csv:3: the roulette has no prize 'diamonds'; the row is left out";

class RouletteWithAnUnknownPrize : public Roulette {
protected:
    RouletteWithAnUnknownPrize() : Roulette(WithUnknownPrize(), {std::string(UnknownPrize)}) {}

    static std::string WithUnknownPrize() {
        std::string prizes(Prizes);
        prizes.insert(prizes.find("1,Main,gold"), "1,Main,diamonds,1000,7\n");
        return prizes;
    }
};

// A prize the window cannot pay, an unknown name in the table, is told with its place when the table is read and
// left out: the roulette draws among the others and the window closes on its collect, where it would otherwise fail
// to open with its lock already begun.
TEST_F(RouletteWithAnUnknownPrize, ItIsToldWhereItIsAndLeftOutOfTheDraw) {
    EXPECT_TRUE(Button()->GetTransform()->Find("Roulette")->GetObject()->IsActiveSelf());
    const ResourcePack before = Player::Resources();
    Spin();
    EXPECT_EQ(world.Logged(UnknownPrize), 1);
    ASSERT_EQ(Strip()->ChildCount(), 4 * 6);
    const RouletteData drawn = *Window()->TargetData();
    EXPECT_EQ(Player::Resources().Amount(RouletteGoogleConfig::IdTo(drawn.id)),
              before.Amount(RouletteGoogleConfig::IdTo(drawn.id)) + drawn.value);
    touch.Tap(Window()->GetTransform()->Find("Stage/Prize/Collect"));
    EXPECT_TRUE(world.RunUntil([] { return !Window()->IsActive(); }, 10));
}

class RouletteOfAPrizeThatPaysNothing : public Roulette {
protected:
    RouletteOfAPrizeThatPaysNothing() : Roulette("campaign,missionMode,id,weight,value\n1,Main,premium,10,3\n") {}
};

// The premium prize is one the table may name: it stays in the draw, shows its amount and pays nothing, and the
// window closes on its collect as after any other.
TEST_F(RouletteOfAPrizeThatPaysNothing, ItIsDrawnAndShownAndLeavesTheWalletAsItWas) {
    const ResourcePack before = Player::Resources();
    Spin();
    ASSERT_EQ(Window()->TargetData()->id, RouletteGoogleConfig::PaysNothing);
    EXPECT_EQ(Strip()->Child(0)->Find("Amount")->GetObject()->Get<Label>()->Text(), "3");
    touch.Tap(Window()->GetTransform()->Find("Stage/Prize/Collect"));
    ASSERT_TRUE(world.RunUntil([] { return !Window()->IsActive(); }, 10));
    world.Run(2);
    EXPECT_EQ(Player::Resources(), before);
}

constexpr std::string_view NothingToDraw =
    "The roulette has nothing to draw: Data for provided id:1 doesn't exist; it is not offered";

class RouletteWithoutAPrizeToDraw : public Roulette {
protected:
    RouletteWithoutAPrizeToDraw()
        : Roulette("campaign,missionMode,id,weight,value\n1,Main,diamonds,10,5\n2,Main,gold,1,1000\n",
                   {"the roulette has no prize 'diamonds'", std::string(NothingToDraw)}) {}
};

// With every prize of the campaign left out there is nothing the window could draw: the lobby does not offer the
// roulette, whose ad would start the four-hour lock for a window that cannot open.
TEST_F(RouletteWithoutAPrizeToDraw, TheLobbyDoesNotOfferIt) {
    world.Run(1);
    EXPECT_FALSE(Button()->GetTransform()->Find("Roulette")->GetObject()->IsActiveSelf());
    EXPECT_FALSE(Button()->IsLocked());
    EXPECT_FALSE(Preferences::HasKey(RouletteButton::timerKey));
    EXPECT_EQ(world.Logged(NothingToDraw), 1) << "told once, not at every frame";
    EXPECT_FALSE(UIRoulette::CanSpin(1));
    EXPECT_TRUE(UIRoulette::CanSpin(2));
}

TEST_F(Roulette, AWindowTakenAwayMidSpinKeepsItsPrizeAndTheNextOpeningSpinsToItsCollect) {
    const ResourcePack before = Player::Resources();
    UIManager::MainLayer()->AddState(UIStateCollection::Roulette());
    world.RunFrames(3);
    ASSERT_TRUE(Window()->IsSpinning());
    const RouletteData drawn = *Window()->TargetData();
    const ResourceType type = RouletteGoogleConfig::IdTo(drawn.id);
    // Another screen takes the layer over, as a tapped toast does.
    UIManager::MainLayer()->SetState({UIKey<UIHeader>(), UIKey<UILobby>()});
    world.RunFrames(2);
    ASSERT_FALSE(Window()->IsActive());
    EXPECT_EQ(Player::Resources().Amount(type), before.Amount(type) + drawn.value);

    Spin();
    EXPECT_TRUE(Window()->GetTransform()->Find("Stage/Prize/Collect")->GetObject()->IsActiveInHierarchy());
}

TEST_F(Roulette, AShopOpenedFromTheHeaderWhileThePrizeFliesStaysAndTheRouletteGoesAfterIt) {
    Spin();
    const Ref<UILayer> layer = UIManager::MainLayer();
    touch.Tap(Window()->GetTransform()->Find("Stage/Prize/Collect"));
    world.RunFrames(3);
    touch.Tap(layer->GetElement<UIHeader>()->GetTransform()->Find("Items/Gold"));
    const Ref<UIShop_Cannon> shop = layer->GetElement<UIShop_Cannon>();
    ASSERT_TRUE(shop->IsActive());
    world.Run(4);
    EXPECT_TRUE(shop->IsActive()) << "the player's shop stays";
    EXPECT_TRUE(layer->GetTopState()->HasType(UIKey<UIShop_Cannon>()));

    // Its back button brings the roulette, which then goes as it would have.
    touch.Tap(layer->GetElement<UIHeader>()->GetTransform()->Find("Buttons/Close"));
    ASSERT_TRUE(world.RunUntil([] { return !Window()->IsActive(); }, 2));
    EXPECT_TRUE(layer->GetTopState()->HasType(UIKey<UILobby>()));
}

TEST_F(Roulette, TheButtonShowsFromTheFifthMissionAndIsLockedUntilItsTime) {
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 4);
    world.RunFrames(2);
    EXPECT_FALSE(Button()->GetTransform()->Find("Roulette")->GetObject()->IsActiveSelf());

    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 5);
    world.RunFrames(2);
    EXPECT_TRUE(Button()->GetTransform()->Find("Roulette")->GetObject()->IsActiveSelf());
    EXPECT_FALSE(Button()->IsLocked());

    Preferences::SetString(RouletteButton::timerKey, DateTime::Now().AddSeconds(60).ToString());
    Button()->UpdateTimer();
    world.RunFrames(1);
    EXPECT_TRUE(Button()->IsLocked());
    EXPECT_TRUE(Shows("00:01:00") || Shows("00:00:59"));
    touch.Tap(Button()->GetTransform()->Find("Roulette"));
    world.RunFrames(2);
    EXPECT_TRUE(Shows("Opens again when the timer runs out"));

    world.Run(61);
    EXPECT_FALSE(Button()->IsLocked());
}

TEST_F(Roulette, AClockMovedBackHoldsTheLockToItsOwnFourHours) {
    Preferences::SetString(RouletteButton::timerKey, DateTime::Now().AddHours(4).ToString());
    // Not a whole number of days, which the countdown's hours within a day would hide: left ahead, the lock would show
    // 10:00:00 of its 34 hours.
    world.MoveClock(-30 * 3600.0);
    Button()->UpdateTimer();
    world.RunFrames(1);
    EXPECT_TRUE(Shows("04:00:00") || Shows("03:59:59"));
    const auto unlock = DateTime::Parse(Preferences::GetString(RouletteButton::timerKey));
    ASSERT_TRUE(unlock);
    EXPECT_LE((*unlock - DateTime::Now()).TotalHours(), 4);

    world.MoveClock(4 * 3600 + 1);
    Button()->Reset();
    world.RunFrames(2);
    EXPECT_FALSE(Button()->IsLocked());
}

TEST_F(Roulette, AClockMovedBackWhileTheCountdownRunsOpensTheRouletteWhenTheCountdownEnds) {
    Preferences::SetString(RouletteButton::timerKey, DateTime::Now().AddSeconds(60).ToString());
    Button()->UpdateTimer();
    world.Run(30);
    world.MoveClock(-2 * 24 * 3600.0);
    world.Run(31);
    EXPECT_FALSE(Button()->IsLocked()) << "the countdown showed its end";
    const auto unlock = DateTime::Parse(Preferences::GetString(RouletteButton::timerKey));
    ASSERT_TRUE(unlock);
    EXPECT_LE(*unlock, DateTime::Now()) << "a start reads it open too";
}

// A machine asleep, or a clock moved on, passes the lock's end without the countdown's own seconds.
TEST_F(Roulette, AClockMovedOnWhileTheCountdownRunsOpensTheRouletteAtItsTime) {
    Preferences::SetString(RouletteButton::timerKey, DateTime::Now().AddHours(2).ToString());
    Button()->UpdateTimer();
    world.Run(1);
    world.MoveClock(3600);
    world.RunFrames(2);
    EXPECT_TRUE(Button()->IsLocked());
    EXPECT_TRUE(Shows("00:59:58") || Shows("00:59:59")) << "the countdown shows what the clock has left";
    world.MoveClock(3600);
    world.RunFrames(2);
    EXPECT_FALSE(Button()->IsLocked());
}

TEST_F(Roulette, WithoutAnAdTheRouletteStaysShutAndUnlocked) {
    touch.Tap(Button()->GetTransform()->Find("Roulette"));
    world.RunFrames(3);
    EXPECT_FALSE(Window()->IsActive());
    EXPECT_FALSE(Preferences::HasKey(RouletteButton::timerKey));
    EXPECT_TRUE(Shows("No ad is available right now. Try again later."));
}

}  // namespace

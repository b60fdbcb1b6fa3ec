/*
 * Plays the daily gift calendar as a player would, from opening it and tapping a card to the
 * reward landing in the wallet and the calendar closing. DailyGiftManager decides whether the
 * calendar may show and which day is due, UIDailyGiftBanner shows the cards, and the Player holds
 * the resources and premium time given. The tests drive it by taps, keys and clock moves, and look
 * at the wallet, the current day, the cards and the saved data. They rest on a small gift table
 * written before the managers load, so the amounts expected below come from its rows for campaign
 * 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/canvas/text/Label.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/daily/DailyGiftManager.h"
#include "screens/dailygift/UIDailyGiftBanner.h"
#include "screens/header/UIHeader.h"
#include "screens/lobby/LobbyBadges.h"
#include "screens/lobby/LobbyPanels.h"
#include "screens/lobby/UILobby.h"
#include "screens/settings/UIGameSettings.h"
#include "support/SavedBeforeDrawn.h"
#include "support/Screens.h"
#include "toolkit/text/Loc.h"
#include "toolkit/timers/TimeTools.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

// Day 3 has no premium row, so it has no card.
constexpr std::string_view Week = R"(CampaignId,Days,AwardsType,ResourceType,Amount
1,1,Base,Silver,500
1,1,Premium,Gold,10
1,1,Base,Premium,1
1,2,Base,Gold,5
1,2,Premium,Gold,5
1,3,Base,Silver,300
1,7,Base,Premium,2
1,7,Premium,Gold,25
2,1,Base,Gold,99
2,1,Premium,Gold,99
)";

// Builds a lobby with a header and gives the tests short ways to open the calendar, take a card
// and close it. The calendar, the manager and the cards are looked up on each call, so nothing
// here holds on to a screen that has been rebuilt.
class DailyGift : public Testing::ScreensTest {
protected:
    DailyGift() {
        world.WriteContent("tables/DailyGiftConfig.csv", Week);
        // The week lacks days on purpose, which its load tells.
        world.AllowError("has no gift for day");
        // Comes after the table is written and its expected complaint is allowed, because loading
        // the configs reads the one and raises the other.
        for (const char* manager : {"configs", "time", "progression", "daily"})
            world.Place(fmt::format("{{use: managers/{}}}", manager));
        // The calendar is offered from the sixth mission on, so without this progress Open would
        // return false.
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 6);
        world.AllowError("Retired event daily_reward");
        UIManager::MainLayer()->SetState({UIKey<UIHeader>(), UIKey<UILobby>()});
        UIManager::MainLayer()->GetElement<UIHeader>()->Set("", nullptr);
        Settle();
    }

    static DailyGiftManager& Manager() { return *DailyGiftManager::Instance(); }
    static Ref<UIDailyGiftBanner> Calendar() { return UIManager::MainLayer()->GetElement<UIDailyGiftBanner>(); }
    static int64_t Held(ResourceType type) { return Player::Resources().Amount(type); }
    static int Day() { return Manager().GetDailyGiftData().currentDay; }
    // The last day's card lives in a container of its own. Appending it after the others keeps the
    // cards in day order, so back() is day 7.
    static std::vector<Ref<Transform>> Cards() {
        std::vector<Ref<Transform>> cards = Calendar()->GetTransform()->Find("Panel/Body/Week/Days")->Children();
        for (const Ref<Transform>& last : Calendar()->GetTransform()->Find("Panel/Body/Week/Last")->Children())
            cards.push_back(last);
        return cards;
    }
    static bool Takes(const Ref<Transform>& card) { return card->GetObject()->Get<Button>()->Interactable(); }

    // Returns the manager's decision, not whether a gift waits: the calendar also opens when
    // today's gift is already taken. With isStartShow it is the showing that comes by itself,
    // which happens once a run.
    bool Open(bool isStartShow = false) {
        const bool shown = Manager().TryShowDailyGiftBanner(isStartShow);
        Settle();
        return shown;
    }
    /// Taps the card of the day and waits for the calendar to close, if it does.
    void Take(int day) {
        // The result of the wait is dropped on purpose, because some tests tap a card that cannot
        // be taken and then check that the calendar is still open.
        touch.TapText(fmt::format("Day {}", day));
        (void)world.RunUntil([] { return !Calendar()->IsActive(); }, 8);
    }
    // Only taps the button. While a reward is flying the tap has no effect, so callers check
    // IsActive themselves.
    void Close() {
        touch.Tap(Calendar()->GetTransform()->Find("Panel/TitleBar/Close"));
        Settle();
    }
};

TEST_F(DailyGift, OneGiftACalendarDayEvenAcrossMidnight) {
    const DateTime now = DateTime::Now();
    // Sets the clock to one minute before midnight, which leaves time to take the first gift on
    // this date. The later move of 120 seconds crosses into the next day, so the second gift is
    // due minutes after the first: the rule is one per date, not one per 24 hours.
    world.MoveClock((TimeUtils::EndOfDay(now) - now).TotalSeconds() - 60);

    ASSERT_TRUE(Open());
    const int64_t silver = Held(ResourceType::SoftCurrency);
    Take(1);
    EXPECT_FALSE(Calendar()->IsActive());
    EXPECT_EQ(Held(ResourceType::SoftCurrency), silver + 500);
    EXPECT_EQ(Day(), 2);

    ASSERT_TRUE(Open());
    // The day has already moved on to 2, but its card stays locked until the date changes, so
    // tapping it neither pays nor closes the calendar.
    for (const Ref<Transform>& card : Cards()) EXPECT_FALSE(Takes(card));
    Take(2);
    EXPECT_TRUE(Calendar()->IsActive());
    EXPECT_EQ(Day(), 2);
    Close();
    EXPECT_FALSE(Calendar()->IsActive());

    world.MoveClock(120);
    ASSERT_TRUE(Manager().CanGetAward());
    ASSERT_TRUE(Open());
    Take(2);
    EXPECT_EQ(Day(), 3);
}

TEST_F(DailyGift, TheGiftReachesTheDiskBeforeTheFrameThatTakesItIsDrawn) {
    ASSERT_TRUE(Open());
    // Writes out what opening the calendar left pending, so the changes counted below belong to
    // the gift.
    ASSERT_TRUE(Preferences::Commit());
    {
        const Testing::SavedBeforeDrawn saved(world, {"PlayerResources", "PlayerDailyGift"});
        // Taps directly instead of calling Take, which would run on until the calendar closes.
        touch.TapText("Day 1");
        ASSERT_EQ(Day(), 2);
        // Guards the next check: with no change seen at all, the list of unsaved ones would be
        // empty for the wrong reason.
        EXPECT_GE(saved.Changes(), 1);
        EXPECT_THAT(saved.Unsaved(), testing::IsEmpty()) << "a kill as the gift is shown would take it";
    }
}

TEST_F(DailyGift, TheCalendarStaysOpenUntilTheClaimedRewardHasFlown) {
    ASSERT_TRUE(Open());
    touch.TapText("Day 1");
    world.RunFrames(3);
    // The gift is counted as taken while its reward is still in flight; the flight holds up only
    // the closing.
    ASSERT_EQ(Day(), 2);
    Close();
    EXPECT_TRUE(Calendar()->IsActive());
    ASSERT_TRUE(world.RunUntil([] { return !Calendar()->IsActive(); }, 8));

    // Once it is gone, its close button works again.
    ASSERT_TRUE(Open());
    Close();
    EXPECT_FALSE(Calendar()->IsActive());
}

TEST_F(DailyGift, EnterTakesTodaysGiftAndNothingOnceItIsTaken) {
    ASSERT_TRUE(Open(true));
    const int64_t silver = Held(ResourceType::SoftCurrency);
    touch.Hit(Key::Enter);
    ASSERT_TRUE(world.RunUntil([] { return !Calendar()->IsActive(); }, 8));
    EXPECT_EQ(Held(ResourceType::SoftCurrency), silver + 500);
    EXPECT_EQ(Day(), 2);

    // Opens without isStartShow, since the one showing by itself in this run has been used above.
    ASSERT_TRUE(Open());
    EXPECT_EQ(KeyShortcut::TargetOf(Key::Enter), std::nullopt) << "no card is today's";
}

TEST_F(DailyGift, AWindowOpenedOverTheCalendarWhileTheGiftFliesStaysOpen) {
    world.Place("{use: managers/audio}");
    const Ref<UILayer> layer = UIManager::MainLayer();
    ASSERT_TRUE(Open());
    touch.TapText("Day 1");
    world.RunFrames(3);
    OpenGameSettings();
    const Ref<UIGameSettings> settings = layer->GetElement<UIGameSettings>();
    // Lets the flight end under the settings. The calendar's own closing must then not close
    // whatever state is on top, which would be the settings.
    world.Run(6);
    ASSERT_EQ(Day(), 2);
    EXPECT_TRUE(settings->IsActive());
    EXPECT_TRUE(layer->GetTopState()->TopKey() == UIKey<UIGameSettings>());

    // Closing the settings brings the calendar back, and it goes as it would have.
    layer->CloseTopState();
    // The flight is long over, so a limit of 2 is enough here where the other tests allow 8.
    ASSERT_TRUE(world.RunUntil([] { return !Calendar()->IsActive(); }, 2));
    EXPECT_FALSE(settings->IsActive());
    EXPECT_TRUE(layer->GetTopState()->TopKey() == UIKey<UILobby>());

    // Its close button works on the next showing.
    ASSERT_TRUE(Open());
    Close();
    EXPECT_FALSE(Calendar()->IsActive());
}

TEST_F(DailyGift, PremiumRowsGoToSubscribersAndPremiumDaysToEveryone) {
    const int64_t gold = Held(ResourceType::HardCurrency);
    ASSERT_FALSE(Player::IsPremium());
    ASSERT_TRUE(Open());
    Take(1);
    // The premium row is judged by the status before the gift: the card's own premium day comes
    // with the base row and does not unlock the 10 gold of the same card.
    EXPECT_EQ(Held(ResourceType::HardCurrency), gold);
    EXPECT_TRUE(Player::IsPremium());

    // One minute short of 24 hours, so that the one day of premium still runs when the second gift
    // is taken.
    world.MoveClock(24 * 3600 - 60);
    ASSERT_TRUE(Player::IsPremium());
    ASSERT_TRUE(Open());
    // Both rows of day 2 are gold, 5 and 5, and a subscriber's card shows them as one sum of 10.
    EXPECT_FALSE(Testing::ScreensTest::Shows("5 gold bars"));
    EXPECT_TRUE(Testing::ScreensTest::Shows("10 gold bars"));
    Take(2);
    EXPECT_EQ(Held(ResourceType::HardCurrency), gold + 10);
}

TEST_F(DailyGift, TheSeventhDayGivesPremiumDaysAndStartsTheWeekAgain) {
    // The manager hands out its live data, so writing the day here moves the calendar without
    // taking six gifts.
    Manager().GetDailyGiftData().currentDay = 7;
    ASSERT_TRUE(Open());
    const Ref<Transform> last = Cards().back();
    EXPECT_TRUE(Takes(last));
    EXPECT_FALSE(last->Find("Extra")->GetObject()->IsActiveSelf());
    EXPECT_TRUE(Testing::ScreensTest::Shows("Premium for 2 d"));
    const int64_t gold = Held(ResourceType::HardCurrency);
    Take(7);
    EXPECT_EQ(Day(), 1);
    // The 25 gold of the premium row stays out, although the same gift makes the player a
    // subscriber.
    EXPECT_EQ(Held(ResourceType::HardCurrency), gold);
    // The tolerance of 0.01 days is about 14 minutes, which covers the time that passes while the
    // gift is taken.
    EXPECT_NEAR((Player::Instance()->PremiumData.PremiumEndDate() - DateTime::Now()).TotalDays(), 2, 0.01);
}

// Days 3 to 6 have no card to take, and the week would stop at day 3 for good: the calendar goes on to day 7, whose
// gift is today's, and the week starts again after it.
TEST_F(DailyGift, ADayWithoutItsGiftsIsPassedOverToTheNextThatHasThem) {
    Manager().GetDailyGiftData().currentDay = 3;
    ASSERT_TRUE(Manager().CanGetAward());
    ASSERT_TRUE(Open());
    EXPECT_EQ(Day(), 7);
    EXPECT_NE(world.OnDisk("PlayerDailyGift").find(R"("CurrentDay":7)"), std::string::npos)
        << world.OnDisk("PlayerDailyGift");
    // Moving on to day 7 changes only the day and must not use up today's gift, as taking one
    // does.
    EXPECT_TRUE(Manager().CanGetAward()) << "no gift was taken";
    EXPECT_TRUE(Takes(Cards().back()));
    Take(7);
    EXPECT_FALSE(Calendar()->IsActive());
    EXPECT_EQ(Day(), 1);
    EXPECT_TRUE(Player::IsPremium());
    EXPECT_FALSE(Manager().CanGetAward());

    // A day that has its gifts is kept.
    world.MoveClock(24 * 3600);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Day(), 1);
}

TEST_F(DailyGift, TheCalendarHasACardForEachDayWithBothRows) {
    ASSERT_TRUE(Open());
    // Days 1, 2 and 7 have both a base and a premium row; day 3 lacks the premium one.
    EXPECT_EQ(Cards().size(), 3U);
    EXPECT_TRUE(Takes(Cards().front()));
    Close();

    // Rows for a day that the calendar has not had yet.
    auto rows = DailyGiftConfig::Instance()->GetRewardsByCampaign(1);
    rows.push_back({.Days = 4, .AwardsType = DailyGiftAwardType::Base, .Amount = 40});
    rows.push_back({.Days = 4, .AwardsType = DailyGiftAwardType::Premium, .Amount = 20});
    // Opens the state directly, past the manager. With false as its second argument no card can be
    // taken, though today's gift is still waiting.
    UIManager::MainLayer()->AddState(UIStateCollection::DailyGift(rows, false, [] {}));
    Settle();
    EXPECT_EQ(Cards().size(), 4U);
    EXPECT_TRUE(Testing::ScreensTest::Shows("40 silver coins"));
    for (const Ref<Transform>& card : Cards()) EXPECT_FALSE(Takes(card));
}

TEST_F(DailyGift, ANameOfThreeLinesStandsClearOfItsCardsEdgeAndOfItsPicture) {
    Loc::SetLanguage("Russian");
    ASSERT_TRUE(Open());
    const Ref<Transform> card = Cards().front();
    const Ref<Transform> name = card->Find("Top/Amount");
    ASSERT_EQ(name->GetObject()->Get<Label>()->PlainText(), "500 серебряных монет");
    const float lines = name->GetObject()->Get<Label>()->PreferredHeight();
    // The text is centred in its rect, which can be taller or shorter than the lines, so the real
    // edges are worked out from the centre and the preferred height. Y grows upwards here: the
    // card's edge is above the name and the picture below it.
    const float top = name.As<RectTransform>()->ScreenRect().Center().y + lines / 2;
    const float bottom = top - lines;
    const Rect edge = card.As<RectTransform>()->ScreenRect();
    const Rect picture = card->Find("Picture").As<RectTransform>()->ScreenRect();
    EXPECT_GE(edge.YMax() - top, 16.0f) << "the first line presses against the card's edge";
    EXPECT_GE(bottom - picture.YMax(), 16.0f) << "the last line presses against the picture";
}

TEST_F(DailyGift, OfferedFromTheSixthMissionAndOpenedByItselfOnceARun) {
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 5);
    // The refusal must not use up the one showing by itself, which is why the same call succeeds
    // once the sixth mission is reached.
    EXPECT_FALSE(Open(true));
    EXPECT_FALSE(Open(false));

    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 6);
    EXPECT_TRUE(Open(true));
    Close();
    EXPECT_FALSE(Open(true));
    EXPECT_TRUE(Open(false));
}

TEST_F(DailyGift, TheLobbyBadgeIsMarkedWhileTodaysGiftWaits) {
    const auto panel =
        world.Place("{LobbyLeftPanelManager: {dailyGiftBadgePrefab: templates/screens/lobby/badges/daily-gift}}")
            ->Get<LobbyLeftPanelManager>();
    panel->Initialize(DailyGiftManager::Instance());
    // A second call must not add another badge, so the lobby's container still has 2 children.
    panel->Initialize(DailyGiftManager::Instance());
    const Ref<UILobbyDailyGiftBadge> badge = panel->DailyBadge();
    ASSERT_TRUE(badge);
    EXPECT_EQ(UIManager::MainLayer()->GetElement<UILobby>()->LeftPanelContainer()->GetTransform()->ChildCount(), 2);
    EXPECT_TRUE(badge->IsMarked());

    touch.Tap(badge);
    Settle();
    ASSERT_TRUE(Calendar()->IsActive());
    Take(1);
    EXPECT_FALSE(badge->IsMarked());

    // The badge hangs in the lobby's container, not under the panel, yet it has to go with the
    // panel. The frames let the destruction finish, after which the reference reads as empty.
    Destroy(panel->GetObject());
    world.RunFrames(2);
    EXPECT_FALSE(badge);
}

TEST_F(DailyGift, NoBadgeBeforeTheSixthMission) {
    // One mission short of the offer, so Initialize leaves the panel without a badge.
    CampaignManager::TrySetMissionProgress(1, MissionMode::Main, 5);
    const auto panel =
        world.Place("{LobbyLeftPanelManager: {dailyGiftBadgePrefab: templates/screens/lobby/badges/daily-gift}}")
            ->Get<LobbyLeftPanelManager>();
    panel->Initialize(DailyGiftManager::Instance());
    EXPECT_FALSE(panel->DailyBadge());
}

}  // namespace

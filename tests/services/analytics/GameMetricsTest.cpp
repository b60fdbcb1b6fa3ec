/*
 * Calls the analytics senders and compares what arrives in the event log, at a test backend and in
 * the records kept for attribution, revenue and crash reporting. Tests that read the backend call
 * StartKit first, because a sender used before the kit is up yields an error line instead of a
 * request; they then read the request bodies through BackendEvents. Purchases go through Buy,
 * which wraps a currency and a receipt in a store product. The tutorial funnel is checked both
 * through the steps that go out and by direct lookup in its tables.
 */
#include "services/analytics/GameMetrics.h"

#include <gmock/gmock.h>

#include "battle/cannon/records/CannonKey.h"
#include "engine/net/Network.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/ResourcePack.h"
#include "meta/upgrades/ParameterType.h"
#include "missions/conditions/KillConditions.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "services/analytics/ABTestGroup.h"
#include "services/analytics/adapters/AppsFlyerEvents.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/core/PrefsStorage.h"
#include "shop/purchasing/Products.h"
#include "support/Backend.h"
#include "support/Records.h"
#include "support/Rules.h"

namespace GameCore {
namespace {

using namespace Engine;
using namespace GameMetrics;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Metrics : public RulesTest {
protected:
    // Call this before sending whatever the backend should receive. An ASSERT inside a helper
    // returns from the helper alone, so a failed start-up marks the test as failed but the caller
    // still runs on.
    void StartKit() {
        auto& config = backend.Configure();
        config.TenjinConfig = {.EnableTenjin = true, .Android_SDKKey = "key"};
        ASSERT_TRUE(RunKitStartUp(world));
    }

    /// The events that have reached one of the backend's paths.
    std::vector<JSONObject> BackendEvents(const std::string& path) {
        // Requests travel while the world runs, so it is given a second before the bodies are
        // read. Without that, an event sent just before the call could be missing from the list.
        world.Run(1);
        std::vector<JSONObject> events;
        for (const JSONObject& body : backend.Bodies("/api/v1/event/" + path)) {
            events.push_back(body.GetObject("event").value());
        }
        return events;
    }

    // The product lives on this stack frame and is passed by address, so it is valid only until
    // the call returns. The default transaction id equals the TransactionID in Receipt(), which
    // lets a test see when the id is used in place of the order id.
    static void Buy(std::string currency, std::string receipt, const std::string& transactionId = "t-1") {
        const Template::Purchasing::StoreIAP::Product_StoreIAP product(
            std::make_shared<Platform::StoreProduct>(Platform::StoreProduct{.id = "ironhowl.coin.item01.sale",
                                                                            .localizedPrice = 0.99,
                                                                            .isoCurrencyCode = std::move(currency),
                                                                            .receipt = std::move(receipt)}));
        SendBuyIAPComplete(&product, transactionId);
    }

    // The receipt is JSON nested as text: the outer object holds Payload as a string, and the
    // payload holds another string under json. The order id sits at the innermost level, so three
    // parses are needed to reach it. SECRET marks both the token and the signature, so one search
    // of the log finds either.
    static std::string Receipt() {
        const JSONObject payload{{"json", R"({"orderId":"order-1","purchaseToken":"SECRET"})"},
                                 {"signature", "SECRET"}};
        return JSONObject{{"TransactionID", "t-1"}, {"Payload", payload.ToString()}}.ToString();
    }

    Backend backend;
    const MissionKey mission{1, MissionMode::Main, 4};
    // One condition serves for wins and losses alike: the senders write its type name under
    // condition_win or condition_lose, and a second chance turns it into buy_recovery_Gun.
    const IsPlayerKilled gunLost;
};

TEST_F(Metrics, EachSenderBuildsItsTree) {
    using enum ResourceType;
    // The zero amounts are there on purpose. A cannon purchase still reports cost_Hard as 0, an
    // upgrade leaves the zero out, and neither mentions energy or experience.
    const ResourcePack price{{SoftCurrency, 500}, {HardCurrency, 0}, {EnergyCurrency, 0}, {PlayerEXP, 0}};
    // Each sender is paired with the exact text it must log. The level comes from the argument and
    // not from the mission: mission 4 sent with level 1 gives "level":1. A true last flag in
    // SendLevelResults replaces mode_Main with mode_extra. Unknown shells on a win appear as null,
    // while the 9 shells of a loss are dropped. Places count from zero, so SendPvpFinish(2, 0)
    // gives place_1.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { SendLevelStartBattle(mission, 1, false); },
         R"(level_start_battle {"campaign_1":{"mode_Main":{"level":1}}})"},
        {[&] { SendLevelResults(mission, 4, true, gunLost, {}, true); },
         R"(level_results {"campaign_1":{"mode_extra":{"level_4":{"condition_win":"IsPlayerKilled","shells_spent":null}}}})"},
        {[&] { SendLevelResults(mission, 4, false, gunLost, 9, false); },
         R"(level_results {"campaign_1":{"mode_Main":{"level_4":{"condition_lose":"IsPlayerKilled"}}}})"},
        {[&] { SendSecondChance(mission, 4, true, gunLost); },
         R"(second_chance {"buy_recovery_Gun":{"campaign_1":{"mode_Main":{"level":4}}}})"},
        {[&] { SendLoadingScreenEvent(mission, 4, "done", 2); },
         R"(loading_screen {"done":{"seconds_2":{"campaign_1":{"mode_Main":{"level":4}}}}})"},
        {[&] { SendBuyCannon(CannonType::Artillery, 3, price); },
         R"(cannon_buy {"id_3":{"cost_Soft":500,"cost_Hard":0}})"},
        {[&] { SendBuyUpgrade(CannonType::Artillery, 3, UpgradeType::Reload, 2, price); },
         R"(upgrade_buy {"id_3":{"type_Reload":{"level_2":{"cost_Soft":500}}}})"},
        {[] { SendDeliveryUpgrade(3, UpgradeType::Armor, 2, 15); },
         R"(delivery_upgrade {"count_15":{"cannonId_3":{"type_Armor":{"level":"2"}}}})"},
        {[] { SendEnergyButtonPress(EnergyEventItem::EnergyItem2, EnergyEventType::PurchasedInShop); },
         R"(energy_press_button {"energy_item02":{"shop":{"campaign_1":"level_1"}}})"},
        {[] { SendSilverBuy("ironhowl.coin.item02"); }, R"(silver_buy {"silver_2":""})"},
        {[] { SendSilverBuy("silver_free"); }, R"(silver_buy {"silver_free":""})"},
        {[] { SendInterstitialAds(MissionMode::Daily, true); },
         R"(interstitial_ads {"missionType_Polygon":"after_win"})"},
        {[] { SendInterstitialAds(MissionMode::Seabattle, false); },
         R"(interstitial_ads {"missionType_Seabattle":"lose_or_quit"})"},
        {[] { SendPvpFinish(2, 0); }, R"(pvp_place {"place_1":"cannonId_2"})"},
        {[] { SendPolygonRewardResult(1, 3); }, R"(polygon_result {"campaign_1":"reward_2"})"},
        {[] { SendRetention(3); }, "ya_retention_d3"},
    };
    // Comparing the last event after each send ties a mismatch to its own sender; the total is
    // checked at the end.
    for (const auto& [send, event] : cases) {
        send();
        EXPECT_EQ(AnalyticsEvents().back(), event);
    }

    // A negative loading time, an upgrade type with no cannon event and a win condition with no
    // recovery name must leave no trace. The first is dropped silently and the other two throw, so
    // the final size still equals the number of cases above.
    SendLoadingScreenEvent(mission, 4, "done", -1);
    EXPECT_THROW(SendBuyUpgrade(CannonType::Artillery, 3, UpgradeType::GunBelt, 2, price), std::logic_error);
    EXPECT_THROW(SendSecondChance(mission, 4, false, IsAllEnemiesKilled()), std::logic_error);
    EXPECT_EQ(AnalyticsEvents().size(), std::size(cases));
}

// The backend receives the same trees in another shape: a leaf value becomes a key with an empty
// object under it, and a null leaf becomes an empty object. The purchase place differs too, being
// the number 1 in the event log and the name Renew at the backend.
TEST_F(Metrics, TheBackendGetsLeavesAsKeysAndNothingWhileOffline) {
    StartKit();
    SendLevelResults(mission, 4, true, gunLost, {}, false);
    SendBuyPremium(7, EPremiumPurchasePlace::Renew);
    EXPECT_EQ(AnalyticsEvents().back(), R"(player_premium {"days_7":{"place_":1}})");
    // The two events get time to leave before the network goes down; otherwise they could be lost
    // along with the third.
    world.Run(1);

    // The level event is sent while offline and the network returns before the backend is read.
    // Finding two events therefore shows that the third was dropped and not held back for later.
    // The event log still has it, as the last check shows.
    Network::SetReachable(false);
    SendPlayerLevel(2);
    Network::SetReachable(true);

    const auto events = BackendEvents("sink");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Get("data").ToString(),
              R"({"campaign_1":{"mode_Main":{"level_4":{"condition_win":{"IsPlayerKilled":{}},"shells_spent":{}}}}})");
    EXPECT_EQ(events[1].Get("data").ToString(), R"({"days_7":{"place_":{"Renew":{}}}})");
    EXPECT_EQ(events[1].GetString("abGroup"), "GROUP_B");
    EXPECT_EQ(AnalyticsEvents().back(), R"(player_level {"level_2":""})");
}

// The backend is configured but the kit is never started. Both senders must return normally and
// log one line each, which makes two.
TEST_F(Metrics, AKitThatIsStillStartingCostsAnErrorLineAndNoException) {
    backend.Configure();
    world.AllowError("has not been initialized yet");
    SendTutorialEvent(10, "1 mission load");
    SendPlayerLevel(2);
    EXPECT_EQ(world.Logged("has not been initialized yet"), 2);
}

TEST_F(Metrics, AFunnelStepGoesOutOnceAnInstall) {
    using namespace GameMetricsTutorial;
    StartKit();
    // Mission 16 loads twice but yields 920 once. Mission 31 has no loading step, and campaign 2
    // and Spec_Ops add nothing even though their mission number is 1.
    for (const MissionKey& key : {MissionKey(1, MissionMode::Main, 16),
                                  {1, MissionMode::Main, 16},
                                  {1, MissionMode::Main, 31},
                                  {2, MissionMode::Main, 1},
                                  {1, MissionMode::Spec_Ops, 1}}) {
        SendLoadMissionEvent(key);
    }
    const MissionKey first(1, MissionMode::Main, 1);
    // The second kill and the result of mission 1 share step 80, so the two calls together send a
    // single 80.
    SendKillEnemyEvent(first, 2);
    SendMissionResultEvent(first);
    // Presentation steps are not filtered for repeats: mission 5 sends 390 both times. Mission 6
    // has no presentation and sends nothing, and mission 19 gives 990.
    for (const int id : {5, 5, 6, 19}) SendPresentationEvent(MissionKey(1, MissionMode::Main, id));

    std::vector<int> steps;
    for (const JSONObject& event : BackendEvents("funnel")) steps.push_back(event.GetObject("elem")->GetInt("step"));
    EXPECT_THAT(steps, ElementsAre(920, 80, 390, 390, 990));
}

// Looks the steps up directly, with -1 meaning that there is no step to send. Mission 7 has a
// result step but none for a second kill, mission 16 has no start button step, and missions 31 and
// 0 lie outside the tables altogether.
TEST(FunnelSteps, TheTablesAnswerMinusOneOutsideTheirMissions) {
    using namespace GameMetricsTutorial;
    struct Case {
        int id, start, load, result, secondKill;
    };
    for (auto [id, start, load, result, secondKill] : {Case{1, 20, 10, 80, 80},
                                                       {6, 470, 460, 530, 490},
                                                       {7, 560, 550, 580, -1},
                                                       {16, -1, 920, 930, -1},
                                                       {31, -1, -1, -1, -1},
                                                       {0, -1, -1, -1, -1}}) {
        SCOPED_TRACE(fmt::format("mission {}", id));
        EXPECT_EQ(GetStepButtonStart(id), start);
        EXPECT_EQ(GetStepForLoading(id), load);
        EXPECT_EQ(GetStepMissionResult(id), result);
        EXPECT_EQ(GetStepEnemyCount(id, 2), secondKill);
    }
    int step = 0;
    EXPECT_TRUE(TryGetStepPresentation(5, step));
    EXPECT_EQ(step, 390);
    // A failed lookup also overwrites the output: step held 390 from mission 5 and must now be -1,
    // so a caller that ignores the return value does not resend the previous step.
    EXPECT_FALSE(TryGetStepPresentation(6, step));
    EXPECT_EQ(step, -1);
    EXPECT_FALSE(TryGetStepPresentation(20, step));
}

// Asking for the group before Initialize stores nothing, so the new install id 40 can still move
// the player from B to A. Initialize then fixes the result: changing the id to 41 and initializing
// again leaves the group at A.
TEST_F(Metrics, TheGroupFollowsTheInstallIdUntilItIsStored) {
    EXPECT_EQ(ABTestGroup::GetUserGroupType(), AB_GroupType::GROUP_B);
    CorvellKit::PrefsStorage::SetInstallId(40);
    ABTestGroup::Initialize();
    CorvellKit::PrefsStorage::SetInstallId(41);
    ABTestGroup::Initialize();
    EXPECT_EQ(ABTestGroup::GetUserGroupType(), AB_GroupType::GROUP_A);
}

TEST_F(Metrics, APurchaseIsReportedWithoutLeakingItsProof) {
    // Logging is switched on so that the later search for SECRET covers the most talkative
    // setting. AppsFlyer validation has its own switch, without which its record would stay empty.
    switches->isLogging = true;
    *AppsFlyerEvents::CanSendEvents = true;
    Buy("USD", Receipt());

    // The order id comes from inside the receipt, and the item event drops the .sale ending of the
    // product id. The price 0.99 goes out as text here and as 0.99 × 1,000,000 = 990000 micros in
    // the revenue report.
    const std::string parameters = R"({"am_currency":"USD","am_receipt_id":"order-1","am_revenue":"0.99"})";
    EXPECT_THAT(AnalyticsEvents(), ElementsAre(R"(item_buy {"ironhowl.coin.item01":{"campaign_1":"level_1"}})",
                                               "purchase_store " + parameters, "purchase " + parameters));
    EXPECT_THAT(Recorded("analytics", "ReportRevenue", "priceMicros"), ElementsAre("990000"));
    EXPECT_THAT(Recorded("appsflyer", "validateAndSendInAppPurchase", "price"), ElementsAre("0.99"));

    // This receipt is cut off in the middle of a string and cannot be parsed, so the transaction
    // id t-1 takes the place of the order id. The log check after it covers both purchases,
    // including what is written about the failed parse.
    Buy("USD", R"({"Payload": "SECRET, cut sh)");
    EXPECT_THAT(AnalyticsEvents().back(), HasSubstr(R"("am_receipt_id":"t-1")"));
    EXPECT_EQ(world.Logged("SECRET"), 0);
}

TEST_F(Metrics, TestPurchasesAreNotReported) {
    // The transaction id TestPurchase is enough to stop the report, even with no product at all,
    // so it has to be checked before the product is read.
    SendBuyIAPComplete(nullptr, "TestPurchase");
    Buy("USD", Receipt(), "TestPurchase");
    Buy("RUB", Receipt());
    EXPECT_THAT(AnalyticsEvents(), IsEmpty());

    // With the switch off, the same RUB purchase gives its three events: the item, purchase_store
    // and purchase. Nothing goes to AppsFlyer, whose own switch is not turned on here.
    switches->ignoreTestCurrencies = false;
    Buy("RUB", Receipt());
    EXPECT_EQ(AnalyticsEvents().size(), 3u);
    EXPECT_THAT(Platform::Recorder("appsflyer").Read(), IsEmpty());
}

TEST_F(Metrics, TheCrashLogAndAttributionTakeNothingUntilTheyHaveStarted) {
    backend.Configure();
    // The line "early" and the 20-minute mark come before start-up and are dropped, not queued:
    // after StartKit the crash log holds just its own two lines, and Tenjin holds just the mark
    // for 30.
    world.Make<FirebaseController>();
    FirebaseController::Log("early");
    SendUpTime(20);
    StartKit();
    world.RunFrames(2);
    SendUpTime(30);

    EXPECT_THAT(Recorded("crash-reporting", "Log", "line"),
                ElementsAre("Firebase and CorVell kit is initialized", "installId is: 41, userId: 7"));
    EXPECT_THAT(Recorded("tenjin", "SendEvent", "name"), ElementsAre("tj_uptime_30"));
}

}  // namespace
}  // namespace GameCore

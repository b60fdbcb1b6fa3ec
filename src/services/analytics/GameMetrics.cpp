/*
 * Turns what happens in the game into analytics events whose JSON keys carry the values. A typical
 * sender builds a tree with Nest and Leaf and passes it to ReportEvent, which gives AppMetrica the
 * tree as built and the backend kit a reshaped copy tagged with the player's A/B group. Some
 * senders leave that path: retention, uptime and the crew screen skip the backend, the install
 * event skips AppMetrica, and several add a flat AppsFlyer event. Keys are worked out before the
 * first send, so a value without one throws with nothing half delivered.
 */
#include "services/analytics/GameMetrics.h"

#include "battle/cannon/records/CannonKey.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/ResourcePack.h"
#include "meta/upgrades/ParameterType.h"
#include "missions/conditions/IsAmmoEmpty.h"
#include "missions/conditions/KillConditions.h"
#include "platform/ProductAnalytics.h"
#include "services/analytics/ABTestGroup.h"
#include "services/analytics/adapters/AppsFlyerEvents.h"
#include "services/analytics/adapters/AppsMetricaImpl.h"
#include "services/analytics/adapters/GameMetricsHelper.h"
#include "services/analytics/adapters/TenjinEvents.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/network/CorvellKitEvents.h"
#include "shop/purchasing/Products.h"
#include "toolkit/text/CustomDebug.h"

using namespace Engine;
using Text::Format;
using Text::ToString;

namespace GameCore::GameMetrics {
namespace {

// The sinks file their data under these texts. A constant can be renamed freely, but a changed
// text, even in its capitals, starts a separate event.
constexpr const char* LEVEL_START_BATTLE_EVENT_KEY = "level_start_battle";
constexpr const char* LEVEL_RESULTS_EVENT_KEY = "level_results";
constexpr const char* CANNON_BUY_EVENT_KEY = "cannon_buy";
constexpr const char* UPGRADE_BUY_EVENT_KEY = "upgrade_buy";
constexpr const char* ITEM_BUY_EVENT_KEY = "item_buy";
constexpr const char* ENERGY_PRESS_BUTTON_EVENT_KEY = "energy_press_button";
constexpr const char* UP_TIME_SESSION_KEY = "up_time_session";
constexpr const char* SESSION_COUNT_TRACKER = "session_count_tracker";
constexpr const char* START_WITH_CHEAT_PANEL_KEY = "start_with_cheat_panel";
constexpr const char* REWARDED_ADS = "rewarded_ads";
constexpr const char* INTERSTITIAL_ADS = "interstitial_ads";
constexpr const char* RATE_US_STARS = "rate_us_stars";
constexpr const char* PLAYER_PREMIUM = "player_premium";
constexpr const char* DELIVERY_UPGRADE_KEY = "delivery_upgrade";
constexpr const char* PVP_PLACE = "pvp_place";
constexpr const char* PVP_RESURRECTION = "pvp_resurrection";
constexpr const char* LOADING_SCREEN_KEY = "loading_screen";
constexpr const char* SECOND_CHANCE_KEY = "second_chance";
constexpr const char* POLYGON_RESULT = "polygon_result";
constexpr const char* AB_TEST_GROUP = "abtest_group";
constexpr const char* CREW_SCREEN_OPEN = "crew_screen_open";
constexpr const char* USER_INSTALL = "user_Install";
constexpr const char* AIR_STRIKE = "air_strike";
constexpr const char* PLAYER_LEVEL = "player_level";
constexpr const char* SILVER_BUY = "silver_buy";
constexpr const char* TUTORIAL_FUNNEL = "tutorial";

// Retired events. The dashboards still hold data under these names, so no new event may take them.
constexpr const char* CREW_ABILITIES_BUY_EVENT_KEY = "teamUpgrade_buy";
constexpr const char* EXP_PRESS_BUTTON_EVENT_KEY = "experience_press_button";
constexpr const char* DAILY_REWARD = "daily_reward";

/// The value of a leaf that only carries its key.
constexpr const char* AppMetricaEmptyValue = "";

// Set by the first tutorial step, so that the funnel is registered once and not again for each
// step.
Static<bool> isTutorialInited;

/// `leaves` below one level for each key of `path`, the outermost first.
JSONObject Nest(const std::vector<std::string>& path, JSONObject leaves) {
    // Wrapping starts from the inside, hence the reversed copy of the path: Nest({"a", "b"}, {"c":
    // 1}) first makes {"b": {"c": 1}} and then {"a": {"b": {"c": 1}}}. An empty path returns the
    // leaves unchanged.
    for (const std::string& key : std::vector(path.rbegin(), path.rend())) leaves = JSONObject().Add(key, leaves);
    return leaves;
}

JSONObject Leaf(const std::string& key, JSONValue value = AppMetricaEmptyValue) {
    return JSONObject().Add(key, std::move(value));
}

// Booleans and numbers are converted, and whatever else is not an object is read as a string. The
// result becomes a key in WithLeavesAsKeys.
std::string TextOfLeaf(const JSONValue& leaf) {
    if (leaf.IsBool()) return ToString(leaf.AsBool());
    return leaf.IsNumber() ? leaf.ToString() : leaf.AsString();
}

// Rebuilds the tree level by level and leaves the input untouched, since AppMetrica is sent the
// original.
JSONObject WithLeavesAsKeys(const JSONObject& tree) {
    const JSONObject CorvellKitEmptyValue;
    JSONObject reshaped;
    for (const auto& [key, value] : tree) {
        if (value.IsObject()) {
            reshaped.Add(key, WithLeavesAsKeys(value.AsObject()));
        } else {
            const std::string text = TextOfLeaf(value);
            // A leaf with empty text has no value to turn into a key, so its own key ends the
            // branch: {"counter": ""} becomes {"counter": {}}, while {"level": 4} gains one more
            // level.
            reshaped.Add(key, text.empty() ? CorvellKitEmptyValue : Leaf(text, CorvellKitEmptyValue));
        }
    }
    return reshaped;
}

// The log line comes last and holds the event's name without its data. A sender that calls
// ReportEvent directly leaves no such line.
void ReportAndLog(const std::string& key, const JSONObject& data) {
    ReportEvent(key, data);
    PrintLog(key);
}

void SendToAppMetrica(const std::string& key, const std::string& json = {}) {
    Platform::IProductAnalytics::Current().ReportEvent(key, json);
    // Flushes after each event instead of leaving it in the SDK's buffer, where it would wait for
    // a later dispatch.
    Platform::IProductAnalytics::Current().SendEventsBuffer();
}

template <class Enum>
[[noreturn]] void ThrowNoKeyFor(Enum value) {
    // The number is printed because the value may have no name. As the function never returns,
    // callers can end with it in place of a return statement.
    throw std::logic_error(
        Format("The analytics have no key for {0} {1}", PlainTypeName(typeid(Enum)), static_cast<int>(value)));
}

std::string CampaignKey(int campaign) { return Format("campaign_{0}", campaign); }
std::string LevelKey(int level) { return Format("level_{0}", level); }
std::string CostKey(ResourceType type) { return "cost_" + ResourceTypeToStatKey(type); }

std::string ModeKey(const MissionKey& missionKey, bool extra = false) {
    // An extra mission is filed under mode_extra whatever its real mode is; otherwise the mode's
    // name is used, as in mode_Main.
    return Format("mode_{0}", extra ? "extra" : ToString(missionKey.missionMode));
}

std::string EnergyItemKey(EnergyEventItem item) {
    // There is no default case: a value that matches none of the cases falls out of the switch and
    // reaches the throw. A new item needs its own case before it can be reported.
    switch (item) {
        case EnergyEventItem::EnergyItem1: return "energy_item01";
        case EnergyEventItem::EnergyItem2: return "energy_item02";
        case EnergyEventItem::EnergyUnlim30Min: return "energy_unlim_30min";
    }
    ThrowNoKeyFor(item);
}

std::string EnergyPlaceKey(EnergyEventType event) {
    switch (event) {
        case EnergyEventType::PurchasedInShop: return "shop";
        case EnergyEventType::NotEnoughEnergyOfferPurchase: return "window";
    }
    ThrowNoKeyFor(event);
}

// Tells the conditions apart by their class, and the text ends up inside an event key. A condition
// outside these three throws, so a new kind of second chance has to be added here first.
std::string RecoveryKind(const Condition& condition) {
    if (dynamic_cast<const IsAmmoEmpty*>(&condition)) return "Ammo";
    if (dynamic_cast<const IsBaseDestroyed*>(&condition)) return "Base";
    if (dynamic_cast<const IsPlayerKilled*>(&condition)) return "Gun";
    throw std::logic_error(Format("{0} is not implemented in restart handler", PlainTypeName(typeid(condition))));
}

// A rouble price alone is not enough. The product must also be a Product_StoreIAP, so a purchase
// of another kind in roubles is still reported.
bool IsInTestCurrency(const Template::Purchasing::IProduct& product) {
    return dynamic_cast<const Template::Purchasing::StoreIAP::Product_StoreIAP*>(&product) &&
           product.Currency() == "RUB";
}

}  // namespace

void ReportEvent(const std::string& key, const JSONObject& data) {
    ReportEventToAppMetrica(key, data);
    ReportEventToCorvellKit(key, data);
}

void ReportEventToAppMetrica(const std::string& key, const JSONObject& data) { SendToAppMetrica(key, data.ToString()); }

void ReportEventToCorvellKit(const std::string& key, const JSONObject& data) {
    // The group is read again at each send, so a group switched by the cheat tags the events that
    // follow it.
    GameMetricsHelper::TrackSimpleEvent(key, WithLeavesAsKeys(data), {}, ABTestGroup::GetUserGroupString());
}

void PrintLog(const std::string& eventKey) {
    const Color yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    if (switches->isLogging) Utils::CustomDebug::Log("[GameMetrics] Send Event : \"" + eventKey + "\"", yellow);
}

MissionKey GetCurrentMissionKey() { return CampaignManager::CurrentMissionKey(); }

// Only the two currencies have keys. SendBuyUpgrade passes in each resource of a price, so a price
// with a third kind throws before the purchase is reported.
std::string ResourceTypeToStatKey(ResourceType type) {
    if (type == ResourceType::SoftCurrency) return "Soft";
    if (type == ResourceType::HardCurrency) return "Hard";
    ThrowNoKeyFor(type);
}

std::string UpgradeTypeToStatKey(UpgradeType type) {
    using enum UpgradeType;
    // The list is a gate: a listed type is reported under its enum name and another one throws. A
    // new upgrade type has to be added here before its purchases can be sent.
    for (const UpgradeType known : {Damage, Armor, Ammunition, Reload, CritChance, Penetration}) {
        if (type == known) return ToString(type);
    }
    ThrowNoKeyFor(type);
}

std::string RemoveProductPostfix(const std::string& productId) {
    constexpr size_t keptPieces = 3;
    auto pieces = Text::Split(productId, '.');
    // Shorter ids pass through whole: "a.b.c.d" becomes "a.b.c", while "a.b" stays as it is.
    if (pieces.size() > keptPieces) pieces.resize(keptPieces);
    return Text::Join(pieces, ".");
}

void SendInstallEvent() {
    // Goes to the backend alone, with the event's name serving as its data as well.
    GameMetricsHelper::TrackSimpleEvent(USER_INSTALL, USER_INSTALL, {}, ABTestGroup::GetUserGroupString());
}

void SendAbTestGroup() {
    // Read once, so that both trees, the AppsFlyer event and the log agree on the group. The tree
    // for AppMetrica looks like {"GROUP_A": {"user_id": "17"}}.
    const std::string group = ABTestGroup::GetUserGroupString();
    const std::string userId = ToString(CorvellKit::PrefsStorage::UserId());
    ReportEvent(AB_TEST_GROUP, Nest({group}, Leaf("user_id", userId)));
    AppsFlyerEvents::SendCustomEvent(AB_TEST_GROUP, {{"abGroup", group}, {"user_id", userId}});
    Log::Info("AbTestGroup = " + group);
    PrintLog(Format("{0} {1}", AB_TEST_GROUP, group));
}

void SendSessionCountTracker() { ReportAndLog(SESSION_COUNT_TRACKER, Leaf("counter")); }

void SendUpTimeSession(float minutes, bool isDebugMode, const std::string& qaId) {
    // Passes through PrintLog, so the line appears only when logging is switched on as well, and
    // it is worded like an event.
    if (isDebugMode) PrintLog("SetUserProfileID = " + qaId);
    ReportAndLog(UP_TIME_SESSION_KEY, Leaf(ToString(minutes)));
}

void SendRetention(int day) {
    AppsFlyerEvents::SendRetention(day);
    TenjinEvents::SendRetention(day);
    // Carries a name and no JSON. The day is part of the name, so day 7 is the separate event
    // ya_retention_d7.
    SendToAppMetrica(Format("ya_retention_d{0}", day));
}

void SendUpTime(int minutes) {
    AppsFlyerEvents::SendUpTime(minutes);
    TenjinEvents::SendUpTime(minutes);
    SendToAppMetrica(Format("ya_uptime_{0}", minutes));
}

void SendPlayerLevel(int level) { ReportEvent(PLAYER_LEVEL, Leaf(LevelKey(level))); }

void SendRateUs(CampaignManager::RateUsTry rateUsTry, int star) {
    using enum CampaignManager::RateUsTry;
    if (rateUsTry == DontShow) {
        throw std::logic_error("Не должно быть показов диалога оценки, когда RateUsTry = DontShow");
    }
    // Both checks come before the send. The number of the try goes into the key and the stars into
    // the value, as in "star_5".
    if (rateUsTry != FirstShow && rateUsTry != SecondShow) ThrowNoKeyFor(rateUsTry);
    ReportAndLog(RATE_US_STARS, Leaf(Format("time_{0}", static_cast<int>(rateUsTry)), Format("star_{0}", star)));
}

void SendCrewScreenOpened() { SendToAppMetrica(CREW_SCREEN_OPEN); }

void SendStartWithCheatPanel() { ReportAndLog(START_WITH_CHEAT_PANEL_KEY, Leaf("True")); }

void SendTutorialEvent(int step, const std::string& description) {
    namespace KitEvents = CorvellKit::CorvellKitEvents;
    // The exchange sets the flag and returns its old value, so registration runs ahead of the
    // first tracked step and is skipped afterwards.
    if (!std::exchange(*isTutorialInited, true)) {
        KitEvents::RegisterComplexEvent(TUTORIAL_FUNNEL, {}, {}, ABTestGroup::GetUserGroupString());
    }
    try {
        KitEvents::TrackComplexEvent(TUTORIAL_FUNNEL, {step}, description);
    } catch (const KitEvents::NotInitializedError& error) {
        // A slow backend costs the funnel a step; it must not cost the player the mission that is being entered.
        Log::Error(error.what());
    }
    // Also runs after a caught error, so the line shows that the step was reached, not that the
    // backend took it.
    Log::Info("Tutorial step = {0}, description = {1}", step, description);
}

void SendLoadingScreenEvent(const MissionKey& missionKey, int level, const std::string& eventName,
                            std::optional<int> loadingTime) {
    // An absent time is valid and leaves out the seconds level; a time of 0 is sent as seconds_0.
    if (loadingTime && *loadingTime < 0) return;

    JSONObject tree = Nest({CampaignKey(missionKey.campaign), ModeKey(missionKey)}, Leaf("level", level));
    // The seconds go outside the campaign and the event name outside both. Five seconds in
    // campaign 1 give eventName, seconds_5, campaign_1, mode and then level, from the outside in.
    if (loadingTime) tree = Nest({Format("seconds_{0}", *loadingTime)}, tree);
    ReportAndLog(LOADING_SCREEN_KEY, Nest({eventName}, tree));
}

void SendLevelStartBattle(const MissionKey& missionKey, int level, bool extra) {
    ReportAndLog(LEVEL_START_BATTLE_EVENT_KEY,
                 Nest({CampaignKey(missionKey.campaign), ModeKey(missionKey, extra)}, Leaf("level", level)));
}

void SendLevelResults(const MissionKey& missionKey, int level, bool win, const Condition& condition,
                      std::optional<int> shellsSpent, bool extra) {
    JSONObject outcome = Leaf(Format("condition_{0}", win ? "win" : "lose"), PlainTypeName(typeid(condition)));
    // A win has this key even when the count is absent, and then it holds a default JSONValue. A
    // loss leaves the key out, even if a count was passed.
    if (win) outcome.Add("shells_spent", shellsSpent ? JSONValue(*shellsSpent) : JSONValue());
    ReportAndLog(LEVEL_RESULTS_EVENT_KEY,
                 Nest({CampaignKey(missionKey.campaign), ModeKey(missionKey, extra), LevelKey(level)}, outcome));
}

void SendSecondChance(const MissionKey& missionKey, int level, bool useSecondChance, const Condition& condition) {
    // Worked out even when the player declines, so an unsupported condition throws for either
    // decision. With IsAmmoEmpty, accepting gives buy_recovery_Ammo.
    const std::string kind = RecoveryKind(condition);
    const std::string decision = useSecondChance ? "buy_recovery_" + kind : "close_window";
    ReportAndLog(SECOND_CHANCE_KEY,
                 Nest({decision, CampaignKey(missionKey.campaign), ModeKey(missionKey)}, Leaf("level", level)));
}

void SendAirStrike(const std::string& value) { ReportEvent(AIR_STRIKE, Leaf(value)); }

void SendPvpFinish(int cannonId, std::optional<int> rank) {
    // Ranks start at 0 and places at 1, so rank 0 is sent as place_1.
    ReportEvent(PVP_PLACE,
                Leaf(rank ? Format("place_{0}", *rank + 1) : "left_early", Format("cannonId_{0}", cannonId)));
}

void SendPvpRespawnForGold(bool isRespawnPurchased) {
    ReportEvent(PVP_RESURRECTION, Leaf("playerDecision", isRespawnPurchased ? "buy_resurrection" : "close_window"));
}

void SendPolygonRewardResult(int campaignId, int resultCount) {
    // The count includes one result that is not a reward: 1 gives no_reward and 3 gives reward_2.
    const std::string reward = resultCount == 1 ? "no_reward" : Format("reward_{0}", resultCount - 1);
    ReportEvent(POLYGON_RESULT, Leaf(CampaignKey(campaignId), reward));
}

void SendBuyCannon(CannonType cannonType, int cannonID, const ResourcePack& cost) {
    JSONObject amounts;
    // Both currencies are named here, so the tree has both cost keys whatever the price consists
    // of. SendBuyUpgrade instead writes a key for each resource found in the price.
    for (const auto type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
        amounts.Add(CostKey(type), cost.Amount(type));
    }
    ReportAndLog(CANNON_BUY_EVENT_KEY, Nest({Format("id_{0}", cannonID)}, amounts));
    AppsFlyerEvents::SendCustomEvent(
        CANNON_BUY_EVENT_KEY,
        {{"cannonType", ToString(cannonType)}, {"cannonID", ToString(cannonID)}, {"resource", cost.ToString()}});
}

void SendBuyUpgrade(CannonType cannonType, int cannonID, UpgradeType upgradeType, int upgradeLevel,
                    const ResourcePack& cost) {
    JSONObject amounts;
    for (const Resource& resource : cost) amounts.Add(CostKey(resource.Key()), resource.Value());
    const std::string type = "type_" + UpgradeTypeToStatKey(upgradeType);
    ReportAndLog(UPGRADE_BUY_EVENT_KEY, Nest({Format("id_{0}", cannonID), type, LevelKey(upgradeLevel)}, amounts));
    AppsFlyerEvents::SendCustomEvent(UPGRADE_BUY_EVENT_KEY, {{"cannonType", ToString(cannonType)},
                                                             {"cannonID", ToString(cannonID)},
                                                             {"upgradeType", ToString(upgradeType)},
                                                             {"upgradeLevel", ToString(upgradeLevel)},
                                                             {"resource", cost.ToString()}});
}

void SendDeliveryUpgrade(int cannonId, UpgradeType upgradeType, int upgradeLevel, int hardCurrencyCost) {
    const std::string type = "type_" + UpgradeTypeToStatKey(upgradeType);
    // The price is the outermost key, so the data is grouped by cost first. The level is sent as
    // text here, whereas the battle events send it as a number.
    ReportEvent(DELIVERY_UPGRADE_KEY,
                Nest({Format("count_{0}", hardCurrencyCost), Format("cannonId_{0}", cannonId), type},
                     Leaf("level", ToString(upgradeLevel))));
    AppsFlyerEvents::SendCustomEvent(DELIVERY_UPGRADE_KEY, {{"count", ToString(hardCurrencyCost)},
                                                            {"cannonId", ToString(cannonId)},
                                                            {"upgradeType", ToString(upgradeType)},
                                                            {"upgradeLevel", ToString(upgradeLevel)}});
}

void SendEnergyButtonPress(EnergyEventItem energyItem, EnergyEventType energyEvent) {
    const MissionKey mission = GetCurrentMissionKey();
    // The campaign is the key and the mission's id is its value. A first item bought in the shop
    // during mission 5 of campaign 2 gives {"energy_item01": {"shop": {"campaign_2": "level_5"}}}.
    ReportAndLog(ENERGY_PRESS_BUTTON_EVENT_KEY, Nest({EnergyItemKey(energyItem), EnergyPlaceKey(energyEvent)},
                                                     Leaf(CampaignKey(mission.campaign), LevelKey(mission.id))));
}

void SendSilverBuy(const std::string& value) {
    const auto pieces = Text::Split(value, "ironhowl.coin.item0");
    // The separator holds the whole fixed part of a pack's id, so the second piece is what follows
    // it: an id ending in item03 is sent as silver_3. Other values are sent unchanged.
    const bool isPack = value.starts_with("ironhowl") && pieces.size() == 2;
    ReportEvent(SILVER_BUY, Leaf(isPack ? "silver_" + pieces[1] : value));
}

void SendBuyPremium(int days, EPremiumPurchasePlace purchasePlace) {
    // The two sinks get different forms of the place, which is why ReportEvent is not used. For 30
    // days bought at Renew, AppMetrica gets {"days_30": {"place_": 1}} and the backend gets the
    // name Renew as a key.
    const auto treeWith = [&](JSONValue place) { return Nest({Format("days_{0}", days)}, Leaf("place_", place)); };
    ReportEventToAppMetrica(PLAYER_PREMIUM, treeWith(static_cast<int>(purchasePlace)));
    ReportEventToCorvellKit(PLAYER_PREMIUM, treeWith(ToString(purchasePlace)));
    PrintLog(PLAYER_PREMIUM);
}

void SendBuyIAPComplete(const Template::Purchasing::IProduct* product, const std::string& transactionId) {
    // Leaves before the product is dereferenced. The later currency check needs a product and
    // applies only while its switch is on.
    if (!product || transactionId == "TestPurchase") return;
    if (switches->ignoreTestCurrencies && IsInTestCurrency(*product)) {
        PrintLog(Format("Transaction {0} of {1} is a test purchase", transactionId, product->ProductId()));
        return;
    }

    const std::string productId = RemoveProductPostfix(product->ProductId());
    const int campaign = CampaignManager::CurrentCampaign();
    // The level is that of the main mode, even if the purchase is made during a mission of another
    // mode.
    const int level = CampaignManager::GetMissionLevel(campaign, MissionMode::Main);
    ReportEvent(ITEM_BUY_EVENT_KEY, Nest({productId}, Leaf(CampaignKey(campaign), LevelKey(level))));
    AppsFlyerEvents::SendCustomEvent(
        ITEM_BUY_EVENT_KEY, {{"productId", productId}, {"campaign", ToString(campaign)}, {"level", ToString(level)}});
    // The events above carry the shortened id and the player's progress. These two calls take the
    // full product and the transaction id, from which the purchase itself is reported.
    AppsMetricaImpl::OnPurchaseSuccess(*product, transactionId, PrintLog);
    AppsFlyerEvents::SendPurchaseEvent(*product, transactionId);
}

void SendRewardedAds(RewardedAdsType rewardedType, AdsResult adsResult) {
    ReportAndLog(REWARDED_ADS, Leaf(ToString(rewardedType), ToString(adsResult)));
    AppsFlyerEvents::SendCustomEvent(REWARDED_ADS,
                                     {{"rewardedType", ToString(rewardedType)}, {"adsResult", ToString(adsResult)}});
}

void SendResurrectionRewardedAds(ResurrectionRewardedAdsType resurrectionType, AdsResult adsResult) {
    const std::string type = ToString(resurrectionType);
    // Shares its event name with SendRewardedAds, and the fixed outer key keeps the two apart. The
    // result is a key here and not a value, one level below the type.
    ReportAndLog(REWARDED_ADS, Nest({"Resurrection_mission_type", type}, Leaf(ToString(adsResult))));
    AppsFlyerEvents::SendCustomEvent(REWARDED_ADS, {{"resurrectionType", type}, {"adsResult", ToString(adsResult)}});
}

void SendInterstitialAds(MissionMode missionMode, bool isWin) {
    // Daily missions are reported under the name Polygon; other modes keep their enum name.
    const std::string mode = missionMode == MissionMode::Daily ? "Polygon" : ToString(missionMode);
    ReportAndLog(INTERSTITIAL_ADS, Leaf("missionType_" + mode, isWin ? "after_win" : "lose_or_quit"));
}

// Sends nothing to the sinks. The old key appears in the error text, so that a leftover call can
// be recognised in the log.
void SendExpBuy(ExpBuyEventType) {
    Log::Error("Retired event {}: experience purchases no longer exist", EXP_PRESS_BUTTON_EVENT_KEY);
}

void SendCrewAbilityUpgrade(CrewAbilityType, int, int, int, bool) {
    Log::Error("Retired event {}: the crew event no longer exists", CREW_ABILITIES_BUY_EVENT_KEY);
}

void SendDailyReward(bool, int, bool) {
    Log::Error("Retired event {}: the daily reward is being reworked", DAILY_REWARD);
}

}  // namespace GameCore::GameMetrics

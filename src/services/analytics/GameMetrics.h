#pragma once

#include <optional>
#include <string>

#include "engine/core/Static.h"
#include "game/campaign/MissionKey.h"
#include "services/analytics/ads/AdsResult.h"

namespace Template::Purchasing {
class IProduct;
}

namespace GameCore {

class Condition;
class ResourcePack;
enum class CannonType;
enum class CrewAbilityType;
enum class EnergyEventItem;
enum class ResourceType;
enum class UpgradeType;

namespace CampaignManager {
enum class RateUsTry;
}

/// Every report of what the player does. docs/content/analytics.md says where the events go.
///
/// A sender that is given a value it has no key for throws `std::logic_error` and sends nothing.
namespace GameMetrics {

enum class EPremiumPurchasePlace { Shop, Renew };
ENUM_NAMES(EPremiumPurchasePlace, Shop, Renew);

enum class ResurrectionRewardedAdsType {
    Cannon_destroyed,
    Base_destroyed,
    Convoy_destroyed,
    Ammo_empty,
    Allies_destroyed
};
ENUM_NAMES(ResurrectionRewardedAdsType, Cannon_destroyed, Base_destroyed, Convoy_destroyed, Ammo_empty,
           Allies_destroyed);

enum class RewardedAdsType { Store_free_gold, Missions_rewardX1_5, SpeedUpDelivery, AfterMission, Store_free_silver };
ENUM_NAMES(RewardedAdsType, Store_free_gold, Missions_rewardX1_5, SpeedUpDelivery, AfterMission, Store_free_silver);

using GameCore::EnergyEventItem;
enum class EnergyEventType { PurchasedInShop, NotEnoughEnergyOfferPurchase };
enum class ExpBuyEventType { Shop_exp01, Shop_exp02, Shop_exp03 };

/// For developers.
struct Switches {
    bool isLogging = false;            ///< Each event's name is written to the log.
    bool ignoreTestCurrencies = true;  ///< A store purchase in roubles is taken for a test and not reported.
};
inline Engine::Static<Switches> switches;

/// Sends a tree whose keys carry the values, such as `{"campaign_1": {"mode_Main": {"level": 4}}}`, to both sinks.
void ReportEvent(const std::string& key, const Engine::JSONObject& data);
void ReportEventToAppMetrica(const std::string& key, const Engine::JSONObject& data);
/// The backend counts keys only, so each leaf becomes one: `{"level": {"4": {}}}`.
void ReportEventToCorvellKit(const std::string& key, const Engine::JSONObject& data);

void PrintLog(const std::string& eventKey);

/// The mission being played, or else the story mission.
MissionKey GetCurrentMissionKey();
std::string ResourceTypeToStatKey(ResourceType type);
std::string UpgradeTypeToStatKey(UpgradeType type);
/// The text before the third dot.
std::string RemoveProductPostfix(const std::string& productId);

// The player

void SendInstallEvent();
void SendAbTestGroup();
void SendSessionCountTracker();
void SendUpTimeSession(float minutes, bool isDebugMode, const std::string& qaId);
void SendRetention(int day);
void SendUpTime(int minutes);
void SendPlayerLevel(int level);
void SendRateUs(CampaignManager::RateUsTry rateUsTry, int star);
void SendCrewScreenOpened();
void SendStartWithCheatPanel();
/// One step of the backend's funnel. `GameMetricsTutorial` has the steps.
void SendTutorialEvent(int step, const std::string& description);

// Battles

/// Nothing is sent for a negative `loadingTime`, which is in seconds.
void SendLoadingScreenEvent(const MissionKey& missionKey, int level, const std::string& eventName,
                            std::optional<int> loadingTime = {});
void SendLevelStartBattle(const MissionKey& missionKey, int level, bool extra);
/// `condition` is the one that ended the mission, and is reported by the name of its class.
void SendLevelResults(const MissionKey& missionKey, int level, bool win, const Condition& condition,
                      std::optional<int> shellsSpent, bool extra);
void SendSecondChance(const MissionKey& missionKey, int level, bool useSecondChance, const Condition& condition);
void SendAirStrike(const std::string& value);
/// `rank` counts from 0, and is absent for a player who left early.
void SendPvpFinish(int cannonId, std::optional<int> rank);
void SendPvpRespawnForGold(bool isRespawnPurchased);
/// `resultCount` is 1 more than the number of rewards won.
void SendPolygonRewardResult(int campaignId, int resultCount);

// Purchases

void SendBuyCannon(CannonType cannonType, int cannonID, const ResourcePack& cost);
void SendBuyUpgrade(CannonType cannonType, int cannonID, UpgradeType upgradeType, int upgradeLevel,
                    const ResourcePack& cost);
void SendDeliveryUpgrade(int cannonId, UpgradeType upgradeType, int upgradeLevel, int hardCurrencyCost);
void SendEnergyButtonPress(EnergyEventItem energyItem, EnergyEventType energyEvent);
/// `value` is the shop item's key.
void SendSilverBuy(const std::string& value);
void SendBuyPremium(int days, EPremiumPurchasePlace purchasePlace);
/// A purchase for real money. A test purchase, which has no product, is not reported.
void SendBuyIAPComplete(const Template::Purchasing::IProduct* product, const std::string& transactionId);

// Ads

void SendRewardedAds(RewardedAdsType rewardedType, AdsResult adsResult);
void SendResurrectionRewardedAds(ResurrectionRewardedAdsType resurrectionType, AdsResult adsResult);
void SendInterstitialAds(MissionMode missionMode, bool isWin);

// Retired: each only logs an error

void SendExpBuy(ExpBuyEventType expBuyEventType);
void SendCrewAbilityUpgrade(CrewAbilityType crewAbilityType, int abilityLevel, int campaignId, int campaignLevel,
                            bool isByAds);
void SendDailyReward(bool isStartShow, int day, bool hasPremium);

}  // namespace GameMetrics
}  // namespace GameCore

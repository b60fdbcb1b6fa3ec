/*
 * Gives the debug console a page of shortcuts for testing ads, purchases, missions, energy, timers
 * and the hangar. DescribeOptions ties each option to a getter and setter or to an action, and
 * many of these pass straight to the manager that owns the value. The page itself keeps the
 * campaign, mission type and mission being chosen, the number of missions to win, and the hangar
 * light found last. Choosing a campaign or type reloads the mission number, and SetMissionIndex
 * then applies all three. When one option changes another, OnPropertyChanged tells the
 * subscribers.
 */
#include "admin/debugmenus/CheatsThrough_DebugMenu.h"

#include "engine/console/DebugConsole.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignProgress.h"
#include "game/campaign/MissionHelper.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "game/profile/Player.h"
#include "meta/crew/CrewHelper.h"
#include "meta/crew/CrewUpgradeAdsManager.h"
#include "meta/daily/DailyGiftManager.h"
#include "meta/daily/DailyManager.h"
#include "meta/energy/EnergyManager.h"
#include "meta/hangar/HangarManager.h"
#include "meta/hangar/HangarOrbit.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/roulette/UIRoulette.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "pvp/configs/PvpBotPowerConfig.h"
#include "pvp/configs/PvpCollection.h"
#include "services/analytics/ABTestGroup.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/ads/AdsManager.h"
#include "services/analytics/ads/AppLovinController.h"
#include "services/analytics/trackers/UpTimeSession.h"
#include "services/kit/network/NetSystem.h"
#include "shop/ShopController.h"
#include "shop/ShopInitialization.h"
#include "shop/controllers/DailyPurchaseController.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/controllers/StarterPackPurchaseController.h"

namespace GameCore::Admin::DebugMenus {

namespace {

using Engine::ConsoleOptionInfo;
using Shop = Vuroza::Shop::ShopController;
using Purchasing = Vuroza::Shop::ShopInitializationData;
using Forced = Purchasing::AdminForcePurchasing;

/// Reload of the daily-gold day, in seconds from now.
constexpr float DayReloadSeconds = 15.0f;

// Null while there is no game manager, so each caller tests the result before using it.
Engine::Ref<Template::Ads::AdsManager> Ads() {
    const auto manager = GameManager::Instance();
    return manager ? manager->AdsManager() : nullptr;
}

/// The main missions from the current one to the campaign's last; none once they are all won.
int MainMissionsLeft(int campaign) {
    // The current mission counts as left: a sequence of 10 at index 3 gives 7. The size is cast to
    // int before the subtraction, so an index past the end gives a negative number, which becomes
    // 0, rather than a huge unsigned one.
    const MissionsProgress& progress = CampaignManager::GetMissionsProgress(campaign, MissionMode::Main);
    if (progress.IsComplete) return 0;
    return std::max(0, static_cast<int>(progress.Sequence.size()) - progress.Index);
}

/// The first active orbit of the hangar's cameras; none outside the hangar.
Engine::Ref<HangarOrbit> Orbit() { return Engine::Scenes::Find<HangarOrbit>(); }

// Takes any range of pairs whose parts fmt can print. Two entries come out as "key value, key
// value", and an empty range gives an empty string.
template <class Joined>
std::string Join(const Joined& entries) {
    std::string text;
    for (const auto& [key, value] : entries) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", key, value);
    return text;
}

}  // namespace

CheatsThrough_DebugMenu::CheatsThrough_DebugMenu(Player* player) : _player(player) {
    GameMetrics::SendStartWithCheatPanel();
    // The listener captures nothing, so it does not depend on how long this page lives. It opens
    // the console on its log tab as soon as an exception is logged.
    Engine::Log::AddListener([](Engine::Log::Level level, const std::string&) {
        if (level == Engine::Log::Level::Exception)
            Engine::DebugConsole::Show(Engine::DebugConsole::Tab::Console, true);
    });
}

void CheatsThrough_DebugMenu::DescribeOptions(Engine::ConsoleOptions<CheatsThrough_DebugMenu>& options) {
    using T = CheatsThrough_DebugMenu;
    // TimeScale and GameTimeScale are two options over the same getter and setter, so they show
    // one value; only the first has limits, 0 to 100. The upper limit of CurrentCampaign is merely
    // the largest int, and the real one is applied in SetCurrentCampaign.
    options
        .Bool("DisableInterstitial", &T::DisableInterstitial, &T::SetDisableInterstitial,
              {"Ads", "Disable Interstitial"})
        .Bool("AutoGrantRewarded", &T::AutoGrantRewarded, &T::SetAutoGrantRewarded, {"Ads", "Auto Grant Rewarded"})
        .Button("ShowInterstitial", &T::ShowInterstitial, {"Ads", "Show Interstitial"})
        .Button("ShowRewarded", &T::ShowRewarded, {"Ads", "Show Rewarded"})
        .Bool("GameMetricsLog", &T::GameMetricsLog, &T::SetGameMetricsLog, {"Services", "Game Metrics Log"})
        .Bool("IgnoreTestCurrencies", &T::IgnoreTestCurrencies, &T::SetIgnoreTestCurrencies,
              {"Services", "RUB is Test currency"})
        .Button("TestException", &T::TestException, {"Services", "Throw Test Exception"})
        .Bool("ForceStoreIAP", &T::ForceStoreIAP, &T::SetForceStoreIAP,
              {"Purchasing System (Requires restart)", "Force Store IAP (Google)"})
        .Bool("ForceYoomoney", &T::ForceYoomoney, &T::SetForceYoomoney,
              {"Purchasing System (Requires restart)", "Force Yoomoney"})
        .Int("CurrentCampaign", &T::CurrentCampaign, &T::SetCurrentCampaign,
             {.category = "Set missions", .label = "Current Campaign", .order = 2, .min = 1, .max = 2147483647})
        .Choice("CurrentMissionType", &T::CurrentMissionType, &T::SetCurrentMissionType,
                {.category = "Set missions", .label = "Current Mission Type", .order = 2})
        .Int("CurrentMission", &T::CurrentMission, &T::SetCurrentMission,
             {.category = "Set missions", .label = "Current Mission", .order = 3})
        .Button("SetMissionIndex", &T::SetMissionIndex,
                {.category = "Set missions", .label = "<color=green>Set mission</color>", .order = 4})
        .Int("MissionsCount", &T::MissionsCount, &T::SetMissionsCount,
             {.category = "Win missions", .label = "Value", .order = 1})
        .Button("WinMissions", &T::WinMissions,
                {.category = "Win missions", .label = "<color=green>Win missions</color>", .order = 2})
        .Button("WinSpecOps", &T::WinSpecOps,
                {.category = "Win missions", .label = "<color=blue>Win SpecOps</color>", .order = 3})
        .Float("TimeScale", &T::TimeScale, &T::SetTimeScale,
               {.category = "Win missions", .label = "Time Scale", .order = 5, .min = 0, .max = 100})
        .Int("CurrentEnergy", &T::CurrentEnergy, &T::SetCurrentEnergy, {"Currencies", "<color=#4FA0D9>Energy</color>"})
        .Bool("LightOnOff", &T::LightOnOff, &T::SetLightOnOff, {"Hangar", "Light On/Off"})
        .Float("SetHangarOrbitSpeed", &T::SetHangarOrbitSpeed, &T::SetSetHangarOrbitSpeed, {"Hangar", "Orbit Speed"})
        .Float("SetHangarOrbitInertiaDamping", &T::SetHangarOrbitInertiaDamping, &T::SetSetHangarOrbitInertiaDamping,
               {"Hangar", "Orbit Inertia Damping"})
        .Button("CompleteDelivery", &T::CompleteDelivery, {"Hangar", "Complete Delivery"})
        .ReadOnly("CheckUpTimeSessionIsWork", &T::CheckUpTimeSessionIsWork, {"UpTimeSession", "UpTimeSessionIsWork"})
        .ReadOnly("IsDebugMode", &T::IsDebugMode, {"UpTimeSession", "IsDebugMode"})
        .Button("ContinueProcessing", &T::ContinueProcessing, {"CorvellKit", "ContinueProcessing"})
        .Button("ResetDailyData", &T::ResetDailyData, {"Daily", "ResetDaily Data"})
        .Float("GameTimeScale", &T::TimeScale, &T::SetTimeScale, {"GameTime", "Set timeScale"})
        .Button("Skip1Min", &T::Skip1Min, {"GameTime", "+1 min"})
        .Button("Skip10Min", &T::Skip10Min, {"GameTime", "+10 min"})
        .Button("Skip1Hour", &T::Skip1Hour, {"GameTime", "+1 hour"})
        .Button("Skip3Hours", &T::Skip3Hours, {"GameTime", "+3 hours"})
        .Button("Skip1Day", &T::Skip1Day, {"GameTime", "+1 day"})
        .Button("UnlimitedEnergy1Min", &T::UnlimitedEnergy1Min, {"Energy", "Add unlimited Energy 1 min"})
        .Choice("UseTestPurchasing", &T::UseTestPurchasing, &T::SetUseTestPurchasing,
                {"Purchases", "Purchasing Test Mode"})
        .Choice("YoomoneyViewType", &T::YoomoneyViewType, &T::SetYoomoneyViewType,
                {"Purchases", "Purchasing Test Mode"})
        .Bool("AutoRestorePurchases", &T::AutoRestorePurchases, &T::SetAutoRestorePurchases,
              {"Purchases", "Auto restore purchases"})
        .Button("ResetNoAds", &T::ResetNoAds, {"Purchases", "Reset NoAds"})
        .Button("ResetStarterPack", &T::ResetStarterPack,
                {"Purchases", "Reset StarterPack (restart game if missing in shop)"})
        .Button("ResetFirstBuyX2", &T::ResetFirstBuyX2, {"Purchases", "Reset first buy x2"})
        .Button("ResetStartCannonOffer", &T::ResetStartCannonOffer, {"Purchases", "Reset StartCannonOffer"})
        .Button("ChangeAbGroup", &T::ChangeAbGroup, {"Purchases", "Change Ab group"})
        .Button("Reset", &T::Reset, {"Purchases/DailyGold", "Reset"})
        .Button("ReloadDayLength", &T::ReloadDayLength, {"Purchases/DailyGold", "Reload day in 15 sec"})
        .Button("ResetSilver", &T::ResetSilver, {"Purchases/DailySilver", "Reset"})
        .Button("PrintCurrentPower", &T::PrintCurrentPower, {"PVP", "Print Power"});
}

// Raises two events for one change: the first carries the bare name, the second wraps it in an
// arguments object. The names passed in this class are option names from DescribeOptions, so
// renaming an option means changing the string at its call as well.
void CheatsThrough_DebugMenu::OnPropertyChanged(const std::string& propertyName) {
    if (PropertyChanged.HasSubscribers()) PropertyChanged.Raise(this, propertyName);
    if (propertyChanged.HasSubscribers()) propertyChanged.Raise(this, Engine::PropertyChangedEventArgs{propertyName});
}

// Reads as off while there is no ads manager; the setter then drops the value.
bool CheatsThrough_DebugMenu::DisableInterstitial() const { return Ads() && Ads()->AdminDisableInterstitial; }

void CheatsThrough_DebugMenu::SetDisableInterstitial(bool value) {
    if (const auto ads = Ads()) ads->AdminDisableInterstitial = value;
}

bool CheatsThrough_DebugMenu::AutoGrantRewarded() const { return Ads() && Ads()->AdminGrantRewarded; }

void CheatsThrough_DebugMenu::SetAutoGrantRewarded(bool value) {
    if (const auto ads = Ads()) ads->AdminGrantRewarded = value;
}

void CheatsThrough_DebugMenu::ShowInterstitial() {
    const auto manager = GameManager::Instance();
    if (!manager || !manager->ApplovinController()) return;
    // The routine is started on the game manager, which therefore has to exist, as does its ad
    // controller. Without either, the button does nothing.
    manager->StartRoutine(manager->ApplovinController()->InterstitialShowPreloaded(true, {}, {}).Execute());
}

void CheatsThrough_DebugMenu::ShowRewarded() {
    const auto manager = GameManager::Instance();
    if (!manager || !manager->ApplovinController()) return;
    manager->StartRoutine(manager->ApplovinController()->RewardedShowPreloaded(true, {}, {}).Execute());
}

bool CheatsThrough_DebugMenu::GameMetricsLog() const { return GameMetrics::switches->isLogging; }

void CheatsThrough_DebugMenu::SetGameMetricsLog(bool value) { GameMetrics::switches->isLogging = value; }

bool CheatsThrough_DebugMenu::IgnoreTestCurrencies() const { return GameMetrics::switches->ignoreTestCurrencies; }

void CheatsThrough_DebugMenu::SetIgnoreTestCurrencies(bool value) {
    GameMetrics::switches->ignoreTestCurrencies = value;
}

void CheatsThrough_DebugMenu::TestException() { throw std::runtime_error("TestException for Crashlytics test"); }

// This option and ForceYoomoney read a single setting, so at most one of them is on at a time.
bool CheatsThrough_DebugMenu::ForceStoreIAP() const { return Purchasing::AdminPurchasing() == Forced::Google; }

void CheatsThrough_DebugMenu::SetForceStoreIAP(bool value) {
    // Switching on replaces whichever store was forced before. Switching off writes DontForce,
    // which clears the setting for both options.
    Purchasing::SetAdminPurchasing(value ? Forced::Google : Forced::DontForce);
}

bool CheatsThrough_DebugMenu::ForceYoomoney() const { return Purchasing::AdminPurchasing() == Forced::Yoomoney; }

void CheatsThrough_DebugMenu::SetForceYoomoney(bool value) {
    Purchasing::SetAdminPurchasing(value ? Forced::Yoomoney : Forced::DontForce);
}

void CheatsThrough_DebugMenu::SetCurrentCampaign(int value) {
    // The inner max keeps the upper bound from falling below 1, since std::clamp is undefined when
    // its bounds are crossed. With 4 campaigns a value of 9 becomes 4; with none it becomes 1.
    _currentCampagin = std::clamp(value, 1, std::max(CampaignManager::MaxCampaign(), 1));
    // The mission number belongs to the campaign and type chosen before, so it is read anew for
    // the new pair.
    SetCurrentMission(SafeMissionLevel());
}

void CheatsThrough_DebugMenu::SetCurrentMissionType(MissionMode value) {
    _currentMissionType = value;
    SetCurrentMission(SafeMissionLevel());
}

// Stores the number as given, without a range check. The value -1 means that there is no mission
// to set.
void CheatsThrough_DebugMenu::SetCurrentMission(int value) {
    _currentMission = value;
    OnPropertyChanged("CurrentMission");
}

// Turns a failed lookup into -1, so that choosing a campaign that lacks the chosen mission type
// does not throw out of the console's setter.
int CheatsThrough_DebugMenu::SafeMissionLevel() const {
    try {
        return CampaignManager::GetMissionLevel(_currentCampagin, _currentMissionType);
    } catch (const std::exception&) {
        return -1;
    }
}

void CheatsThrough_DebugMenu::SetMissionIndex() {
    // With no mission for this campaign and type there is nothing to apply.
    if (_currentMission == -1) return;
    CampaignManager::TrySetMissionProgress(_currentCampagin, _currentMissionType, _currentMission);
    // The progress is read back after the attempt instead of trusting the typed number, so the
    // option shows what the campaign manager now holds. An empty sequence has no current mission
    // and shows -1.
    const bool hasSequence =
        !CampaignManager::GetMissionsProgress(_currentCampagin, _currentMissionType).Sequence.empty();
    SetCurrentMission(hasSequence ? SafeMissionLevel() : -1);
}

void CheatsThrough_DebugMenu::SetMissionsCount(int value) {
    // Only the upper end is limited: with 7 missions left, 10 becomes 7. Zero or a negative number
    // is kept, and WinMissions then does nothing.
    _missionsCount = std::min(value, MainMissionsLeft(ProgressionController::Instance()->CurrentCampaignID()));
    OnPropertyChanged("MissionsCount");
}

// The reward is looked up by campaign and mode, with no mission number, so it has to be fetched
// before the progress moves on. Swapping the steps could pay for the mission after the one just
// won.
void CheatsThrough_DebugMenu::WinMission(int campaign, MissionMode mode) {
    Player::Resources().Merge(MissionHelper::GetMissionProgressRewardData(campaign, mode).GetResourcePack());
    ProgressionController::Instance()->ChangeMissionProgression(mode, campaign, 1);
    CampaignManager::ProgressToNextMission(campaign, mode);
}

void CheatsThrough_DebugMenu::WinMissions() {
    const int campaign = ProgressionController::Instance()->CurrentCampaignID();
    // The campaign may have moved on since the count was set.
    const int count = std::min(_missionsCount, MainMissionsLeft(campaign));
    // With nothing to win, the console stays open; after a win it closes.
    if (count <= 0) return;
    // The campaign is read once, before the loop, so all the wins go to the same one even if a win
    // changes the current campaign.
    for (int i = 0; i < count; i++) WinMission(campaign, MissionMode::Main);
    Engine::DebugConsole::Hide();
}

void CheatsThrough_DebugMenu::WinSpecOps() {
    const int campaign = ProgressionController::Instance()->CurrentCampaignID();
    // One press wins one mission, and a campaign whose special missions are complete gives no
    // further reward.
    if (CampaignManager::IsComplete(campaign, MissionMode::Spec_Ops)) return;
    WinMission(campaign, MissionMode::Spec_Ops);
    Engine::DebugConsole::Hide();
}

float CheatsThrough_DebugMenu::TimeScale() const { return Engine::Time::Scale(); }

void CheatsThrough_DebugMenu::SetTimeScale(float value) { Engine::Time::SetScale(value); }

int CheatsThrough_DebugMenu::CurrentEnergy() const {
    // The cast drops any fraction of the stored amount.
    return static_cast<int>(Player::Resources()[ResourceType::EnergyCurrency].Value());
}

void CheatsThrough_DebugMenu::SetCurrentEnergy(int value) {
    Player::Resources()[ResourceType::EnergyCurrency].SetValue(value);
}

// Besides reading the state, this refreshes _sourceLights, on which the setter relies. When no
// light has been found yet, it reads as off.
bool CheatsThrough_DebugMenu::LightOnOff() const {
    // A light switched off is not found again, so the one found last is kept to switch it back on.
    if (const auto found = Engine::Scenes::FindObject("Lightning")) _sourceLights = found;
    return _sourceLights && _sourceLights->IsActiveSelf();
}

// The passed value is not used: the light's own state is flipped. Nothing happens until LightOnOff
// has found a light.
void CheatsThrough_DebugMenu::SetLightOnOff(bool) {
    if (_sourceLights) _sourceLights->SetActive(!_sourceLights->IsActiveSelf());
}

// This is the getter of the option; its setter is SetSetHangarOrbitSpeed. A value of -1 means that
// no active orbit was found, in which case the setter does nothing. The damping pair below works
// the same way.
float CheatsThrough_DebugMenu::SetHangarOrbitSpeed() const {
    const auto orbit = Orbit();
    return orbit ? orbit->Speed() : -1.0f;
}

void CheatsThrough_DebugMenu::SetSetHangarOrbitSpeed(float value) {
    if (const auto orbit = Orbit()) orbit->SetSpeed(value);
}

float CheatsThrough_DebugMenu::SetHangarOrbitInertiaDamping() const {
    const auto orbit = Orbit();
    return orbit ? orbit->InertiaDamping() : -1.0f;
}

void CheatsThrough_DebugMenu::SetSetHangarOrbitInertiaDamping(float value) {
    if (const auto orbit = Orbit()) orbit->SetInertiaDamping(value);
}

void CheatsThrough_DebugMenu::CompleteDelivery() {
    const auto hangar = HangarManager::Instance();
    const auto deliveries = DeliveryManager::Instance();
    if (!hangar || !deliveries) return;
    const CannonType type = hangar->SelectedCannonType();
    // Covers the deliveries of the one gun that is selected in the hangar; those of other guns go
    // on waiting.
    for (const DeliveryData& delivery : deliveries->GetCurrentDeliveries(type, hangar->GetSelectedCannonID(type))) {
        deliveries->CompleteDeliveryByTimer(delivery);
    }
}

// Tells whether a session object exists, not what state it is in.
bool CheatsThrough_DebugMenu::CheckUpTimeSessionIsWork() const { return static_cast<bool>(UpTimeSession::Instance()); }

bool CheatsThrough_DebugMenu::IsDebugMode() const {
    const auto session = UpTimeSession::Instance();
    return session && session->IsDebugMode();
}

void CheatsThrough_DebugMenu::ContinueProcessing() {
    if (const auto queue = CorvellKit::NetSystem::Instance()) queue->ContinueProcessing();
}

void CheatsThrough_DebugMenu::ResetDailyData() {
    DailyManager::Instance()->ResetDaily();
    // The daily gifts are kept by a manager of their own, so resetting the daily data alone would
    // leave them as they were.
    DailyGiftManager::Instance()->Clear();
}

void CheatsThrough_DebugMenu::Skip1Min() { SkipTimers(Engine::TimeSpan::FromMinutes(1)); }

void CheatsThrough_DebugMenu::Skip10Min() { SkipTimers(Engine::TimeSpan::FromMinutes(10)); }

void CheatsThrough_DebugMenu::Skip1Hour() { SkipTimers(Engine::TimeSpan::FromHours(1)); }

void CheatsThrough_DebugMenu::Skip3Hours() { SkipTimers(Engine::TimeSpan::FromHours(3)); }

void CheatsThrough_DebugMenu::Skip1Day() { SkipTimers(Engine::TimeSpan::FromDays(1)); }

// Makes the given time seem to have passed by shifting each timer in turn; the clock itself is not
// touched, so a timer that is not listed here does not move. A new timer has to be added by hand.
void CheatsThrough_DebugMenu::SkipTimers(Engine::TimeSpan span) {
    // The sign depends on what a call expects: time still remaining is reduced, hence -span, while
    // the crew ads and the progression take the time to skip as a positive span.
    _player->AddUnlimitedTimeToResource(ResourceType::EnergyCurrency, -span);
    _player->AddPremiumTime(-span);
    DailyManager::Instance()->AddDailyTime(-span);
    const auto energy = EnergyManager::Instance();
    // After Skip10Min, energy due at 12:30 is due at 12:20.
    energy->SetNextRegenerationTime(energy->NextRegenerationTime() - span);
    CannonsPromoManager::Instance()->AddTime(-span);
    RouletteButton::SkipTimer(-span);
    DailyGiftManager::Instance()->GetDailyGiftData().AddTime(-span);
    CrewUpgradeAdsManager::Instance()->AddTime(span);
    ProgressionController::Instance()->CheatSkipDailyTimer(span);
}

void CheatsThrough_DebugMenu::UnlimitedEnergy1Min() {
    // A positive span adds a minute here, whereas SkipTimers takes time away through the same
    // call.
    _player->AddUnlimitedTimeToResource(ResourceType::EnergyCurrency, Engine::TimeSpan::FromMinutes(1));
}

// This mode and the Yoomoney view below live in the shop controller, which has to exist by the
// time the console reads them.
Vuroza::Shop::ShopTransactionImpl_Cannon::PurchasingTestMode CheatsThrough_DebugMenu::UseTestPurchasing() const {
    return Shop::Instance()->TestMode();
}

void CheatsThrough_DebugMenu::SetUseTestPurchasing(Vuroza::Shop::ShopTransactionImpl_Cannon::PurchasingTestMode value) {
    Shop::Instance()->SetTestMode(value);
}

Template::Purchasing::Yoomoney::Purchasing_Yoomoney::ViewType CheatsThrough_DebugMenu::YoomoneyViewType() const {
    return Shop::Instance()->GetYoomoneyViewType();
}

void CheatsThrough_DebugMenu::SetYoomoneyViewType(Template::Purchasing::Yoomoney::Purchasing_Yoomoney::ViewType value) {
    Shop::Instance()->SetYoomoneyViewType(value);
}

bool CheatsThrough_DebugMenu::AutoRestorePurchases() const { return Shop::Instance()->AutoRestorePurchases; }

void CheatsThrough_DebugMenu::SetAutoRestorePurchases(bool value) { Shop::Instance()->AutoRestorePurchases = value; }

void CheatsThrough_DebugMenu::ResetNoAds() { Shop::Instance()->NoAdsController()->ResetAndClear(); }

void CheatsThrough_DebugMenu::ResetStarterPack() { Shop::Instance()->StarterPackController()->ResetAndClear(); }

void CheatsThrough_DebugMenu::ResetFirstBuyX2() {
    const auto shop = Shop::Instance();
    shop->FirstBuyController().ResetAndClear(shop->Shop().get());
}

void CheatsThrough_DebugMenu::ResetStartCannonOffer() {
    // The key marks that there is an offer to reset. It is deleted at the end, so a second press
    // does nothing until the key is written again.
    if (!Engine::Preferences::HasKey(Player::StartCannonOfferPref)) return;
    // Gun 1 is made current before gun 2 is marked as not acquired, so that the player is not left
    // with a current gun that was just taken away.
    _player->SetCurrentCannonID({CannonType::Artillery, 1}, true);
    _player->SetCannonAcquired({CannonType::Artillery, 2}, false, true);
    Shop::Instance()->AddStartCannonPack();
    Engine::Preferences::DeleteKey(Player::StartCannonOfferPref);
    // Commits the deleted key at once instead of leaving it to a later commit.
    Engine::Preferences::Commit();
}

void CheatsThrough_DebugMenu::ChangeAbGroup() { ABTestGroup::CheatChangeGroup(); }

// Acts on the daily gold purchase; daily silver has its own controller and its own button,
// ResetSilver.
void CheatsThrough_DebugMenu::Reset() { Shop::Instance()->DailyGoldController()->AdminReset(); }

void CheatsThrough_DebugMenu::ReloadDayLength() {
    // Shortens the wait for the next day to 15 seconds, the figure that the option's label also
    // states; the two have to be changed together.
    Shop::Instance()->DailyGoldController()->AdminReloadDayAfterSec(DayReloadSeconds);
}

void CheatsThrough_DebugMenu::ResetSilver() { Shop::Instance()->DailySilverController()->AdminReset(); }

// Gathers the current artillery gun with its upgrades and the crew's abilities, logs them, and
// passes the same three to the PvP power config to print. The log line shows the inputs, so that a
// surprising power can be traced to the gun, an upgrade level or an ability.
void CheatsThrough_DebugMenu::PrintCurrentPower() {
    const int id = _player->GetCurrentCannonID(CannonType::Artillery);
    const CannonData cannon = CannonsConfig::Instance()->GetData(CannonType::Artillery, id);
    const UpgradesLevels upgrades = UpgradeHelper::GetActualPlayerUpgrades(CannonType::Artillery, id);
    const CrewAbilityValues crew = CrewHelper::GetCurrentCrewAbilitiesValues();
    Engine::Log::Info("Player with cannon {0}, upgrades ({1}), crew ({2})", id, Join(upgrades), Join(crew));
    PvpCollection::Instance()->BotPowerConfig()->PrintPower(cannon, upgrades, crew);
}

}  // namespace GameCore::Admin::DebugMenus

#pragma once

#include <memory>
#include <string>

#include "engine/console/ConsoleOptions.h"
#include "engine/core/DateTime.h"
#include "game/campaign/MissionKey.h"
#include "shop/purchases/ShopTransactionImpl_Cannon.h"
#include "shop/purchasing/yoomoney/Purchasing_Yoomoney.h"

namespace GameCore {
class Player;
}

namespace GameCore::Admin::DebugMenus {

/// The cheat page of the debug console: ads, services, purchasing, missions, currencies, the hangar, timers and shop
/// resets. Every value is read live from the game; it keeps only the mission it is set to and the hangar light.
class CheatsThrough_DebugMenu : public Engine::INotifyPropertyChanged {
public:
    explicit CheatsThrough_DebugMenu(Player* player);

    static void DescribeOptions(Engine::ConsoleOptions<CheatsThrough_DebugMenu>& options);

    /// (sender, property name)
    Engine::Event<const void*, std::string> PropertyChanged;
    void OnPropertyChanged(const std::string& propertyName);

    bool DisableInterstitial() const;
    void SetDisableInterstitial(bool value);
    bool AutoGrantRewarded() const;
    void SetAutoGrantRewarded(bool value);
    void ShowInterstitial();
    void ShowRewarded();

    bool GameMetricsLog() const;
    void SetGameMetricsLog(bool value);
    bool IgnoreTestCurrencies() const;
    void SetIgnoreTestCurrencies(bool value);
    void TestException();

    bool ForceStoreIAP() const;
    void SetForceStoreIAP(bool value);
    bool ForceYoomoney() const;
    void SetForceYoomoney(bool value);

    int CurrentCampaign() const { return _currentCampagin; }
    void SetCurrentCampaign(int value);
    MissionMode CurrentMissionType() const { return _currentMissionType; }
    void SetCurrentMissionType(MissionMode value);
    int CurrentMission() const { return _currentMission; }
    void SetCurrentMission(int value);
    void SetMissionIndex();

    int MissionsCount() const { return _missionsCount; }
    /// No more than the main missions that the current campaign has left.
    void SetMissionsCount(int value);
    /// As many as `MissionsCount`, and no more than the campaign has left.
    void WinMissions();
    void WinSpecOps();
    float TimeScale() const;
    void SetTimeScale(float value);

    int CurrentEnergy() const;
    void SetCurrentEnergy(int value);

    bool LightOnOff() const;
    void SetLightOnOff(bool value);
    float SetHangarOrbitSpeed() const;
    void SetSetHangarOrbitSpeed(float value);
    float SetHangarOrbitInertiaDamping() const;
    void SetSetHangarOrbitInertiaDamping(float value);
    void CompleteDelivery();

    bool CheckUpTimeSessionIsWork() const;
    bool IsDebugMode() const;

    void ContinueProcessing();
    void ResetDailyData();

    void Skip1Min();
    void Skip10Min();
    void Skip1Hour();
    void Skip3Hours();
    void Skip1Day();
    void UnlimitedEnergy1Min();

    Vuroza::Shop::ShopTransactionImpl_Cannon::PurchasingTestMode UseTestPurchasing() const;
    void SetUseTestPurchasing(Vuroza::Shop::ShopTransactionImpl_Cannon::PurchasingTestMode value);
    Template::Purchasing::Yoomoney::Purchasing_Yoomoney::ViewType YoomoneyViewType() const;
    void SetYoomoneyViewType(Template::Purchasing::Yoomoney::Purchasing_Yoomoney::ViewType value);
    bool AutoRestorePurchases() const;
    void SetAutoRestorePurchases(bool value);
    void ResetNoAds();
    void ResetStarterPack();
    void ResetFirstBuyX2();
    void ResetStartCannonOffer();
    void ChangeAbGroup();
    void Reset();
    void ReloadDayLength();
    void ResetSilver();

    void PrintCurrentPower();

private:
    /// The safe mission level of the chosen campaign and mode: -1 when it cannot be told.
    int SafeMissionLevel() const;
    /// Wins the mode's current mission: its reward, its progression and the next mission.
    void WinMission(int campaign, MissionMode mode);
    /// Makes every meta-game timer run as if the span had passed.
    void SkipTimers(Engine::TimeSpan span);

    Player* _player;
    int _currentCampagin = 1;
    MissionMode _currentMissionType = MissionMode::Main;
    int _currentMission = 0;
    int _missionsCount = 0;
    /// The hangar's "Lightning", as the last read found it; kept, so that a light switched off can be switched on.
    mutable Engine::Ref<Engine::SceneObject> _sourceLights;
};

}  // namespace GameCore::Admin::DebugMenus

#pragma once

#include <memory>
#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/ParameterData.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "toolkit/states/StateMachineRoutine.h"
#include "ui/elements/UIState.h"

namespace Engine {
class RectTransform;
}

namespace GameCore {

class UICannonFlipView;
class UICannonStats;
class UICannonUpgradeSelect;

/// The hangar's upgrade screen: the parts of the selected gun, each bought a level at a time and delivered after a
/// timer, which gold can cut short.
class State_HangarUpgrades : public DunmarTools::SMRoutineState {
public:
    static constexpr std::string_view SpeedUpForAdsPlacement = "SpeedUpCannon_Ads";

    State_HangarUpgrades(bool selectRecommendationUpgrade, bool showRecommendationUpgrade,
                         std::vector<UIStatePtr> returnAdditionalUIStates);
    /// Opens on that gun and part, as a delivery's toast does.
    State_HangarUpgrades(CannonType cannonType, int cannonID, UpgradeType upgradeType);

    Engine::Routine Enter() override;
    Engine::Routine Exit() override;

    static Engine::Ref<UICannonUpgradeSelect> UpgradeSelectView();
    static Engine::Ref<UICannonFlipView> CannonFlipView();
    static Engine::Ref<UICannonStats> StatsView();

    void Init(std::function<void()> onComplete = {});
    void BuyUpgrade(const std::shared_ptr<UpgradeData>& data);
    void SpeedUpDelivery(const DeliveryData& delivery);
    /// One ad at a time.
    void SpeedUpDeliveryForAds(const DeliveryData& delivery);

private:
    static bool IsCannonAcquired(CannonType type, int cannonID);
    /// The first visit ever: no upgrade level has been saved yet.
    static bool ShouldStartTutorial();
    bool CanUpgrade() const;
    std::shared_ptr<UpgradeData> InstalledUpgrade() const;
    std::shared_ptr<UpgradeData> SelectedUpgrade() const;

    void UpdateUpgradeSelectView(UpgradeType type);
    void UpdateCannonFlipView(CannonType type, int cannonID);
    void UpdateCannonStatsView();
    void SelectUpgrade(const std::shared_ptr<UpgradeData>& data);
    void ShowBubble(const Engine::Ref<Engine::RectTransform>& over, std::string_view term);
    Engine::Routine ShowAds(DeliveryData delivery);

    void HangarManager_OnSelectCannon() { Init(); }
    void HangarManager_OnSelectCannonUpgrade(UpgradeType type);
    void DeliveryManager_OnComplete(DeliveryData delivery);
    void AdminCannonUpgradeOnUpgrade() { Init(); }

    UpgradeDataList cannonUpgrades;
    UpgradeDataList hangarUpgrades;
    ParameterDataMap selectedCannonParameters;
    bool selectRecommendationUpgrade = false;
    bool _showRecommendationUpgrade = false;
    std::vector<UIStatePtr> returnAdditionalUIStates;
    Engine::RoutineHandle showAds;
};

}  // namespace GameCore

#pragma once

#include <optional>
#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "game/economy/ResourcePack.h"
#include "toolkit/states/StateMachineRoutine.h"
#include "ui/elements/UIState.h"

namespace GameCore {

class CannonData;
class CannonInfo;
class UICannonSelect;
class UICannonStats;
struct CannonPromoData;
struct DeliveryData;

/// The hangar's gun list: browse the guns of a type, make an owned one current, buy one, or go on to its upgrades.
class State_HangarCannon : public DunmarTools::SMRoutineState {
public:
    /// The states are reopened over the lobby when the header's close returns there.
    explicit State_HangarCannon(std::vector<UIStatePtr> returnAdditionalUIStates);

    Engine::Routine Enter() override;
    Engine::Routine Exit() override;

    static Engine::Ref<UICannonSelect> CannonSelectView();
    static Engine::Ref<UICannonStats> StatsView();

    void Init();
    void OnSelectCurrent(CannonType type, int cannonID);

private:
    static bool IsCurrentlySelected(CannonType type, int cannonID);
    static bool IsCannonAcquired(CannonType type, int cannonID);
    static bool IsCannonPlayable(CannonType type, int cannonID);
    static bool IsCannonAvailable(const CannonData& data);
    static bool IsAvailableToPurchase(const CannonData& data);
    static bool IsRecommendedCannon(const CannonData& data);
    static std::optional<CannonPromoData> PromoOf(CannonKey key);
    /// The running promotion's discounted price; none without a promotion.
    static std::optional<ResourcePack> DiscountOf(CannonKey key);
    /// With the running promotion's discount.
    static ResourcePack PriceOf(const CannonData& data);

    void UpdateCannonSelectViewState(CannonType type, int cannonID);
    void UpdateCannonStatsView();
    int CalculateSelectedCannonRecommendationCount();
    void ToUpgrades();
    Engine::Routine BuyCannon(CannonData data, CannonInfo info);
    void DoPurchase(const CannonData& data, const CannonInfo& info);
    void ShowBuyBubble(const std::string& text, float timeOut);

    void HangarManager_OnSelectCannonType() { Init(); }
    void HangarManager_OnSelectCannon() { Init(); }
    void DeliveryManager_OnComplete(DeliveryData delivery);
    void OnCannonAcquired(CannonKey key);
    void CannonsPromoManager_OnComplete(CannonKey key, bool acquired);

    std::vector<UIStatePtr> returnAdditionalUIStates;
};

}  // namespace GameCore

#pragma once

#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "engine/core/DateTime.h"
#include "engine/core/JSONObject.h"
#include "game/economy/ResourcePack.h"
#include "meta/upgrades/ParameterType.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

class DeliveryConfig;
struct DeliveryCostData;

/// A bought upgrade level on its way to a gun. Two are equal when they bring the same level of the same part.
struct DeliveryData {
    /// Negative once overdue; never more than the whole duration, whatever the clock did.
    int SecondsLeft() const;
    bool IsComplete() const { return Engine::DateTime::Now() >= end; }

    /// The price of finishing at once: of the whole duration's bracket, and of the time left now.
    ResourcePack InitialCost() const;
    ResourcePack CurrentCost() const;

    bool operator==(const DeliveryData& other) const;
    std::string ToString() const;

    Engine::JSONObject ToJson() const;
    /// Throws a `JSONError` on a level that the upgrade table lacks. A saved duration is read within the level's
    /// delivery time.
    void FromJson(const Engine::JSONObject& json);

    CannonType cannonType = CannonType::Artillery;
    int cannonID = 0;
    UpgradeType upgradeType = UpgradeType::Damage;
    int upgradeLevel = 0;
    float duration = 0;    ///< s
    Engine::DateTime end;  ///< local
};

/// Installs bought upgrade levels when their time is up, across restarts.
///
/// It starts switched off. The lobby and the hangar switch it on and a mission off; the clock runs on regardless.
class DeliveryManager : public GameSingleton<DeliveryManager> {
public:
    static constexpr std::string_view PREFS_KEY = "UpgradesDelivery";
    static constexpr float PremiumDeliveryCoeff = 0.5f;

    static inline Engine::Static<Engine::Event<DeliveryData>> OnComplete;
    /// Each frame for each running delivery, with its seconds left.
    static inline Engine::Static<Engine::Event<DeliveryData, int>> OnTimerUpdate;

    static void Describe(Engine::Fields<DeliveryManager>& fields);
    static void ClearPrefs();

    bool Active() const { return IsEnabled(); }
    void SetActive(bool active) { SetEnabled(active); }
    /// Completes the deliveries whose time has passed, also while it is not active.
    void UpdateDeliveries();

    /// Sends off a level that is already paid for. False if it took no time and is installed and announced already.
    bool StartDelivery(CannonType type, int cannonID, UpgradeType part, int level);
    /// Seconds; halved for a subscriber.
    float GetDeliveryTimer(CannonType type, int cannonID, UpgradeType part, int level) const;
    std::vector<DeliveryData> GetCurrentDeliveries(CannonType type, int cannonID) const;

    /// Finishes a running delivery now; `OnComplete` follows in the next active frame. Ignores one that has ended.
    void CompleteDeliveryByTimer(DeliveryData delivery);
    /// Installs the level, without touching the list.
    void CompleteDelivery(const DeliveryData& delivery, bool canSendStatistic);

    ResourcePack GetInitialCost(float seconds) const;
    /// Rises evenly through each bracket of time left, from the previous bracket's price to its own.
    ResourcePack GetSpeedUpCost(float left) const;
    bool IsContainsFreeDeliveryScope(float seconds) const;
    DeliveryCostData GetDeliveryCostData(float seconds) const;
    DeliveryCostData GetPreviousData(float seconds) const;

    /// True while a screen shows the deliveries itself, which keeps the toast away.
    bool AllowShowDeliveries() const { return _allowShowDeliveries; }
    void SetDeliveryShowState(bool isShown) { _allowShowDeliveries = isShown; }

    void Save() const;
    void Load();

private:
    /// A delivery never waits longer than its whole time from now.
    void RestartDeliveriesAfterClockMovedBack();

    void OnCreated() override;
    void OnFrame() override;

    Engine::Ref<DeliveryConfig> _deliveryConfig;
    std::vector<DeliveryData> _currentDeliveries;  ///< in order of starting
    std::vector<DeliveryData> _notificationQueue;  ///< installed, and still to be announced
    bool _allowShowDeliveries = false;
};

}  // namespace GameCore

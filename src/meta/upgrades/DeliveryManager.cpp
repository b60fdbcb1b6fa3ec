/*
 * Keeps the list of upgrade levels under way, installs each one when its end time passes and
 * prices the time that is left. `StartDelivery` adds to the list, and `UpdateDeliveries` takes out
 * what is complete through `CompleteDeliveryByTimer`, which hands the level to `Player` and queues
 * the announcement that `OnFrame` raises. Deliveries end at a clock time, so they need no frames
 * to progress, but the clock has to be checked for having moved back. Changes to the list are
 * followed by `Save`, and `Load` restores it when the manager is created.
 */
#include "meta/upgrades/DeliveryManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "meta/premium/SubscriptionController.h"
#include "meta/upgrades/UpgradeTables.h"
#include "services/analytics/GameMetrics.h"

namespace GameCore {

using namespace Engine;

// The fraction is cut off, so with 0.9 s to go this gives 0, and hurrying costs nothing, although
// `IsComplete` is still false.
int DeliveryData::SecondsLeft() const {
    return TruncateToInt(std::min((end - DateTime::Now()).TotalSeconds(), static_cast<double>(duration)));
}

ResourcePack DeliveryData::InitialCost() const { return DeliveryManager::Instance()->GetInitialCost(duration); }

ResourcePack DeliveryData::CurrentCost() const {
    return DeliveryManager::Instance()->GetSpeedUpCost(static_cast<float>(SecondsLeft()));
}

// Duration and end are left out, so `CompleteDeliveryByTimer` still finds a delivery by an older
// copy after `RestartDeliveriesAfterClockMovedBack` has changed its end.
bool DeliveryData::operator==(const DeliveryData& other) const {
    return cannonType == other.cannonType && cannonID == other.cannonID && upgradeType == other.upgradeType &&
           upgradeLevel == other.upgradeLevel;
}

std::string DeliveryData::ToString() const {
    return fmt::format(
        "Delivery data: CannonType {0} CannonID {1} UpgradeType {2} UpgradeLevel {3} Duration {4} End {5}", cannonType,
        cannonID, upgradeType, upgradeLevel, duration, end.ToString());
}

JSONObject DeliveryData::ToJson() const {
    return {{"CannonType", EnumName(cannonType)}, {"CannonID", cannonID}, {"UpgradeType", EnumName(upgradeType)},
            {"UpgradeLevel", upgradeLevel},       {"Duration", duration}, {"End", end.ToBinary()}};
}

void DeliveryData::FromJson(const JSONObject& json) {
    using SavedRecord::ToEnum;
    if (json.ContainsKey("CannonType")) cannonType = ToEnum<CannonType>(json.GetString("CannonType"));
    if (json.ContainsKey("UpgradeType")) upgradeType = ToEnum<UpgradeType>(json.GetString("UpgradeType"));
    json.Read("CannonID", cannonID);
    json.Read("UpgradeLevel", upgradeLevel);
    // The part, gun and level must be read before this, as they pick the row that bounds the
    // duration below.
    const CannonUpgradeRowData* row = CannonUpgradeConfig::Instance()->GetRow(cannonID, upgradeType, upgradeLevel);
    // `Reject` throws, so the row is never null from here on.
    if (!row) SavedRecord::Reject("there is no such upgrade");

    // The level is paid for: with damaged times it arrives at once rather than never, and it never takes longer
    // than its own delivery time, so that a time edited to years does not hold it for good. A length left out is that
    // time: read as none, it would show nothing left and cost nothing to hurry while the level still waits for its end.
    duration = static_cast<float>(row->UpgradeTimeSec);
    SavedRecord::Read(json, "Duration", [this, row](const JSONValue& seconds) {
        const double saved = seconds.AsDouble();
        const double most = row->UpgradeTimeSec;
        // Written as a negation so that NaN, for which every comparison is false, is logged too.
        if (!(saved <= most))
            Log::Warning("The saved delivery time {} is longer than its level's {} s; it is read as {} s.", saved, most,
                         most);
        // For a level of 600 s, a saved 9000 becomes 600, -5 becomes 0 and a subscriber's 300
        // stays 300. NaN is replaced first because `std::clamp` would let it through.
        duration = static_cast<float>(std::clamp(std::isnan(saved) ? most : saved, 0.0, most));
    });
    // The end is not bounded here: one further away than the duration is pulled in by the next
    // `UpdateDeliveries`.
    SavedRecord::Read(json, "End", [this](const JSONValue& binary) { end = DateTime::FromBinary(binary.AsLong()); });
}

REGISTER_TYPE(DeliveryManager, GameSingleton<DeliveryManager>);

void DeliveryManager::Describe(Fields<DeliveryManager>& fields) {
    fields.Required("deliveryConfig", &DeliveryManager::_deliveryConfig);
}

void DeliveryManager::OnCreated() {
    GameSingleton::OnCreated();
    Load();
    SetActive(false);
}

void DeliveryManager::OnFrame() {
    UpdateDeliveries();
    // Runs after the update, so only deliveries still under way report their time. The loop goes
    // over a copy, newest first, which lets a listener change the list.
    for (const DeliveryData& delivery : std::vector(_currentDeliveries.rbegin(), _currentDeliveries.rend())) {
        OnTimerUpdate->Raise(delivery, delivery.SecondsLeft());
    }
    // The queue is emptied before the first event is raised, so a delivery that a listener
    // finishes goes into the fresh queue and is announced in the next frame instead of disturbing
    // this loop.
    for (const DeliveryData& delivery : std::exchange(_notificationQueue, {})) OnComplete->Raise(delivery);
}

void DeliveryManager::UpdateDeliveries() {
    RestartDeliveriesAfterClockMovedBack();
    // Over a copy, since a listener may finish or start a delivery.
    const std::vector<DeliveryData> running(_currentDeliveries.rbegin(), _currentDeliveries.rend());
    for (const DeliveryData& delivery : running) {
        if (delivery.IsComplete()) {
            Log::Info("Complete delivery by timer: {0}", delivery.ToString());
            CompleteDeliveryByTimer(delivery);
        }
    }
}

bool DeliveryManager::StartDelivery(CannonType type, int cannonID, UpgradeType part, int level) {
    const float duration = GetDeliveryTimer(type, cannonID, part, level);
    const DeliveryData delivery{type, cannonID, part, level, duration, DateTime::Now().AddSeconds(duration)};
    // An instant level skips the list, the save and the queue: `OnComplete` is raised inside this
    // call, even while the manager is inactive.
    if (duration <= 0) {
        CompleteDelivery(delivery, false);
        OnComplete->Raise(delivery);
        return false;
    }
    _currentDeliveries.push_back(delivery);
    Save();
    return true;
}

void DeliveryManager::RestartDeliveriesAfterClockMovedBack() {
    // A clock moved back would hold a paid level for as long again: the delivery goes on from its whole time instead.
    const DateTime now = DateTime::Now();
    bool moved = false;
    for (DeliveryData& delivery : _currentDeliveries) {
        // With a duration of 600 s and an end at 12:10, a clock set back to 11:00 shows 4200 s
        // left, so the end becomes 11:10. Set back only from 12:05 to 12:03, it shows 420 s, which
        // is within the duration, and the end stays.
        if ((delivery.end - now).TotalSeconds() <= delivery.duration) continue;
        delivery.end = now.AddSeconds(delivery.duration);
        moved = true;
    }
    // This runs with every update, so it writes only when an end has changed.
    if (moved) Save();
}

// A row of 600 s gives a subscriber 600 - 600 * 0.5 = 300 s. `StartDelivery` stores the result, so
// a subscription that begins or lapses later leaves a running delivery as it is. A level without a
// row takes 0 s.
float DeliveryManager::GetDeliveryTimer(CannonType, int cannonID, UpgradeType part, int level) const {
    const CannonUpgradeRowData* row = CannonUpgradeConfig::Instance()->GetRow(cannonID, part, level);
    const float seconds = row ? static_cast<float>(row->UpgradeTimeSec) : 0;
    return BaseSubscriptionController::HasSubscriptionByTime() ? seconds - seconds * PremiumDeliveryCoeff : seconds;
}

std::vector<DeliveryData> DeliveryManager::GetCurrentDeliveries(CannonType type, int cannonID) const {
    return RowsWhere(_currentDeliveries, [=](const DeliveryData& delivery) {
        return delivery.cannonType == type && delivery.cannonID == cannonID;
    });
}

void DeliveryManager::CompleteDeliveryByTimer(DeliveryData delivery) {
    // Finding nothing to erase means the delivery has already ended, and returning here keeps it
    // from being installed and announced twice.
    if (std::erase(_currentDeliveries, delivery) == 0) return;
    Save();
    CompleteDelivery(delivery, true);
    _notificationQueue.push_back(delivery);
}

void DeliveryManager::CompleteDelivery(const DeliveryData& delivery, bool canSendStatistic) {
    // The cost is taken at this moment: a delivery that ran its full time has no seconds left and
    // costs nothing, so the metric is sent only for one finished early at a price.
    const int64_t gold = canSendStatistic ? delivery.CurrentCost().Amount(ResourceType::HardCurrency) : 0;
    if (gold != 0) {
        GameMetrics::SendDeliveryUpgrade(delivery.cannonID, delivery.upgradeType, delivery.upgradeLevel,
                                         static_cast<int>(gold));
    }
    Player::Instance()->SetUpgradeLevel(delivery.cannonType, delivery.cannonID, delivery.upgradeType,
                                        delivery.upgradeLevel);
}

ResourcePack DeliveryManager::GetInitialCost(float seconds) const {
    return GetDeliveryCostData(seconds).CostData.GetResourcePack();
}

ResourcePack DeliveryManager::GetSpeedUpCost(float left) const {
    if (left <= 0 || IsContainsFreeDeliveryScope(left)) return {};

    const DeliveryCostData current = GetDeliveryCostData(left);
    const DeliveryCostData previous = GetPreviousData(left);
    // If the previous bracket ends at 600 s and costs 10, and the current one ends at 1800 s and
    // costs 30, then 1200 s left lies halfway between them and costs 20.
    return ResourcePackHelper::LerpPacks(previous.CostData.GetResourcePack(), current.CostData.GetResourcePack(),
                                         InverseLerp(previous.MaxTime, current.MaxTime, left));
}

bool DeliveryManager::IsContainsFreeDeliveryScope(float seconds) const {
    return _deliveryConfig->FreeDeliveryScope().Contains(seconds);
}

DeliveryCostData DeliveryManager::GetDeliveryCostData(float seconds) const { return _deliveryConfig->GetData(seconds); }

DeliveryCostData DeliveryManager::GetPreviousData(float seconds) const {
    return _deliveryConfig->GetPreviousData(seconds);
}

void DeliveryManager::Save() const {
    // Writes the whole running list each time. Queued deliveries are not in it, as their levels
    // are already with `Player`.
    const JSONObject json{{"Upgrades", Utils::Serialization::SerializableExtensions::ToJson(_currentDeliveries)}};
    Preferences::SetString(PREFS_KEY, json.ToString());
    Log::Info("Save delivery : {0}", Text::Excerpt(json.ToString()));
}

void DeliveryManager::Load() {
    SavedRecord::Load(PREFS_KEY, [this](const JSONObject& json) {
        _currentDeliveries.clear();
        SavedRecord::ReadElements(json.Get("Upgrades"), [this](const JSONValue& element) {
            DeliveryData delivery;
            // Throws on an unknown level before the push below, so such an entry never joins the
            // list.
            delivery.FromJson(element.AsObject());
            _currentDeliveries.push_back(delivery);
        });
        Log::Info("Load delivery : {0}", Text::Excerpt(json.ToString()));
    });
}

// Only the saved text goes: deliveries in memory keep running, and the next `Save` writes them
// again.
void DeliveryManager::ClearPrefs() { Preferences::DeleteKey(PREFS_KEY); }

}  // namespace GameCore

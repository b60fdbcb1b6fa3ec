/*
 * Keeps a daily allowance, one free item and then a number of items for ads, and renews it when
 * the local day ends. `Data` loads the state on first use; `ConsumeDailyGold` moves it forward and
 * `ResetDay` starts it anew, either from `Initialize` when the saved day is another one or from
 * `DayRoutine` when the end passes. Both raise `StateChangedEvent` and then save.
 */
#include "shop/controllers/DailyPurchaseController.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "toolkit/routines/Waits.h"

using namespace Engine;

namespace Vuroza::Shop {

namespace {

// The highest day number a saved record may hold, so that 31 December of a leap year is accepted.
constexpr int DaysInALeapYear = 366;

}  // namespace

REGISTER_TYPE(DailyGoldPurchaseController, Component);
REGISTER_TYPE(DailySilverPurchaseController, DailyGoldPurchaseController);

void DailyGoldPurchaseController::Describe(Fields<DailyGoldPurchaseController>& fields) {
    fields.Add("goldForAdsAmountInDay", &DailyGoldPurchaseController::_goldForAdsAmountInDay);
}

int DailyGoldPurchaseController::Today() { return DateTime::Now().DayOfYear(); }

std::optional<DateTime> DailyGoldPurchaseController::DayEnd() const {
    if (_overrideDayEnd) return _overrideDayEnd;
    const DateTime today = DateTime::Today();
    // Measures the room left before adding a day, as the midnight after the calendar's last day
    // cannot be represented.
    if (DateTime::MaxValue() - today < TimeSpan::FromDays(1)) return std::nullopt;
    return today.AddDays(1);
}

float DailyGoldPurchaseController::SecondsBeforeReload() const {
    return static_cast<float>((DayEnd().value_or(DateTime::MaxValue()) - DateTime::Now()).TotalSeconds());
}

DailyGoldPurchaseController::SaveData& DailyGoldPurchaseController::Data() {
    if (_dataLoaded) return *_dataLoaded;
    // Set before the record is read, so that a member that is skipped keeps its default.
    _dataLoaded = SaveData{};
    if (!Preferences::HasKey(SaveKey())) {
        *_dataLoaded = {DailyResourceStatus::Free, _goldForAdsAmountInDay, Today()};
        return *_dataLoaded;
    }
    // A member out of its range is skipped: a day that is none starts anew, a status that is none reads as free.
    GameCore::SavedRecord::Load(SaveKey(), [this](const JSONObject& json) {
        SaveData& data = *_dataLoaded;
        // Goes through an int, so the number is checked against the range before it becomes a
        // status.
        int status = static_cast<int>(data.Status);
        GameCore::SavedRecord::Read(json, "status", status, 0, static_cast<int>(DailyResourceStatus::Reloading));
        // The upper bound is the amount set now: with an amount of 3, a saved 5 is skipped.
        GameCore::SavedRecord::Read(json, "adsLeftToday", data.GoldForAdsLeftToday, 0, _goldForAdsAmountInDay);
        GameCore::SavedRecord::Read(json, "today", data.Today, 1, DaysInALeapYear);
        data.Status = static_cast<DailyResourceStatus>(status);
    });
    return *_dataLoaded;
}

void DailyGoldPurchaseController::Initialize() {
    // Any difference counts, so a clock set back from day 120 to 119 also starts a new day.
    if (Data().Today != Today()) ResetDay();
    _routine.Stop();
    _routine = StartRoutine(DayRoutine());
}

void DailyGoldPurchaseController::ResetDay() {
    SaveData& data = Data();
    data = {DailyResourceStatus::Free, _goldForAdsAmountInDay, Today()};
    StateChangedEvent.Raise(this);
    Log(fmt::format("Start new day, status {0}, gold for ads {1}", data.Status, data.GoldForAdsLeftToday));
    Save();
}

Routine DailyGoldPurchaseController::DayRoutine() {
    while (true) {
        Log(fmt::format("Waiting for end of day {0} seconds, status {1}, gold for ads {2}.", SecondsBeforeReload(),
                        Data().Status, Data().GoldForAdsLeftToday));
        // The local clock decides, not game time: a pause or a slowed game must not move the day's end.
        const std::optional<DateTime> end = DayEnd();
        // The calendar's last day, and an end at its last moment, never pass.
        if (!end || *end >= DateTime::MaxValue()) co_return;
        // `end` is fixed for the round. Asking `DayEnd` inside the condition would give the next
        // midnight each time, which the clock never reaches.
        co_await Until([end] { return DateTime::Now() >= *end; });
        // Left in place, an override that has passed would end every following round at once.
        _overrideDayEnd.reset();
        ResetDay();
        Save();
    }
}

void DailyGoldPurchaseController::ConsumeDailyGold() {
    SaveData& data = Data();
    switch (data.Status) {
        case DailyResourceStatus::Free:
            // With an amount of 3 a day gives one free item and three for ads, the count going 3,
            // 2, 1, 0 before Reloading. With 0 the free item leads straight to Reloading.
            data.Status = _goldForAdsAmountInDay > 0 ? DailyResourceStatus::ForAds : DailyResourceStatus::Reloading;
            data.GoldForAdsLeftToday = _goldForAdsAmountInDay;
            break;
        case DailyResourceStatus::ForAds:
            if (--data.GoldForAdsLeftToday <= 0) data.Status = DailyResourceStatus::Reloading;
            break;
        case DailyResourceStatus::Reloading:
            // Thrown before anything is changed, raised or saved; callers must check the status
            // first.
            throw std::logic_error("Должно быть невозможно купить товар на перезарядке.");
        default: throw std::logic_error(fmt::format("Unknown daily status {}", static_cast<int>(data.Status)));
    }
    StateChangedEvent.Raise(this);
    Log(fmt::format("Purchased free gold, gold for ads count is {0}", data.GoldForAdsLeftToday));
    Save();
}

void DailyGoldPurchaseController::AdminReloadDayAfterSec(std::optional<float> seconds) {
    if (seconds) {
        _overrideDayEnd = DateTime::Now().AddSeconds(*seconds);
    } else {
        _overrideDayEnd.reset();
    }
    // The running wait holds the old end by value, so only a new routine takes up the changed one.
    _routine.Stop();
    _routine = StartRoutine(DayRoutine());
}

void DailyGoldPurchaseController::Save() {
    const SaveData& data = Data();
    // The status is stored as its number, so renumbering the enum would change the meaning of
    // existing records.
    const JSONObject json{
        {"status", static_cast<int>(data.Status)}, {"adsLeftToday", data.GoldForAdsLeftToday}, {"today", data.Today}};
    Preferences::SetString(SaveKey(), json.ToString());
}

void DailyGoldPurchaseController::Log(const std::string& message) const {
    Log::Info("<color=white>[DailyGold]</color> " + message);
}

}  // namespace Vuroza::Shop

#pragma once

#include <optional>

#include "engine/content/Enum.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

namespace Vuroza::Shop {

enum class DailyResourceStatus {
    Free,       ///< the day's free claim is open
    ForAds,     ///< claims for rewarded ads are open
    Reloading,  ///< nothing more today
};
ENUM_NAMES(DailyResourceStatus, Free, ForAds, Reloading);

/// The daily gold offer: once free each local day, then a few times for an ad, then nothing until local midnight.
/// Kept in the preference `SaveKey` as `{"status", "adsLeftToday", "today"}`, where "today" is the day of the year.
class DailyGoldPurchaseController : public Engine::Component {
public:
    static constexpr std::string_view PrefsKey = "dailyGold";

    struct SaveData {
        DailyResourceStatus Status = DailyResourceStatus::Free;
        int GoldForAdsLeftToday = 0;
        int Today = 0;  ///< the local day of the year, from 1
    };

    static void Describe(Engine::Fields<DailyGoldPurchaseController>& fields);

    virtual std::string SaveKey() const { return std::string(PrefsKey); }

    /// The local date's day of the year.
    static int Today();
    /// Until the end of the local day, or of the day that the admin set.
    float SecondsBeforeReload() const;
    int GoldForAdsAmountInDay() const { return _goldForAdsAmountInDay; }
    int GoldForAdsLeftToday() { return Data().GoldForAdsLeftToday; }
    DailyResourceStatus Status() { return Data().Status; }
    /// No event, no save.
    void SetStatus(DailyResourceStatus status) { Data().Status = status; }
    /// Loaded on first use.
    SaveData& Data();

    /// Starts a new day if the saved one is another, and then watches the clock.
    void Initialize();
    /// One claim was granted. Throws while reloading.
    void ConsumeDailyGold();
    /// Starts a new day now.
    void AdminReset() { ResetDay(); }
    /// Ends the day that many seconds from now; without a value, at local midnight.
    void AdminReloadDayAfterSec(std::optional<float> seconds);
    void Save();

    /// With the controller.
    Engine::Event<DailyGoldPurchaseController*> StateChangedEvent;

private:
    /// Local; none on the calendar's last day, which does not end.
    std::optional<Engine::DateTime> DayEnd() const;
    void ResetDay();
    Engine::Routine DayRoutine();
    void Log(const std::string& message) const;

    std::optional<Engine::DateTime> _overrideDayEnd;  ///< local
    int _goldForAdsAmountInDay = 2;
    std::optional<SaveData> _dataLoaded;
    Engine::RoutineHandle _routine;
};

/// The same for silver.
class DailySilverPurchaseController : public DailyGoldPurchaseController {
public:
    std::string SaveKey() const override { return "dailySilver"; }
};

}  // namespace Vuroza::Shop

/*
 * Adds up ad revenue and reports the running sum at certain ad counts. Initialize has to run
 * first, or ReportAdRevenue counts from 0 and writes that over the saved values. Each ad goes
 * through the table of events, and the count and sum are saved afterwards.
 */
#include "services/analytics/trackers/RevenueAdsController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "services/analytics/trackers/Revenue.h"

using namespace Engine;

namespace GameCore {
namespace {

// The entry that resets has to stay last: at ad 30 all three fire, and an earlier reset would make
// the others report 0. At ad 12 the first reports what ads 11 and 12 earned.
constexpr RevenueAdsController::AdEventData EventData[] = {
    {.Divider = 3, .EventName = "AdsShowed3"},
    {.Divider = 5, .EventName = "AdsShowed5"},
    {.Divider = 10, .EventName = "AdsShowed10", .ResetRevenue = true},
};

}  // namespace

REGISTER_TYPE(RevenueAdsController, GameSingleton<RevenueAdsController>);

void RevenueAdsController::Initialize() {
    _adsWatched = SavedRecord::ReadCount(AdsWatchedKey);
    _revenueAccumulated = Preferences::GetFloat(RevenueAccumulatedKey, 0.0f, 0.0f, Revenue::MaxSavedDollars);
}

void RevenueAdsController::ReportAdRevenue(float revenue) {
    _adsWatched = std::min(_adsWatched + 1, SavedRecord::MaxCount);
    _revenueAccumulated += revenue;
    for (const AdEventData& data : EventData) {
        if (_adsWatched % data.Divider == 0) SendEvent(data);
    }
    Log::Info("Accumulated ad revenue: {0}. Watched count: {1}", _revenueAccumulated, _adsWatched);
    // Saved after the loop, so that a reset made by SendEvent is stored too.
    Preferences::SetInt(AdsWatchedKey, _adsWatched);
    Preferences::SetFloat(RevenueAccumulatedKey, _revenueAccumulated);
}

void RevenueAdsController::SendEvent(const AdEventData& data) {
    const std::string name = data.EventName;
    Revenue::Report(name, "tj_revenue_" + name, _revenueAccumulated);
    Log::Info("[Analytics] Event: {0} sent with value: {1}", name, _revenueAccumulated);
    if (data.ResetRevenue) _revenueAccumulated = 0;
}

}  // namespace GameCore

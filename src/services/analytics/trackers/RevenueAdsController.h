#pragma once

#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// Counts the ads seen since the install, and at every third, fifth and tenth reports what they have earned since the
/// last tenth.
class RevenueAdsController : public GameSingleton<RevenueAdsController> {
public:
    struct AdEventData {
        int Divider = 1;
        const char* EventName = "";
        bool ResetRevenue = false;
    };

    static constexpr std::string_view AdsWatchedKey = "AdsWatched";
    static constexpr std::string_view RevenueAccumulatedKey = "AdRevenueAccumulated";

    /// Takes up the saved count and sum.
    void Initialize();
    /// One ad, with its US dollars.
    void ReportAdRevenue(float revenue);

private:
    void SendEvent(const AdEventData& data);

    int _adsWatched = 0;
    float _revenueAccumulated = 0.0f;  ///< US dollars
};

}  // namespace GameCore

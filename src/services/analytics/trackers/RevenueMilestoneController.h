#pragma once

#include <string>
#include <vector>

#include "engine/content/Enum.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

enum class RevenueType { Ads, InApp };
ENUM_NAMES(RevenueType, Ads, InApp);

/// Reports each milestone of what the player has earned us in all, once. Revenue before its start is dropped.
class RevenueMilestoneController : public GameSingleton<RevenueMilestoneController> {
public:
    struct MileStoneData {
        static void Describe(Engine::Fields<MileStoneData>& fields);

        double Key = 0;     ///< US dollars
        std::string Value;  ///< the end of its events' names
    };

    static void Describe(Engine::Fields<RevenueMilestoneController>& fields);

    void ReportAdRevenue(double revenue);
    /// A price such as "$0.99"; any other text is ignored.
    void ReportInAppRevenue(const std::string& price);

private:
    struct RevenueMilestone {
        MileStoneData data;
        bool IsReported = false;
    };

    void OnStarted() override;

    /// In-app revenue is added in whole cents.
    void ReportRevenue(RevenueType revenueType, double valueToAdd);
    void ReportReachedMilestones();
    void Load();
    void Save() const;

    std::vector<MileStoneData> _revenuesReportData;
    std::vector<RevenueMilestone> _revenueMilestoneProgress;
    bool _isInitialized = false;
};

}  // namespace GameCore

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// Reports, at set hours after the install, what the player has earned us since the report before.
class RevenueRetentionController : public GameSingleton<RevenueRetentionController> {
public:
    /// One window. They are listed by ascending hours.
    struct RetentionData {
        static void Describe(Engine::Fields<RetentionData>& fields);

        std::string DayKey;      ///< the end of its events' names
        int RetentionHours = 0;  ///< after the install
    };

    static constexpr std::string_view InstallTimeKey = "InstallTimeKey";

    static void Describe(Engine::Fields<RevenueRetentionController>& fields);

    /// Loads the records and reports what is due. Revenue counted before this (a payment restored as the game starts)
    /// is added once they are loaded.
    void Initialize();

    void TrackAdRevenue(double revenue);
    /// A price such as "$0.99".
    void TrackInAppRevenue(const std::string& price);

    bool IsAllRevenueReported() const;

private:
    struct RevenueSaveData {
        RetentionData window;
        double RevenueValue = 0;  ///< US dollars
        bool IsReported = false;
    };

    static void ReportRevenue(const std::string& key, double revenueValue);

    void AddRevenue(double valueToAdd);
    void UpdateRevenue(double valueToAdd);
    void TryReportRevenue();
    void Load();
    void Save() const;

    std::vector<RetentionData> _retentionSettings;
    std::vector<RevenueSaveData> _revenueSaveData;
    bool _isLoaded = false;
    int64_t _revenueBeforeLoadMicros = 0;  ///< counted before the records were loaded
};

}  // namespace GameCore

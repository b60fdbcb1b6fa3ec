/*
 * Splits the player's revenue into time windows counted from the install and reports each window's
 * sum once its hours have passed. Revenue goes to the first window not yet reported, in the order
 * of the settings. Until Initialize has loaded the saved records, amounts wait in
 * _revenueBeforeLoadMicros; afterwards each one updates a window, reports what is due and saves.
 */
#include "services/analytics/trackers/RevenueRetentionController.h"

#include <utility>

#include "engine/content/Fields.h"
#include "engine/core/DateTime.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "services/analytics/trackers/Revenue.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr std::string_view SavePathKey = "RetentionRevenue";

/// Local. The first call, and one that finds the saved text unreadable, makes it now: with nothing else that tells
/// the install's time, its windows then start again.
DateTime InstallTime() {
    constexpr auto key = RevenueRetentionController::InstallTimeKey;
    // Once stored, the time is read back unchanged, so the windows keep their start from run to
    // run.
    if (const auto saved = SavedRecord::ReadDate(key, "now, and the install is taken to be made now")) return *saved;
    const DateTime now = DateTime::Now();
    Preferences::SetString(key, now.ToString());
    return now;
}

double HoursSinceInstall() {
    const DateTime installTime = InstallTime();
    return (DateTime::Now() - installTime).TotalHours();
}

}  // namespace

REGISTER_TYPE(RevenueRetentionController, GameSingleton<RevenueRetentionController>);

void RevenueRetentionController::RetentionData::Describe(Fields<RetentionData>& fields) {
    fields.Required("DayKey", &RetentionData::DayKey).Required("RetentionHours", &RetentionData::RetentionHours);
}

void RevenueRetentionController::Describe(Fields<RevenueRetentionController>& fields) {
    fields.Add("retentionSettings", &RevenueRetentionController::_retentionSettings);
}

void RevenueRetentionController::Initialize() {
    // Called before anything can return, so that the very first run fixes the install time.
    const DateTime installTime = InstallTime();
    Load();
    _isLoaded = true;
    // Taking the sum and setting it to 0 in one step keeps a second call from adding it again.
    const double before = Revenue::FromMicros(std::exchange(_revenueBeforeLoadMicros, 0));
    if (IsAllRevenueReported()) return;

    // Closes the windows that have run out before the waiting revenue is added, so that it does
    // not go into one of them.
    TryReportRevenue();
    Log::Info("Save time:" + installTime.ToString());
    Log::Info("Current time: {}", HoursSinceInstall());
    // A payment that an earlier run left unfinished is granted, and counted, while the game starts, before this:
    // its revenue joins the window open now, as it would a moment later.
    if (before > 0) UpdateRevenue(before);
}

void RevenueRetentionController::TrackAdRevenue(double revenue) { AddRevenue(revenue); }

void RevenueRetentionController::TrackInAppRevenue(const std::string& price) {
    // Needs _isLoaded: before the load the list is empty, all_of is true for an empty list, and an
    // early payment would be dropped as if everything were reported.
    if (_isLoaded && IsAllRevenueReported()) return;
    if (const auto value = Revenue::ParsePrice(price)) {
        AddRevenue(*value);
    } else {
        Log::Warning("Failed to parse in-app revenue: " + price);
    }
}

bool RevenueRetentionController::IsAllRevenueReported() const {
    // Also true when the settings hold no windows, in which case revenue is not tracked.
    return std::ranges::all_of(_revenueSaveData, &RevenueSaveData::IsReported);
}

void RevenueRetentionController::ReportRevenue(const std::string& key, double revenueValue) {
    Log::Info("Revenue with key {0} is reported. Value was: {1}", key, revenueValue);
    Revenue::Report("fb_" + key, "tj_" + key, revenueValue);
}

void RevenueRetentionController::AddRevenue(double valueToAdd) {
    if (_isLoaded) {
        UpdateRevenue(valueToAdd);
    } else {
        _revenueBeforeLoadMicros += Revenue::ToMicros(valueToAdd);
    }
}

void RevenueRetentionController::UpdateRevenue(double valueToAdd) {
    // The first unreported window takes the whole amount, which is why the settings must list them
    // by ascending hours.
    const auto current = std::ranges::find(_revenueSaveData, false, &RevenueSaveData::IsReported);
    if (current == _revenueSaveData.end()) return;

    Log::Info("CurrentKey: " + current->window.DayKey);
    // Adding in millionths keeps repeated sums exact: 0.1 and 0.2 make 300000, so 0.3, where plain
    // doubles give slightly more.
    current->RevenueValue =
        Revenue::FromMicros(Revenue::ToMicros(current->RevenueValue) + Revenue::ToMicros(valueToAdd));
    Log::Info("Revenue updated: {0}, val: {1}", current->window.DayKey, current->RevenueValue);
    // Runs after the amount is added. With windows at 24 and 48 hours, 1.99 earned at hour 30
    // while the first is still open is reported with the first, and the second starts from 0.
    TryReportRevenue();
}

void RevenueRetentionController::TryReportRevenue() {
    const double hours = HoursSinceInstall();
    // A window that the player missed is reported too, or it would go on collecting the later ones' revenue.
    for (RevenueSaveData& record : _revenueSaveData) {
        if (record.IsReported || hours < record.window.RetentionHours) continue;
        ReportRevenue(record.window.DayKey, record.RevenueValue);
        record.IsReported = true;
    }
    // Saves even when no window was due, since this is also how an amount from UpdateRevenue
    // reaches the file.
    Save();
}

void RevenueRetentionController::Load() {
    _revenueSaveData.clear();
    // The windows come from the settings and the file only fills in their progress. A saved record
    // whose DayKey is no longer listed is ignored, and the next Save leaves it out.
    for (const RetentionData& window : _retentionSettings) _revenueSaveData.push_back({window});
    Revenue::ReadRecords(SavePathKey, [&](const JSONObject& saved) {
        for (RevenueSaveData& record : _revenueSaveData) {
            if (record.window.DayKey != saved.GetString("DayKey")) continue;
            record.IsReported = saved.GetBool("IsReported");
            record.RevenueValue = saved.GetDouble("RevenueValue");
        }
    });
}

void RevenueRetentionController::Save() const {
    JSONArray records;
    for (const auto& [window, revenue, isReported] : _revenueSaveData) {
        records.emplace_back(
            JSONObject{{"DayKey", window.DayKey}, {"RevenueValue", revenue}, {"IsReported", isReported}});
    }
    Revenue::WriteRecords(SavePathKey, records);
}

}  // namespace GameCore

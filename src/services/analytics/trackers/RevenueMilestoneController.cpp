/*
 * Compares the player's total revenue with a list of dollar milestones and sends two events for
 * each one reached. The totals of ads and of purchases live in Preferences under separate keys,
 * while the milestones' reported flags live in a file. OnStarted loads the flags before it opens
 * the way for revenue, and each amount added then leads to another check of the whole list.
 */
#include "services/analytics/trackers/RevenueMilestoneController.h"

#include <cmath>
#include <limits>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "platform/CrashReporting.h"
#include "services/analytics/adapters/TenjinEvents.h"
#include "services/analytics/trackers/Revenue.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr std::string_view SavePath = "/Revenue";
constexpr int64_t MaxCents = std::numeric_limits<int>::max();

std::string RevenueKey(RevenueType type) { return "Revenue" + Text::ToString(type); }

/// By way of its shortest decimal form, in which 99.99f does not fall short of 99.99.
double Dollars(float amount) { return std::isfinite(amount) ? JSONValue(amount).AsDouble() : 0.0; }

/// Whole cents, in which a sum of prices is exact. A save of an earlier version holds dollars in a float, which
/// is counted over once.
int InAppCents() {
    const std::string key = RevenueKey(RevenueType::InApp);
    if (Preferences::TypeOf(key) == Preferences::ValueType::Float) {
        const float dollars = Preferences::GetFloat(key, 0.0f, 0.0f, Revenue::MaxSavedDollars);
        // Writing an int changes the stored type, so the next call skips this branch. The largest
        // accepted save, 1e7 dollars, is 1000000000 cents and still fits an int.
        Preferences::SetInt(key, static_cast<int>(Revenue::ToCents(Dollars(dollars))));
    }
    return Preferences::GetInt(key, 0, 0, MaxCents);
}

float AdDollars() { return Preferences::GetFloat(RevenueKey(RevenueType::Ads), 0.0f, 0.0f, Revenue::MaxSavedDollars); }

// Both parts become millionths before they are added: 0.5 dollars from ads and 199 cents from
// purchases give 500000 + 1990000 = 2490000.
int64_t TotalMicros() { return Revenue::ToMicros(Dollars(AdDollars())) + Revenue::CentsToMicros(InAppCents()); }

}  // namespace

REGISTER_TYPE(RevenueMilestoneController, GameSingleton<RevenueMilestoneController>);

void RevenueMilestoneController::MileStoneData::Describe(Fields<MileStoneData>& fields) {
    fields.Required("Key", &MileStoneData::Key).Required("Value", &MileStoneData::Value);
}

void RevenueMilestoneController::Describe(Fields<RevenueMilestoneController>& fields) {
    fields.Add("revenuesReportData", &RevenueMilestoneController::_revenuesReportData);
}

void RevenueMilestoneController::OnStarted() {
    // A duplicate that is not the singleton's instance stops here; it stays uninitialized and so
    // ignores revenue.
    if (!IsInstance()) return;
    Load();
    // Catches up on milestones that the saved totals already reach, such as one newly added to the
    // settings.
    ReportReachedMilestones();
    _isInitialized = true;
}

void RevenueMilestoneController::ReportAdRevenue(double revenue) { ReportRevenue(RevenueType::Ads, revenue); }

void RevenueMilestoneController::ReportInAppRevenue(const std::string& price) {
    if (const auto value = Revenue::ParsePrice(price)) ReportRevenue(RevenueType::InApp, *value);
}

void RevenueMilestoneController::ReportRevenue(RevenueType revenueType, double valueToAdd) {
    // Before Load the list of milestones is empty, and the check that follows would save it over
    // the stored flags.
    if (!_isInitialized) return;
    const std::string key = RevenueKey(revenueType);
    if (revenueType == RevenueType::InApp) {
        // The sum is made in 64 bits and then held between 0 and the largest int, because
        // Preferences stores it as an int.
        const int64_t cents = std::clamp(InAppCents() + Revenue::ToCents(valueToAdd), int64_t{0}, MaxCents);
        Preferences::SetInt(key, static_cast<int>(cents));
    } else {
        Preferences::SetFloat(key, static_cast<float>(AdDollars() + valueToAdd));
    }
    ReportReachedMilestones();
}

void RevenueMilestoneController::ReportReachedMilestones() {
    const int64_t total = TotalMicros();
    for (auto& [data, isReported] : _revenueMilestoneProgress) {
        // A total equal to the milestone counts as reached. One payment can pass several: a rise
        // from 0 to 5 dollars reports both 1 and 5.
        if (isReported || Revenue::ToMicros(data.Key) > total) continue;
        Platform::ICrashReporting::Current().LogEvent("fb_revenue_" + data.Value, {});
        TenjinEvents::SendEvent("tj_revenue_" + data.Value);
        isReported = true;
        Log::Info("Revenue has been reported. Value: " + data.Value);
    }
    Save();
}

void RevenueMilestoneController::Load() {
    // Appends without clearing, so it must run once per object.
    for (const MileStoneData& data : _revenuesReportData) _revenueMilestoneProgress.push_back({data});
    Revenue::ReadRecords(SavePath, [&](const JSONObject& saved) {
        for (auto& [data, isReported] : _revenueMilestoneProgress) {
            // Records are matched by dollar value. A milestone whose value was changed in the
            // settings finds no record and counts as not reported.
            if (data.Key == saved.GetDouble("MilestoneValue")) isReported = saved.GetBool("IsReported");
        }
    });
}

void RevenueMilestoneController::Save() const {
    JSONArray records;
    for (const auto& [data, isReported] : _revenueMilestoneProgress) {
        records.emplace_back(JSONObject{{"MilestoneValue", data.Key}, {"IsReported", isReported}});
    }
    Revenue::WriteRecords(SavePath, records);
}

}  // namespace GameCore

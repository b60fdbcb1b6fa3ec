#include "services/analytics/trackers/RevenueMilestoneController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "platform/CrashReporting.h"
#include "services/analytics/adapters/TenjinEvents.h"
#include "services/analytics/trackers/Revenue.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr std::string_view SavePath = "/Revenue";

std::string RevenueKey(RevenueType type) { return "Revenue" + Text::ToString(type); }

/// By way of its shortest decimal form, in which 99.99f does not fall short of 99.99.
int64_t TotalMicros(RevenueType type) {
    return Revenue::ToMicros(JSONValue(Preferences::GetFloat(RevenueKey(type))).AsDouble());
}

}  // namespace

REGISTER_TYPE(RevenueMilestoneController, GameSingleton<RevenueMilestoneController>);

void RevenueMilestoneController::MileStoneData::Describe(Fields<MileStoneData>& fields) {
    fields.Required("Key", &MileStoneData::Key).Required("Value", &MileStoneData::Value);
}

void RevenueMilestoneController::Describe(Fields<RevenueMilestoneController>& fields) {
    fields.Add("revenuesReportData", &RevenueMilestoneController::_revenuesReportData);
}

void RevenueMilestoneController::OnStarted() {
    if (!IsInstance()) return;
    Load();
    ReportReachedMilestones();
    _isInitialized = true;
}

void RevenueMilestoneController::ReportAdRevenue(double revenue) {
    ReportRevenue(RevenueType::Ads, static_cast<float>(revenue));
}

void RevenueMilestoneController::ReportInAppRevenue(const std::string& price) {
    if (const auto value = Revenue::ParsePrice(price)) ReportRevenue(RevenueType::InApp, static_cast<float>(*value));
}

void RevenueMilestoneController::ReportRevenue(RevenueType revenueType, float valueToAdd) {
    if (!_isInitialized) return;
    const std::string key = RevenueKey(revenueType);
    Preferences::SetFloat(key, Preferences::GetFloat(key) + valueToAdd);
    ReportReachedMilestones();
}

void RevenueMilestoneController::ReportReachedMilestones() {
    const int64_t total = TotalMicros(RevenueType::Ads) + TotalMicros(RevenueType::InApp);
    for (auto& [data, isReported] : _revenueMilestoneProgress) {
        if (isReported || Revenue::ToMicros(data.Key) > total) continue;
        Platform::ICrashReporting::Current().LogEvent("fb_revenue_" + data.Value, {});
        TenjinEvents::SendEvent("tj_revenue_" + data.Value);
        isReported = true;
        Log::Info("Revenue has been reported. Value: " + data.Value);
    }
    Save();
}

void RevenueMilestoneController::Load() {
    for (const MileStoneData& data : _revenuesReportData) _revenueMilestoneProgress.push_back({data});
    Revenue::ReadRecords(SavePath, [&](const JSONObject& saved) {
        for (auto& [data, isReported] : _revenueMilestoneProgress) {
            if (data.Key == saved.GetDouble("MilestoneValue")) isReported = saved.GetBool("IsReported");
        }
    });
}

void RevenueMilestoneController::Save() const {
    JSONArray records;
    for (const auto& [data, isReported] : _revenueMilestoneProgress) {
        records.emplace_back(JSONObject{{"MilestoneValue", data.Key}, {"IsReported", isReported}});
    }
    DataFolder::Write(SavePath, JSONValue(records).ToString());
}

}  // namespace GameCore

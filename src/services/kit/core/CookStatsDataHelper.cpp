#include "services/kit/core/CookStatsDataHelper.h"

#include "engine/core/Text.h"
#include "engine/net/Cipher.h"
#include "services/kit/core/AdvertisingIdHelper.h"
#include "services/kit/core/AndroidNativeFunctions.h"
#include "services/kit/core/AppsFlyerController.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/core/InstallReferrerHelper.h"
#include "services/kit/core/TenjinController.h"

using namespace Engine;
using CorvellKit::RestAPI::StatsRequestData;

namespace CorvellKit::CookStatsDataHelper {
namespace {

void AddConversionData(StatsRequestData& stats) {
    using AF::AppsFlyerCallbackStates;
    const AF::AppsFlyerDataStorage& storage = AF::AppsFlyerDataStorage::Get();
    if (const std::string id = storage.AppsflyerId(); !id.empty()) stats.af_attribution_id = "AF-" + id;
    if (IsNullOrEmpty(storage.ReceivedData)) return;

    const JSONObject data = JSONObject::Parse(*storage.ReceivedData).value_or(JSONObject());
    stats.af_attribution_response = storage.ReceivedData;
    stats.af_status = TextOf(data.Get("af_status"));
    stats.af_sub1 = TextOf(data.Get("af_sub1"));
    stats.af_sub2 = TextOf(data.Get("af_sub2"));
    stats.af_sub4 = TextOf(data.Get("af_sub4"));
    if (storage.State == AppsFlyerCallbackStates::DataReceived) {
        stats.af_sub3 = TextOf(data.Get("af_sub3"));
        stats.af_sub5 = TextOf(data.Get("af_sub5"));
    } else {
        // The backend reads these two as the reason why the data is stale.
        stats.af_sub3 = storage.State == AppsFlyerCallbackStates::DataError ? "1" : "2";
        stats.af_sub5 = "-1";
    }
}

void AddReferrer(StatsRequestData& stats, std::string_view referrer) {
    auto values = InstallReferrerHelper::ParseReferrerString(Text::Replace(referrer, " ", "_"));
    stats.store_email = values.contains("google_id") ? CalculateMD5Hash(values["google_id"]) : "";
    stats.utm_source = values["source"];
    stats.utm_campaign = values["campaign"];
    stats.utm_content = values["content"];
    stats.utm_term = values["term"];
    stats.utm_medium = values["medium"];
}

void AddHardware(StatsRequestData& stats) {
    stats.ram = std::to_string(Platform::Device::SystemMemorySize());
    stats.cores = std::to_string(Platform::Device::ProcessorCount());
    stats.cpu = std::to_string(AndroidNativeFunctions::GetMaxCpuFrequency());

    if (const auto version = AndroidNativeFunctions::GetDeviceInfo()) stats.os_version = version->RELEASE;
    if (const auto build = AndroidNativeFunctions::GetDeviceInfoBuild()) {
        stats.manufacturer = build->MANUFACTURER;
        stats.brand = build->BRAND;
        stats.product = build->PRODUCT;
        stats.model = build->MODEL;
        stats.serial = build->SERIAL;
        if (build->TIME != 0) stats.time = std::to_string(build->TIME);
        stats.board = build->BOARD;
    }
}

OptionalText SharingAnswer() {
    using enum AdvertisingIdHelper::AdvertisingIdSharingStatus;
    switch (AdvertisingIdHelper::ADIDSharingStatus()) {
        case Agreed: return "True";
        case Rejected: return "False";
        default: return std::nullopt;
    }
}

}  // namespace

StatsRequestData CookStatsData(const OptionalText& referrerString) {
    StatsRequestData stats;
    stats.deviceId = AdvertisingIdHelper::DeviceId();
    stats.advertising_id = AdvertisingIdHelper::AdvertisingId();
    stats.market = GetPlatform();
    stats.systemLanguage = Platform::Device::SystemLanguage();
    stats.localTime = CookDateTimeString(DateTime::Now());
    AddConversionData(stats);
    stats.tenj_attribution_id = Tenjin::TenjinDataStorage::AnalyticsInstallationId();
    if (!IsNullOrEmpty(referrerString)) AddReferrer(stats, *referrerString);
    AddHardware(stats);
    stats.advertising_id_shared = SharingAnswer();
    return stats;
}

std::string GetPlatform() {
    const StatConfig& config = CorvellKitConfig::Get().Stat;
    return config.UsePlatformOverride && !config.PlatformOverride.empty() ? config.PlatformOverride : "google";
}

std::string CookDateTimeString(DateTime time) { return std::to_string(time.Year()) + time.ToString("-MM-dd HH:mm:ss"); }

std::string CalculateMD5Hash(std::string_view text) {
    constexpr char32_t lastAscii = 0x7F;
    std::string ascii;
    for (const char32_t letter : Text::DecodeUtf8(text)) ascii += letter <= lastAscii ? static_cast<char>(letter) : '?';
    return Text::ToUpper(Cipher::Md5(ascii));
}

}  // namespace CorvellKit::CookStatsDataHelper

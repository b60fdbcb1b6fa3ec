/*
 * Keeps the advertising id of this run in one shared reading, and a device id in the stored
 * preferences. The reading is filled either at once by StartReadingAdvertisingId or later by the
 * callback; both mark it finished. DeviceId may fall back on that reading, but only as it stands
 * at the first call.
 */
#include "services/kit/core/AdvertisingIdHelper.h"

#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "platform/AdvertisingId.h"
#include "platform/Device.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/core/PrefsStorage.h"

using namespace Engine;

namespace CorvellKit::AdvertisingIdHelper {
namespace {

constexpr int GeneratedDeviceIdLength = 40;

struct Reading {
    OptionalText id;
    bool isFinished = false;
};
Static<Reading> reading;

std::string ChooseDeviceId() {
    // In child mode neither the platform's identifier nor the advertising id is used, which leaves
    // the random text.
    if (!CorvellKitConfig::Get().Stat.EnableChildMode) {
        if (const std::string id = Platform::Device::UniqueIdentifier(); !id.empty()) return id;
        if (!IsNullOrEmpty(AdvertisingId())) return *AdvertisingId();
    }
    return RandomString(GeneratedDeviceIdLength);
}

}  // namespace

void StartReadingAdvertisingId(bool isChildModeActive) {
    SetAdvertisingId(isChildModeActive ? "" : Platform::IAdvertisingIdGetter::Current().GetAdvertisingId());
    SetAdvertisingIdRequestFinished(true);
}

void AdvertisingIdentifierCallback(const std::string& advertisingId, bool userAllowedTracking,
                                   const std::string& errorMsg) {
    if (userAllowedTracking && errorMsg.empty()) {
        SetAdvertisingId(advertisingId);
    } else {
        Logger::LogWarning(Text::Format("Failed to get AdvertisingId -- {0} (tracking allowed by user: {1})", errorMsg,
                                        userAllowedTracking));
    }
    // Set after a failure too, so that whoever waits for the end of the reading is not left
    // waiting. The id then stays as it was.
    SetAdvertisingIdRequestFinished(true);
}

OptionalText AdvertisingId() { return reading->id; }

void SetAdvertisingId(OptionalText id) { reading->id = std::move(id); }

bool AdvertisingIdRequestFinished() { return reading->isFinished; }

void SetAdvertisingIdRequestFinished(bool isFinished) { reading->isFinished = isFinished; }

AdvertisingIdSharingStatus ADIDSharingStatus() {
    const bool isExternal =
        CorvellKitConfig::Get().Stat.ADIDContestMode == StatConfig::AdvertisingIdContestMode::EXTERNAL;
    // Unless the mode is EXTERNAL, the game's own answer is not consulted.
    return isExternal ? CorvellKitStartUp::ExternalAdvertisingIdSharingStatus() : AdvertisingIdSharingStatus::DidNotAsk;
}

std::string DeviceId() {
    // Once stored, the id no longer changes, even if an advertising id arrives afterwards.
    if (!PrefsStorage::DeviceId()) PrefsStorage::SetDeviceId(ChooseDeviceId());
    return *PrefsStorage::DeviceId();
}

std::string RandomString(int length) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // The upper bound, 16, is one past the last digit; the index relies on Range leaving it out.
    for (int i = 0; i < length; ++i) text += digits[Random::Range(0, static_cast<int>(digits.size()))];
    return text;
}

}  // namespace CorvellKit::AdvertisingIdHelper

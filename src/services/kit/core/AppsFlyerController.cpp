/*
 * Starts the attribution SDK and turns its callbacks into a state that a routine can wait for.
 * Init registers the component as listener and then polls the shared storage in each frame; the
 * conversion callbacks fill that storage and so end the wait. The storage outlives the component,
 * so its data can be read later in the run.
 */
#include "services/kit/core/AppsFlyerController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Engine;
using Platform::IAppsFlyerSdk;

namespace CorvellKit::AF {
namespace {

constexpr float ConversionDataTimeout = 180;  // real s

Static<AppsFlyerDataStorage> storage;

void LogStart(const std::string& customerId) {
    const std::string sdkId = AppsFlyerDataStorage::AppsflyerId();
    Log::Info("Starting AppsFlyer initialization{}.{}", customerId.empty() ? "" : " with customer ID " + customerId,
              sdkId.empty() ? "" : " AppsFlyerId == " + sdkId);
}

}  // namespace

REGISTER_TYPE(AppsFlyerController, Component);

AppsFlyerDataStorage& AppsFlyerDataStorage::Get() { return *storage; }

std::string AppsFlyerDataStorage::AppsflyerId() { return IAppsFlyerSdk::Current().getAppsFlyerId(); }

void AppsFlyerDataStorage::Complete(std::string appsflyerData) {
    // The data goes in before the state, so that DataReceived implies that ReceivedData is set.
    // Error keeps the same order.
    ReceivedData = std::move(appsflyerData);
    State = AppsFlyerCallbackStates::DataReceived;
}

void AppsFlyerDataStorage::Error(std::string error) {
    ErrorText = std::move(error);
    State = AppsFlyerCallbackStates::DataError;
}

std::string AppsFlyerController::GetInstalledFrom(const OptionalText& afAttributionData) {
    const JSONObject data = JSONObject::Parse(OrEmpty(afAttributionData)).value_or(JSONObject());
    // The order is the precedence: data with both agency and af_prt gives the agency. A key that
    // is present wins even if its value is empty. Text that does not parse has no keys and gives
    // the empty text.
    for (const char* key : {"media_source", "agency", "af_prt"}) {
        if (data.ContainsKey(key)) return TextOf(data.Get(key));
    }
    return {};
}

Routine AppsFlyerController::Init(std::string appKey, std::string appId, std::string host, bool isDebug,
                                  std::string customerId) {
    LogStart(customerId);
    // Checked before initSDK, so an empty key never reaches it.
    if (appKey.empty()) throw std::invalid_argument("AppsFlyer app key cannot be null or empty.");

    IAppsFlyerSdk& sdk = IAppsFlyerSdk::Current();
    if (!host.empty()) sdk.setHost("", host);
    sdk.initSDK(appKey, appId, this);
    sdk.startSDK();
    sdk.setCustomerUserId(customerId);
    sdk.setIsDebug(isDebug);
    co_await WaitCallbackOrTimeout(ConversionDataTimeout);
}

Routine AppsFlyerController::WaitCallbackOrTimeout(float timeoutSec) {
    const float start = Time::UnscaledNow();
    // An error ends the wait as well as data does. If the storage already holds an answer from
    // earlier in the run, there is no wait at all.
    while (storage->State == AppsFlyerCallbackStates::NoCallback) {
        // Unscaled time, so that a paused or slowed game does not stretch the limit.
        if (Time::UnscaledNow() - start >= timeoutSec) {
            Log::Error("[CorvellKit] AppsFlyerController: unable to get conversion data after {0} seconds.",
                       timeoutSec);
            // The state stays NoCallback, and a callback that comes later is still stored.
            co_return;
        }
        co_await NextFrame;
    }
}

void AppsFlyerController::onConversionDataSuccess(const std::string& conversionData) {
    storage->Complete(conversionData);
    Log::Info("[CorvellKit] AppsFlyerController: onConversionDataSuccess = {}", conversionData);
}

void AppsFlyerController::onConversionDataFail(const std::string& error) {
    storage->Error(error);
    Log::Error("[CorvellKit] AppsFlyerController: onConversionDataFail = {}", error);
}

void AppsFlyerController::onAppOpenAttribution(const std::string& attributionData) {
    // Attribution on opening the app is only logged; it neither changes the storage nor ends the
    // wait.
    Log::Info("[CorvellKit] AppsFlyerController: onAppOpenAttribution  = {}", attributionData);
}

void AppsFlyerController::onAppOpenAttributionFailure(const std::string& error) {
    Log::Error("[CorvellKit] AppsFlyerController: onAppOpenAttributionFailure = {}", error);
}

}  // namespace CorvellKit::AF

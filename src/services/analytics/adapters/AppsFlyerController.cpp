/*
 * Starts the AppsFlyer SDK in one pass, without suspending on the way. Responses are subscribed to
 * first, and an empty app key ends the routine before the SDK is initialised.
 */
#include "services/analytics/adapters/AppsFlyerController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "platform/AppsFlyerSdk.h"

using namespace Engine;

REGISTER_TYPE(StandaloneAppsFlyerController, Component);

void AppsFlyerController::Describe(Fields<AppsFlyerController>& fields) {
    fields.Add("appKey", &AppsFlyerController::_appKey).Add("iosAppId", &AppsFlyerController::_iosAppId);
}

Routine AppsFlyerController::InitializeAppsFlyer(bool isDebugEnabled, std::string customerId) {
    auto& sdk = Platform::IAppsFlyerSdk::Current();
    Log::Info("Initializing AppsFlyer...");
    sdk.OnRequestResponse.Subscribe(
        this, [](int statusCode) { Log::Info("AppsFlyerOnRequestResponse: status code {0}", statusCode); });
    if (_appKey.empty()) {
        Log::Error("AppsFlyer app key is missing!");
        co_return;
    }

    Log::Info("Starting AppsFlyer SDK...");
    sdk.initSDK(_appKey, _iosAppId, nullptr);
    sdk.setIsDebug(isDebugEnabled);
    // Has to come between initSDK and startSDK, because the launch report sent on start carries
    // the customer id only if it is already set.
    if (!customerId.empty()) sdk.setCustomerUserId(customerId);
    sdk.enableTCFDataCollection(true);
    sdk.startSDK();
}

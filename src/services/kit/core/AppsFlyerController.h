#pragma once

#include "engine/scene/Component.h"
#include "platform/AppsFlyerSdk.h"
#include "services/kit/core/OptionalText.h"

namespace CorvellKit::AF {

enum class AppsFlyerCallbackStates { NoCallback, DataReceived, DataError };

/// What the first attribution SDK has reported in this run.
struct AppsFlyerDataStorage {
    static AppsFlyerDataStorage& Get();

    /// The SDK's own id of this installation; empty while it has none.
    static std::string AppsflyerId();

    void Complete(std::string appsflyerData);
    /// Keeps the data of an earlier success.
    void Error(std::string error);

    OptionalText ReceivedData;  ///< a JSON object
    OptionalText ErrorText;
    AppsFlyerCallbackStates State = AppsFlyerCallbackStates::NoCallback;
};

/// Starts the first attribution SDK and listens to it.
class AppsFlyerController : public Engine::Component, public Platform::IConversionListener {
public:
    /// The install source that conversion data names, or the empty text.
    static std::string GetInstalledFrom(const OptionalText& afAttributionData);

    /// Ends when conversion data or an error has arrived, or after 180 s.
    Engine::Routine Init(std::string appKey, std::string appId, std::string host, bool isDebug, std::string customerId);
    Engine::Routine WaitCallbackOrTimeout(float timeoutSec);

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
};

}  // namespace CorvellKit::AF

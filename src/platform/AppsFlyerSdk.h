#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "platform/Service.h"

namespace Platform {

/// Hears what the first attribution SDK learns of the install. Data is the text of a JSON object.
class IConversionListener {
public:
    virtual ~IConversionListener() = default;

    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The first attribution SDK. The desktop stand-in records its calls in "appsflyer" and reports an organic install as
/// soon as it is started.
class IAppsFlyerSdk : public Service<IAppsFlyerSdk> {
public:
    using Parameters = Engine::OrderedMap<std::string, std::string>;

    /// A store purchase, with what is needed to check its signature.
    struct Purchase {
        std::string publicKey;
        std::string signature;
        std::string purchaseData;
        std::string price;
        std::string currency;
        Parameters additionalParameters;
    };

    static std::shared_ptr<IAppsFlyerSdk> MakeDefault();

    virtual void setHost(const std::string& hostPrefix, const std::string& hostName) = 0;
    virtual void initSDK(const std::string& developerKey, const std::string& appId,
                         Engine::Ref<IConversionListener> listener) = 0;
    virtual void startSDK() = 0;
    virtual void setCustomerUserId(const std::string& id) = 0;
    virtual void setIsDebug(bool isDebug) = 0;
    virtual void enableTCFDataCollection(bool isEnabled) = 0;
    /// The SDK's own id of this installation; empty before it is initialised.
    virtual std::string getAppsFlyerId() = 0;

    virtual void sendEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void validateAndSendInAppPurchase(const Purchase& purchase) = 0;

    /// The HTTP status with which the SDK's start was answered.
    Engine::Event<int> OnRequestResponse;
};

}  // namespace Platform

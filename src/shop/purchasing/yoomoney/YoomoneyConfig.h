#pragma once

#include <string>

#include "engine/content/Resources.h"

namespace Template::Purchasing::Yoomoney {

/// `content/configs/shop/YoomoneyConfig.yaml`: the payment provider's settings. They ship empty; the provider gives
/// them to a build that takes its payments.
class YoomoneyConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<YoomoneyConfig>& fields);

    /// The shipped one, which tests and tools may change for the run.
    static YoomoneyConfig& Get();

    std::string _clientApplicationKey;
    std::string _shopId;
    std::string _authCenterCliendId;  ///< the authorisation centre's client id
    std::string _googlePayGatewayId;  ///< kept for the provider; nothing passes it on
    /// Where the provider's checkout pages are: "host" or "host:port". Its success page ends a web payment.
    std::string checkoutHost;
    /// The fully qualified class of the phone's payment plugin.
    std::string AndroidPluginClassname;
    /// Real seconds that a payment check may take before it counts as still pending.
    float checkTimeoutSeconds = 10;

    /// The native checkout cannot run without the keys.
    bool HasProviderKeys() const { return !_clientApplicationKey.empty() && !_shopId.empty(); }
};

}  // namespace Template::Purchasing::Yoomoney

#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Service.h"

namespace Platform {

/// The second attribution SDK. The desktop stand-in records its calls in "tenjin" and reports an organic install at
/// once.
class ITenjinSdk : public Service<ITenjinSdk> {
public:
    enum class AppStoreType { Unspecified, GooglePlay };
    using Attribution = std::map<std::string, std::string>;

    /// A completed purchase. A store gives receipt and signature, other markets the transaction id.
    struct Purchase {
        std::string productId;
        std::string currencyCode;
        int quantity = 1;
        double unitPrice = 0;
        std::string transactionId;
        std::string receipt;
        std::string signature;
    };

    static std::shared_ptr<ITenjinSdk> MakeDefault();

    /// The SDK, set up for a key.
    static ITenjinSdk& getInstance(const std::string& sdkKey);

    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SetAppStoreType(AppStoreType type) = 0;
    virtual void Connect() = 0;
    virtual void SubscribeAppLovinImpressions() = 0;
    virtual std::string GetAnalyticsInstallationId() = 0;
    /// `onAnswer` is called on the main thread, at most once.
    virtual void GetAttributionInfo(std::function<void(Attribution)> onAnswer) = 0;

    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const std::string& value) = 0;
    virtual void UpdateConversionValue(int value) = 0;
    virtual void Transaction(const Purchase& purchase) = 0;

private:
    virtual void UseKey(const std::string& sdkKey) = 0;
};

}  // namespace Platform

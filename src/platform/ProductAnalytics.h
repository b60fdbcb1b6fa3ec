#pragma once

#include <cstdint>
#include <string>

#include "engine/content/Enum.h"
#include "platform/Service.h"

namespace Platform {

enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 4 };
ENUM_NAMES(AdType, Banner, Interstitial, Rewarded);

/// The product-analytics SDK. The desktop stand-in is activated at once and records its calls in "analytics".
class IProductAnalytics : public Service<IProductAnalytics> {
public:
    struct Config {
        std::string apiKey;
        std::string userProfileId;
        bool firstActivationAsUpdate = false;
        int sessionTimeout = 0;  ///< s
        bool logs = false;
    };

    /// A purchase for real money.
    struct Revenue {
        std::string productId;
        int64_t priceMicros = 0;  ///< millionths of the currency
        std::string currency;
        std::string receiptData;
        std::string receiptSignature;
        std::string transactionId;
    };

    /// What one ad impression earned.
    struct AdRevenue {
        double revenue = 0;
        std::string currency;
        AdType adType = AdType::Banner;
        std::string network;
        std::string adUnitId;
        std::string placementId;
        std::string placementName;
        std::string precision;
    };

    static std::shared_ptr<IProductAnalytics> MakeDefault();

    virtual void Activate(const Config& config) = 0;
    virtual bool IsActivated() const = 0;

    /// `json` is the text of an object, or empty for an event without parameters.
    virtual void ReportEvent(const std::string& name, const std::string& json) = 0;
    virtual void ReportRevenue(const Revenue& revenue) = 0;
    virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
    /// Sends what was reported without waiting for the SDK's own schedule.
    virtual void SendEventsBuffer() = 0;

    virtual void SetUserProfileId(const std::string& id) = 0;
    virtual void ReportEmptyUserProfile() = 0;
};

}  // namespace Platform

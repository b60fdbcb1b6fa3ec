#pragma once

#include <functional>
#include <string>

#include "platform/ProductAnalytics.h"

namespace Platform {
struct AdInfo;
}

namespace Template::Purchasing {
class IProduct;
}

/// Starts the product-analytics SDK.
namespace AppMetricaActivator {

void Activate(const std::string& userId);
bool IsActivated();

}  // namespace AppMetricaActivator

/// Reports money to the product-analytics service: purchases and what ads earn.
namespace GameCore::AppsMetricaImpl {

using Template::Purchasing::IProduct;
using LogLine = std::function<void(const std::string&)>;

/// The revenue and the two purchase events. Throws after the first for a product that is not the store's.
void OnPurchaseSuccess(const IProduct& product, const std::string& transactionId, const LogLine& log);
/// `transactionId` is the payment provider's, for a product sold in roubles.
void ReportRevenue(const IProduct& product, const LogLine& log, const std::string& transactionId = "");
void OnRestoredTransaction(const IProduct& product, const LogLine& log);

void SetUserProfileId(const std::string& id);

/// One impression, to every service and tracker that counts them; to none when its revenue is unknown.
void ReportAdRevenue(const std::string& adUnitId, const Platform::AdInfo& adInfo, Platform::AdType adType);

}  // namespace GameCore::AppsMetricaImpl

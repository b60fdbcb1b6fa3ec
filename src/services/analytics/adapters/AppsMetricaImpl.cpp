/*
 * Reports purchases, restored purchases and ad earnings to the product-analytics SDK, and shares
 * ad earnings with the crash reporter, Tenjin and three in-game trackers. A purchase goes out
 * first as a revenue record and then as two custom events with the same JSON parameters. The
 * product's dynamic type decides whether its transaction id comes from the store's receipt or from
 * the caller. No state is kept here: the SDK and the trackers are looked up at each call.
 */
#include "services/analytics/adapters/AppsMetricaImpl.h"

#include "shop/purchasing/yoomoney/Product_Yoomoney.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/CrashReporting.h"
#include "platform/ads/AdMediation.h"
#include "services/analytics/AnalyticsConfig.h"
#include "services/analytics/adapters/StoreReceipt.h"
#include "services/analytics/adapters/TenjinEvents.h"
#include "services/analytics/trackers/Revenue.h"
#include "services/analytics/trackers/RevenueAdsController.h"
#include "services/analytics/trackers/RevenueMilestoneController.h"
#include "services/analytics/trackers/RevenueRetentionController.h"
#include "shop/purchasing/Products.h"

using namespace Engine;
using Platform::IProductAnalytics;
using Template::Purchasing::StoreIAP::Product_StoreIAP;

void AppMetricaActivator::Activate(const std::string& userId) {
    constexpr int sessionTimeout = 120;
    // The user id goes in with the configuration, so it is known from activation on; a later
    // change goes through `SetUserProfileId`.
    IProductAnalytics::Current().Activate({.apiKey = Utils::Required<GameCore::AnalyticsConfig>().AppMetricaKey,
                                           .userProfileId = userId,
                                           .firstActivationAsUpdate = false,
                                           .sessionTimeout = sessionTimeout,
                                           .logs = true});
}

bool AppMetricaActivator::IsActivated() { return IProductAnalytics::Current().IsActivated(); }

namespace GameCore::AppsMetricaImpl {
namespace {

// Each tracker is looked up separately, so one without an instance is skipped and the others still
// get the amount. The first takes a `float` and sees about seven significant digits; the other two
// are handed the `double`.
void TrackAdRevenue(double revenue) {
    if (const auto ads = RevenueAdsController::Instance()) ads->ReportAdRevenue(static_cast<float>(revenue));
    if (const auto milestones = RevenueMilestoneController::Instance()) milestones->ReportAdRevenue(revenue);
    if (const auto retention = RevenueRetentionController::Instance()) retention->TrackAdRevenue(revenue);
}

}  // namespace

void OnPurchaseSuccess(const IProduct& product, const std::string& transactionId, const LogLine& log) {
    // `ReportRevenue` catches standard exceptions itself, so a failure in it is logged and the
    // events below are still sent.
    ReportRevenue(product, log, transactionId);

    const auto* storeProduct = dynamic_cast<const Product_StoreIAP*>(&product);
    const bool isYoomoney = dynamic_cast<const Template::Purchasing::Yoomoney::Product_Yoomoney*>(&product) != nullptr;
    if (!storeProduct && !isYoomoney) throw std::logic_error("No purchase event for " + PlainTypeName(typeid(product)));

    const std::string orderId = storeProduct ? StoreReceipt::Of(storeProduct->Product()).orderId : "";
    // A store purchase is named by its order id when the receipt yields one. With an unreadable
    // receipt, and for Yoomoney, where `orderId` is empty, the caller's `transactionId` stands in.
    const std::string receiptId = orderId.empty() ? transactionId : orderId;
    const std::string eventName = isYoomoney ? "purchase_yoomoney" : "purchase_store";
    // The price is formatted once, so the events and the log show the same text; `am_revenue` is
    // therefore a JSON string, not a number.
    const std::string price = Text::Invariant(product.Price());
    const JSONObject parameters{
        {"am_currency", product.Currency()}, {"am_receipt_id", receiptId}, {"am_revenue", price}};
    const std::string details =
        Text::Format("currency = {0}, receipt_id = {1}, revenue = {2}", product.Currency(), receiptId, price);

    auto& sdk = IProductAnalytics::Current();
    log("Sending AppMetrica purchase custom event \"" + eventName + "\": " + details);
    sdk.ReportEvent(eventName, parameters.ToString());
    // The first event name tells the payment route, and this one is common to both routes. Adding
    // up `am_revenue` over both names counts each purchase twice.
    log("Sending AppMetrica purchase event \"purchase\": " + details);
    sdk.ReportEvent("purchase", parameters.ToString());
    // Asks the SDK to send what it has buffered now, rather than on its own schedule.
    sdk.SendEventsBuffer();
}

// The `try` covers the whole body, so a standard exception ends in the error log and does not
// reach the purchase flow that called.
void ReportRevenue(const IProduct& product, const LogLine& log, const std::string& transactionId) try {
    IProductAnalytics::Revenue revenue{.productId = product.ProductId(),
                                       .priceMicros = Revenue::ToMicros(product.Price()),
                                       .currency = product.Currency()};
    // For a store product the `transactionId` argument is ignored, and fields that the receipt did
    // not yield stay empty. A product of neither kind is logged as an error, yet its revenue is
    // still reported, without a transaction id.
    if (const auto* storeProduct = dynamic_cast<const Product_StoreIAP*>(&product)) {
        const auto receipt = StoreReceipt::Of(storeProduct->Product());
        revenue.receiptData = receipt.purchaseData;
        revenue.receiptSignature = receipt.signature;
        revenue.transactionId = receipt.transactionId;
    } else if (dynamic_cast<const Template::Purchasing::Yoomoney::Product_Yoomoney*>(&product)) {
        revenue.transactionId = transactionId;
    } else {
        Log::Error("AppMetrica receipt processing is not implemented for " + PlainTypeName(typeid(product)));
    }
    log(Text::Format("Sending AppMetrica revenue: (productId: {0}, price: {1}, Receipt.TransactionID: {2})",
                     revenue.productId, product.Price(), revenue.transactionId));
    IProductAnalytics::Current().ReportRevenue(revenue);
} catch (const std::exception& error) {
    Log::Error(error.what());
}

// Sends an event but no revenue record, so a restored purchase adds nothing to the reported
// income.
void OnRestoredTransaction(const IProduct& product, const LogLine& log) {
    auto& sdk = IProductAnalytics::Current();
    sdk.ReportEvent("RestorePurchase", JSONObject().Add("product_id", product.ProductId()).ToString());
    log("Sending AppMetrica restore purchase event \"RestorePurchase\": productId = " + product.ProductId());
    sdk.SendEventsBuffer();
}

void SetUserProfileId(const std::string& id) {
    // The id is set first, so that the empty profile is reported under the new id.
    IProductAnalytics::Current().SetUserProfileId(id);
    IProductAnalytics::Current().ReportEmptyUserProfile();
}

void ReportAdRevenue(const std::string&, const Platform::AdInfo& adInfo, Platform::AdType adType) {
    // The marker for unknown revenue is itself a number; let through, it would be added to totals
    // as if it were an amount.
    if (adInfo.Revenue == Platform::AdInfo::UnknownRevenue) return;

    // Event and parameter names are the ones Firebase Analytics knows for ad impressions, so they
    // must stay as spelled. The currency is a constant: `adInfo.Revenue` is taken to be in it
    // already.
    Platform::ICrashReporting::Current().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                                    {"ad_source", adInfo.NetworkName},
                                                                    {"ad_unit_name", adInfo.AdUnitIdentifier},
                                                                    {"ad_format", adInfo.AdFormat},
                                                                    {"value", adInfo.Revenue},
                                                                    {"currency", Revenue::Currency}});
    TenjinEvents::SendRevenueEvent("ad_impression_revenue", adInfo.Revenue);
    IProductAnalytics::Current().ReportAdRevenue({.revenue = adInfo.Revenue,
                                                  .currency = Revenue::Currency,
                                                  .adType = adType,
                                                  .network = adInfo.NetworkName,
                                                  .adUnitId = adInfo.AdUnitIdentifier,
                                                  .placementId = adInfo.NetworkPlacement,
                                                  .placementName = adInfo.Placement,
                                                  .precision = adInfo.RevenuePrecision});
    TrackAdRevenue(adInfo.Revenue);
}

}  // namespace GameCore::AppsMetricaImpl

/*
 * Sends events to AppsFlyer while CanSendEvents is on and drops them otherwise, without queueing.
 * Plain events share Send, which holds that check. Purchases split by product type: a Yoomoney one
 * goes out as an ordinary event with its price, a store one goes to the SDK for validation
 * together with its receipt, and another type is ignored.
 */
#include "services/analytics/adapters/AppsFlyerEvents.h"

#include "shop/purchasing/yoomoney/Product_Yoomoney.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "services/analytics/AnalyticsConfig.h"
#include "services/analytics/adapters/StoreReceipt.h"
#include "shop/purchasing/Products.h"

using namespace Engine;
using Platform::IAppsFlyerSdk;
using Template::Purchasing::IProduct;

namespace GameCore::AppsFlyerEvents {
namespace {

void Send(const std::string& name, const IAppsFlyerSdk::Parameters& parameters = {}) {
    if (!*CanSendEvents) return;
    Log::Info("Sending AppsFlyer event " + name);
    IAppsFlyerSdk::Current().sendEvent(name, parameters);
}

}  // namespace

void SendCustomEvent(const std::string& eventName, const IAppsFlyerSdk::Parameters& parameters) {
    Send("af_" + eventName, parameters);
}

void SendRetention(int day) { Send(Text::Format("af_retention_d{0}", day)); }

void SendUpTime(int minutes) { Send(Text::Format("af_uptime_{0}", minutes)); }

void SendPurchaseEvent(const IProduct& product, const std::string& transactionId) {
    // Checked here as well, because neither purchase path below goes through Send.
    if (!*CanSendEvents) return;
    if (dynamic_cast<const Template::Purchasing::Yoomoney::Product_Yoomoney*>(&product)) {
        const IAppsFlyerSdk::Parameters parameters{
            {"af_currency", product.Currency()},
            {"af_revenue", Text::Replace(Text::Invariant(product.Price()), ",", ".")},
            {"af_quantity", "1"},
            {"af_content_type", product.ProductId()},
            {"af_receipt_id", transactionId}};
        std::string line;
        for (const auto& [key, value] : parameters) line += (line.empty() ? "" : ", ") + key + ": " + value;
        Log::Info("Sending AppsFlyer event af_purchase_yoomoney: { " + line + " }");
        IAppsFlyerSdk::Current().sendEvent("af_purchase_yoomoney", parameters);
        return;
    }
    ValidatePurchase(product);
}

// The try block spans the whole body, so a standard exception from reading the receipt, the config
// or the SDK call ends as a log line and does not reach the purchase flow. CanSendEvents is the
// caller's to check.
void ValidatePurchase(const IProduct& product) try {
    const auto* storeProduct = dynamic_cast<const Template::Purchasing::StoreIAP::Product_StoreIAP*>(&product);
    if (!storeProduct) return;

    const auto receipt = StoreReceipt::Of(storeProduct->Product());
    const std::string price = Text::Invariant(product.Price());
    Log::Info(
        "Sending AppsFlyer.validateAndSendInAppPurchase (af_purchase), price: {}, currency: {}, af_receipt_id: {}",
        price, product.Currency(), receipt.orderId);
    IAppsFlyerSdk::Current().validateAndSendInAppPurchase(
        {.publicKey = Utils::Required<AnalyticsConfig>().GoogleValidationKey,
         .signature = receipt.signature,
         .purchaseData = receipt.purchaseData,
         .price = price,
         .currency = product.Currency(),
         .additionalParameters = {{"af_receipt_id", receipt.orderId}}});
} catch (const std::exception& error) {
    Log::Error("Error happened when sending AppsFlyer event: {}", error.what());
}

}  // namespace GameCore::AppsFlyerEvents

/*
 * Forwards events, revenue and purchases to the Tenjin SDK. `StartedSdk` is the common gate: it is
 * asked anew at each send, so calls made too early are dropped and sending begins by itself once
 * the controller has started the SDK.
 */
#include "services/analytics/adapters/TenjinEvents.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "services/analytics/adapters/AppsFlyerEvents.h"
#include "services/analytics/adapters/StoreReceipt.h"
#include "services/kit/core/TenjinController.h"
#include "shop/purchasing/Products.h"

using namespace Engine;
using CorvellKit::Tenjin::TenjinController;

namespace GameCore::TenjinEvents {
namespace {

Platform::ITenjinSdk* StartedSdk() {
    return TenjinController::IsStarted() ? &TenjinController::TenjinInstance() : nullptr;
}

void LogAndSend(const std::string& name) {
    // `SendEvent` checks again; this check keeps the log from announcing an event that would be
    // dropped.
    if (!StartedSdk()) return;
    Log::Info("Sending Tenjin event " + name);
    SendEvent(name);
}

}  // namespace

void SendEvent(const std::string& message) {
    if (auto* sdk = StartedSdk()) sdk->SendEvent(message);
}

void SendRevenueEvent(const std::string& name, double dollars) {
    // Six decimals keep the small amounts of single impressions: 0.00123 goes as "0.001230", where
    // two decimals would leave "0.00".
    if (auto* sdk = StartedSdk()) sdk->SendEvent(name, Text::Invariant(dollars, "F6"));
}

// Day 7 is sent as "tj_retention_d7"; below, 30 minutes become "tj_uptime_30".
void SendRetention(int day) { LogAndSend(Text::Format("tj_retention_d{0}", day)); }

void SendUpTime(int minutes) { LogAndSend(Text::Format("tj_uptime_{0}", minutes)); }

void UpdateConversionRate(int value) {
    if (auto* sdk = StartedSdk()) sdk->UpdateConversionValue(value);
}

void SendPurchaseEvent(const Template::Purchasing::IProduct& product) {
    const auto* storeProduct = dynamic_cast<const Template::Purchasing::StoreIAP::Product_StoreIAP*>(&product);
    if (!storeProduct) return;

    // Stands outside the Tenjin gate, so the purchase is passed on for validation even when Tenjin
    // has not been started.
    AppsFlyerEvents::ValidatePurchase(product);
    const auto receipt = StoreReceipt::Of(storeProduct->Product());
    // An unreadable receipt does not stop the report; its data and signature then go out empty.
    CompletedAndroidPurchase(product.ProductId(), product.Currency(), 1, product.Price(), receipt.purchaseData,
                             receipt.signature);
}

void CompletedAndroidPurchase(const std::string& productId, const std::string& currencyCode, int quantity,
                              double unitPrice, const std::string& receipt, const std::string& signature) {
    if (auto* sdk = StartedSdk()) {
        // The fields are filled by position and several are strings, so a swapped pair would still
        // compile. Android proves a purchase by receipt and signature and leaves the transaction
        // id empty; the iOS call below does the reverse.
        sdk->Transaction({productId, currencyCode, quantity, unitPrice, /*transactionId*/ {}, receipt, signature});
    }
}

void CompletedIosPurchase(const std::string& productId, const std::string& currencyCode, int quantity, double unitPrice,
                          const std::string& transactionId, const std::string& receipt) {
    if (auto* sdk = StartedSdk()) {
        sdk->Transaction({productId, currencyCode, quantity, unitPrice, transactionId, receipt, /*signature*/ {}});
    }
}

}  // namespace GameCore::TenjinEvents

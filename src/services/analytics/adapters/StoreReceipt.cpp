/*
 * Unpacks a store receipt, which is JSON nested in strings: the receipt's `Payload` is JSON text
 * with `json` and `signature`, and `json` is again JSON text, with `orderId`. Reading stops at the
 * first level that does not parse, and the parts below it stay empty.
 */
#include "services/analytics/adapters/StoreReceipt.h"

#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "platform/StoreProduct.h"

using namespace Engine;

namespace GameCore {
namespace {

// A value that is not a string reads as empty and is not converted: the number 12 gives "", not
// "12".
std::string TextOf(const JSONObject& json, std::string_view member) {
    const JSONValue value = json.Get(member);
    return value.IsString() ? value.AsString() : "";
}

}  // namespace

StoreReceipt StoreReceipt::Of(const Platform::StoreProduct& product) {
    // The texts themselves prove the purchase, so the warnings leave them out.
    const auto parse = [&](const std::string& text, std::string_view complaint) {
        auto json = JSONObject::Parse(text);
        if (!json) Log::Warning("{} for purchase {}", complaint, product.id);
        return json;
    };

    StoreReceipt parts;
    if (product.receipt.empty()) {
        Log::Warning("Trying to get purchase data but receipt is null or empty for purchase " + product.id);
        return parts;
    }
    const auto receipt = parse(product.receipt, "Failed to parse receipt");
    if (!receipt) return parts;
    parts.transactionId = TextOf(*receipt, "TransactionID");

    // A receipt without a `Payload` text fails here, since empty text is not valid JSON; the
    // result then holds just the transaction id.
    const auto payload = parse(TextOf(*receipt, "Payload"), "Failed to parse payload");
    if (!payload) return parts;
    parts.signature = TextOf(*payload, "signature");
    parts.purchaseData = TextOf(*payload, "json");

    // `purchaseData` is kept even when it does not parse; just the order id is lost.
    if (const auto purchase = parse(parts.purchaseData, "Failed to parse purchaseData"))
        parts.orderId = TextOf(*purchase, "orderId");
    return parts;
}

}  // namespace GameCore

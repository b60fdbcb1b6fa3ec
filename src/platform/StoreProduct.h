#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// A price as every card, window and sheet writes it: the store's own text, a blank and the currency code ("$1.99
/// USD", "149 ₽ RUB").
inline std::string PriceText(std::string_view localized, std::string_view currency) {
    return std::string(localized).append(" ").append(currency);
}

/// One entry of the store's catalogue, with its latest purchase.
struct StoreProduct {
    std::string id;
    double localizedPrice = 0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;

    std::string transactionId;  ///< empty until it is bought
    /// Empty until it is bought; never to be logged. Each level is JSON held as a text by the one above:
    /// `{"Store", "TransactionID", "Payload": {"signature", "json": {"orderId"}}}`.
    std::string receipt;
};

}  // namespace Platform

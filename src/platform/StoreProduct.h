#pragma once

#include <string>

namespace Platform {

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

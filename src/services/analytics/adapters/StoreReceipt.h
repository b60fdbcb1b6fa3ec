#pragma once

#include <string>

namespace Platform {
struct StoreProduct;
}

namespace GameCore {

/// The parts of a store's receipt that the reports need. Data and signature prove a purchase: never log them.
struct StoreReceipt {
    /// Reads as far as the receipt allows, and warns where it cannot go on.
    static StoreReceipt Of(const Platform::StoreProduct& product);

    std::string transactionId;
    std::string purchaseData;
    std::string signature;
    std::string orderId;
};

}  // namespace GameCore

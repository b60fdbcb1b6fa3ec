#include "shop/purchasing/Purchasing.h"

#include <stdexcept>

namespace Template::Purchasing {

void IPurchasing::RequireStartable(const std::string& productId) const {
    if (!IsInitialized()) {
        throw std::logic_error("IAP is not initialized yet, wait for initialization before making purchases!");
    }
    for (const TransactionPtr& transaction : RunningTransactions()) {
        if (transaction->Product() && transaction->Product()->ProductId() == productId) {
            throw std::logic_error("Purchase is already running for " + productId + "!");
        }
    }
}

}  // namespace Template::Purchasing

#pragma once

#include <functional>
#include <memory>

#include "game/economy/Resource.h"
#include "shop/purchases/PurchaseData.h"
#include "toolkit/tasks/Task.h"

namespace GameCore {

/// Whether the wallet covers a price.
class ICheckCanPurchaseResult {
public:
    virtual ~ICheckCanPurchaseResult() = default;
    virtual bool CanPurchase() const = 0;
};

class EnoughResources : public ICheckCanPurchaseResult {
public:
    bool CanPurchase() const override { return true; }
};

/// The first resource of the price that the wallet lacks.
class NotEnoughResources : public ICheckCanPurchaseResult {
public:
    NotEnoughResources(Resource needed, int64_t lacking) : ResourceNeeded(needed), NotEnoughAmount(lacking) {}
    bool CanPurchase() const override { return false; }

    Resource ResourceNeeded;  ///< with the price's amount
    int64_t NotEnoughAmount;  ///< the price less what is held
};

using CheckCanPurchaseResultPtr = std::shared_ptr<const ICheckCanPurchaseResult>;

/// Every purchase paid in the game's own currencies goes through here, and a lacking resource is answered here.
namespace PurchaseHelper {

/// Returns at once; `onResult` (may be empty) hears true once the price has left the wallet.
void TryPurchase(PurchaseData data, std::function<void(bool)> onResult, bool confirmPurchase);
/// A dialog asks first; its Buy takes the price without checking it again.
void ConfirmPurchase(PurchaseData data, std::function<void(bool)> onResult);
/// Walks the price in its order; the first resource that is lacking is named, and the player is told of it.
Utils::Task<CheckCanPurchaseResultPtr> CheckCanPurchase(PurchaseData data);
void ShowNotEnoughResourcesDialog(PurchaseData data, Resource resource);

}  // namespace PurchaseHelper

}  // namespace GameCore

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/economy/Resource.h"
#include "shop/model/ShopTypes.h"
#include "shop/purchases/PurchaseData.h"

namespace Vuroza::Shop {
class IShopItem_Cannon;
class IShopItem_Resource;
}  // namespace Vuroza::Shop

namespace GameCore {

/// Whether a price can be paid now.
class ICheckCanPurchaseResult {
public:
    virtual ~ICheckCanPurchaseResult() = default;
    virtual bool CanPurchase() const = 0;
};

class EnoughResources final : public ICheckCanPurchaseResult {
public:
    bool CanPurchase() const override { return true; }
};

class NotEnoughResources final : public ICheckCanPurchaseResult {
public:
    NotEnoughResources(Resource resourceNeeded, int64_t notEnoughAmount)
        : ResourceNeeded(resourceNeeded), NotEnoughAmount(notEnoughAmount) {}

    bool CanPurchase() const override { return false; }

    const Resource ResourceNeeded;  ///< the price's entry that is not covered, with the price's amount
    const int64_t NotEnoughAmount;
};

using CheckCanPurchaseResultPtr = std::shared_ptr<const ICheckCanPurchaseResult>;

/// Every purchase for silver, gold, experience or energy outside the shop passes through here, and so do the shop
/// purchases of the lobby's offers and of the subscription.
namespace PurchaseHelper {

/// Checks the wallet, asks for confirmation if told to, and takes the price. `callback` (which may be empty) hears
/// whether the price was taken. Returns at once.
void TryPurchase(PurchaseData purchaseData, std::function<void(bool)> callback, bool confirmPurchase);
/// Takes the price if the player agrees; the price is not checked again.
void ConfirmPurchase(PurchaseData purchaseData, std::function<void(bool)> callback);
/// The first entry of the price that the wallet does not cover, in the pack's order. Energy that is lacking opens the
/// not-enough dialog.
Utils::Task<CheckCanPurchaseResultPtr> CheckCanPurchase(PurchaseData purchaseData);
void ShowNotEnoughResourcesDialog(PurchaseData purchaseData, Resource resource);
/// At most three of the shop's items that sell the type: from the smallest that covers the lack, or else the three
/// largest.
std::vector<std::shared_ptr<Vuroza::Shop::IShopItem_Resource>> GetShopItemsByType(ResourceType type,
                                                                                  int64_t lacksAmount);
/// Runs a shop transaction of the item.
Utils::Task<Template::Shop::TransactionResultPtr> TryPurchaseIAPAndShowReward(
    std::shared_ptr<Vuroza::Shop::IShopItem_Cannon> item, bool showReward);
/// Grants a product that a payment provider reports as paid in an earlier run.
void TryRestoreBuyProduct(const std::string& productId);

}  // namespace PurchaseHelper

}  // namespace GameCore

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
/// The first entry of the price that the wallet does not cover, in the pack's order. Silver, gold or experience that
/// is lacking is offered as a top-up first, energy opens the not-enough dialog; the answer stays not enough even after
/// a top-up, and the player buys anew.
Utils::Task<CheckCanPurchaseResultPtr> CheckCanPurchase(PurchaseData purchaseData);
void ShowNotEnoughResourcesDialog(PurchaseData purchaseData, Resource resource);
/// Offers gold packs for real money until one is bought or the player declines. True when one was bought.
Utils::Task<bool> SuggestBuyGold(int64_t lacksAmount);
/// Offers silver packs, bought with gold (which may offer gold first). True when the chosen pack was bought.
Utils::Task<bool> SuggestBuySilver(int64_t lacksAmount);
/// Offers experience packs, bought with gold, as `SuggestBuySilver` does silver.
Utils::Task<bool> SuggestBuyExperience(int64_t lacksAmount);
/// Shows the packs of the type for the lack, and gives the one the player picked, or none; the popup closes either
/// way. Buying it is the caller's.
Utils::Task<std::shared_ptr<Vuroza::Shop::IShopItem_Resource>> ShowBuyResourceDialog(ResourceType type,
                                                                                     int64_t lacksAmount);
/// At most three of the shop's items that sell the type: from the smallest that covers the lack, or else the three
/// largest.
std::vector<std::shared_ptr<Vuroza::Shop::IShopItem_Resource>> GetShopItemsByType(ResourceType type,
                                                                                  int64_t lacksAmount);
/// Runs a shop transaction of the item and, if it went through and `showReward` is set, the reward screen to its end.
Utils::Task<Template::Shop::TransactionResultPtr> TryPurchaseIAPAndShowReward(
    std::shared_ptr<Vuroza::Shop::IShopItem_Cannon> item, bool showReward);
/// Grants a product that a payment provider reports as paid in an earlier run; false when the shop knows no such
/// goods, or is not built yet.
bool TryRestoreBuyProduct(const std::string& productId);

}  // namespace PurchaseHelper

}  // namespace GameCore

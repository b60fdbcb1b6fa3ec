#include "shop/PurchaseHelper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/profile/Player.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/DialogPresets.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "shop/ShopController.h"
#include "shop/items/ShopItems.h"

using namespace Engine;
using Vuroza::Shop::IShopItem_Cannon;
using Vuroza::Shop::IShopItem_Resource;
using Vuroza::Shop::ShopController;

namespace GameCore::PurchaseHelper {

namespace {

Routine PurchaseRoutine(PurchaseData purchaseData, std::function<void(bool)> callback, bool confirmPurchase) {
    FirebaseController::Log("Purchasing " + purchaseData.ProductName + "...");
    const CheckCanPurchaseResultPtr check = co_await CheckCanPurchase(purchaseData);
    const auto answer = [&callback](bool taken) {
        if (callback) callback(taken);
    };
    if (!check->CanPurchase()) {
        answer(false);
    } else if (confirmPurchase) {
        ConfirmPurchase(purchaseData, callback);
    } else {
        Player::Resources().Subtract(purchaseData.Price);
        answer(true);
    }
}

/// Where the helper's routines run: the game manager, which lives for the whole run, or the shop's controller.
Ref<Component> Host() {
    if (const auto manager = GameManager::Instance()) return manager;
    return ShopController::Instance();
}

int64_t AmountOf(const IShopItem_Resource& item) {
    const auto resource = item.ResourceConsumable();
    return resource ? resource->Amount() : 0;
}

}  // namespace

void TryPurchase(PurchaseData purchaseData, std::function<void(bool)> callback, bool confirmPurchase) {
    const auto host = Host();
    if (!host) {
        Log::Error("There is nothing to run the purchase of " + purchaseData.ProductName + " on");
        if (callback) callback(false);
        return;
    }
    host->StartRoutine(PurchaseRoutine(std::move(purchaseData), std::move(callback), confirmPurchase));
}

void ConfirmPurchase(PurchaseData purchaseData, std::function<void(bool)> callback) {
    Dialog::ShowDialog([purchaseData](UIDialog& dialog) { DialogPresets::InitAsConfirmPurchase(dialog, purchaseData); },
                       [purchaseData, callback](DialogResult result) {
                           const bool agreed = result && result->Is<Ok_DialogButton>();
                           if (agreed) Player::Resources().Subtract(purchaseData.Price);
                           if (callback) callback(agreed);
                       });
}

Utils::Task<CheckCanPurchaseResultPtr> CheckCanPurchase(PurchaseData purchaseData) {
    const ResourcePack& wallet = Player::Resources();
    for (const Resource& price : purchaseData.Price) {
        int64_t lacking = 0;
        if (wallet.CheckPrice(price, lacking)) continue;
        if (price.Key() == ResourceType::EnergyCurrency) {
            PurchaseData withoutPicture = purchaseData;
            withoutPicture.ProductSprite = {};
            withoutPicture.ProductSpriteSize = {};
            ShowNotEnoughResourcesDialog(std::move(withoutPicture), price);
        }
        co_return std::make_shared<NotEnoughResources>(price, lacking);
    }
    co_return std::make_shared<EnoughResources>();
}

void ShowNotEnoughResourcesDialog(PurchaseData purchaseData, Resource resource) {
    Dialog::ShowDialog(
        [purchaseData, resource](UIDialog& dialog) {
            DialogPresets::InitAsNotEnoughResource(dialog, purchaseData, resource);
        },
        [](DialogResult) {});
}

std::vector<std::shared_ptr<IShopItem_Resource>> GetShopItemsByType(ResourceType type, int64_t lacksAmount) {
    std::vector<std::shared_ptr<IShopItem_Resource>> items;
    const auto controller = ShopController::Instance();
    if (!controller || !controller->Shop()) return items;
    for (const auto& item : controller->Shop()->ShopItems()) {
        auto resource = std::dynamic_pointer_cast<IShopItem_Resource>(item);
        if (resource && resource->ResourceConsumable() && resource->ResourceConsumable()->Type() == type) {
            items.push_back(std::move(resource));
        }
    }
    std::ranges::stable_sort(items, {}, [](const auto& item) { return AmountOf(*item); });
    if (items.size() <= 3) return items;
    size_t start = 0;
    while (start < items.size() - 1 && AmountOf(*items[start]) < lacksAmount) ++start;
    start = std::min(start, items.size() - 3);
    return {items.begin() + static_cast<std::ptrdiff_t>(start), items.begin() + static_cast<std::ptrdiff_t>(start) + 3};
}

Utils::Task<Template::Shop::TransactionResultPtr> TryPurchaseIAPAndShowReward(std::shared_ptr<IShopItem_Cannon> item,
                                                                              bool) {
    FirebaseController::Log("Purchasing " + item->Key() + "...");
    const auto controller = ShopController::Instance();
    const Template::Shop::TransactionResultPtr result = co_await controller->Shop()->StartTransaction(item, nullptr);
    FirebaseController::Log("Purchasing " + item->Key() + " finished.");
    co_return result;
}

void TryRestoreBuyProduct(const std::string& productId) {
    const auto controller = ShopController::Instance();
    if (controller && controller->Shop()) controller->Shop()->ReStoreProduct(productId);
}

}  // namespace GameCore::PurchaseHelper

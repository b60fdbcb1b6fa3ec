#include "shop/PurchaseHelper.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/economy/ResourceHelper.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/DialogPresets.h"
#include "screens/lobby/UIResourceBuy.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "shop/ShopController.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "shop/screens/UIPurchaseReward.h"
#include "shop/screens/UIShop_Cannon.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using Vuroza::PurchaseRewardScreen::UIPurchaseReward;
using Vuroza::Shop::IShopItem_Cannon;
using Vuroza::Shop::IShopItem_Resource;
using Vuroza::Shop::ShopController;

namespace GameCore::PurchaseHelper {

namespace {

/// Takes the price and hands over what it pays for. Both reach the disk at the end of this frame, not at the next
/// periodic save: the player sees them at once.
void Pay(const PurchaseData& purchaseData, const std::function<void(bool)>& callback) {
    Player::Resources().Subtract(purchaseData.Price);
    if (callback) callback(true);
    Preferences::CommitThisFrame();
}

Routine PurchaseRoutine(PurchaseData purchaseData, std::function<void(bool)> callback, bool confirmPurchase) {
    FirebaseController::Log("Purchasing " + purchaseData.ProductName + "...");
    const CheckCanPurchaseResultPtr check = co_await CheckCanPurchase(purchaseData);
    if (!check->CanPurchase()) {
        if (callback) callback(false);
    } else if (confirmPurchase) {
        ConfirmPurchase(purchaseData, callback);
    } else {
        Pay(purchaseData, callback);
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

constexpr std::string_view PlayerAgreed = "Игрок согласился докупить, запускаем транзакцию.";
constexpr std::string_view PlayerDeclined = "Игрок отказался докупать.";

/// Opens the top-up of the type for the lack; none when the shop sells nothing of it, or there are no screens.
UIStatePtr OpenTopUp(ResourceType type, int64_t lacksAmount) {
    if (!UIManager::Instance()) return nullptr;
    auto offers = GetShopItemsByType(type, lacksAmount);
    if (offers.empty()) {
        Log::Warning(fmt::format("The shop has no packs of {} to offer", type));
        return nullptr;
    }
    const UIStatePtr state = UIStateCollection::ResourceBuy(type, std::move(offers), lacksAmount);
    UIManager::MainLayer()->AddState(state);
    return state;
}

/// The popup goes with its own state, whatever has been stacked on the layer since.
void CloseTopUp(const UIStatePtr& state, const UIElementInputPtr& input) {
    if (input && input->Is<UIElementInput_Closed>()) return;
    UIManager::MainLayer()->CloseState(state);
}

void ShowNoInternetHint(const Ref<UIResourceBuy>& popup) {
    const Ref<RectTransform> price = popup->GetBubblePosition();
    if (!price) return;
    BubbleSettings hint(RectTransformBubbleTarget(price, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = Vector2(0, 1);
    hint.text = Loc::Localized("Bubbles/ShopNoInternet");
    Bubble::Set(hint);
}

/// Silver and experience are bought with the game's own currency: the pack's price is checked like any other, which
/// may offer gold on top.
Utils::Task<bool> SuggestBuyForInGameCurrency(ResourceType type, int64_t lacksAmount) {
    const std::shared_ptr<IShopItem_Resource> chosen = co_await ShowBuyResourceDialog(type, lacksAmount);
    if (!chosen) {
        Log::Info(PlayerDeclined);
        co_return false;
    }
    std::vector<Resource> price;
    if (const auto* inGame = dynamic_cast<const Vuroza::Shop::IInGameResourcePrice*>(chosen->Price().get())) {
        price.push_back(Vuroza::Shop::ResourceToShopCasting::ToResource(*inGame));
    }
    const CheckCanPurchaseResultPtr check = co_await CheckCanPurchase(PurchaseData(chosen->Key(), {}, {0, 0}, price));
    if (!check->CanPurchase()) co_return false;
    Log::Info(PlayerAgreed);
    const Template::Shop::TransactionResultPtr result = co_await TryPurchaseIAPAndShowReward(chosen, true);
    co_return result && result->IsSuccessful();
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
                           if (result && result->Is<Ok_DialogButton>()) {
                               Pay(purchaseData, callback);
                           } else if (callback) {
                               callback(false);
                           }
                       });
}

Utils::Task<CheckCanPurchaseResultPtr> CheckCanPurchase(PurchaseData purchaseData) {
    ResourcePack& wallet = Player::Resources();
    for (const Resource& price : purchaseData.Price) {
        int64_t lacking = 0;
        if (wallet.CheckPrice(price, lacking)) continue;
        switch (price.Key()) {
            case ResourceType::SoftCurrency: co_await SuggestBuySilver(lacking).Execute(); break;
            case ResourceType::HardCurrency: co_await SuggestBuyGold(lacking).Execute(); break;
            case ResourceType::PlayerEXP: co_await SuggestBuyExperience(lacking).Execute(); break;
            default: {
                PurchaseData withoutPicture = purchaseData;
                withoutPicture.ProductSprite = {};
                withoutPicture.ProductSpriteSize = {};
                ShowNotEnoughResourcesDialog(std::move(withoutPicture), price);
            }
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
        [resource](DialogResult result) {
            if (result && result->Is<Ok_DialogButton>()) {
                Vuroza::Shop::UI::UIShop_Cannon::OpenAt(ResourceHelper::GetShopSection(resource.Key()));
            }
        });
}

Utils::Task<bool> SuggestBuyGold(int64_t lacksAmount) {
    const UIStatePtr state = OpenTopUp(ResourceType::HardCurrency, lacksAmount);
    if (!state) co_return false;
    const Ref<UIResourceBuy> popup = UIManager::MainLayer()->GetElement<UIResourceBuy>();
    while (true) {
        const UIElementInputPtr input = co_await popup->WaitForUserInput();
        const std::shared_ptr<IShopItem_Resource> chosen = popup->SelectedShopItem();
        if (!input || !input->Is<UIElementInput_Yes>() || !chosen) {
            Log::Info(PlayerDeclined);
            CloseTopUp(state, input);
            co_return false;
        }
        Log::Info(PlayerAgreed);
        const Template::Shop::TransactionResultPtr result = co_await TryPurchaseIAPAndShowReward(chosen, true);
        if (result && result->IsSuccessful()) {
            CloseTopUp(state, input);
            co_return true;
        }
        if (std::dynamic_pointer_cast<const Vuroza::Shop::TransactionResult_IAP_NoInternet>(result)) {
            ShowNoInternetHint(popup);
        }
    }
}

Utils::Task<bool> SuggestBuySilver(int64_t lacksAmount) {
    return SuggestBuyForInGameCurrency(ResourceType::SoftCurrency, lacksAmount);
}

Utils::Task<bool> SuggestBuyExperience(int64_t lacksAmount) {
    return SuggestBuyForInGameCurrency(ResourceType::PlayerEXP, lacksAmount);
}

Utils::Task<std::shared_ptr<IShopItem_Resource>> ShowBuyResourceDialog(ResourceType type, int64_t lacksAmount) {
    const UIStatePtr state = OpenTopUp(type, lacksAmount);
    if (!state) co_return nullptr;
    const Ref<UIResourceBuy> popup = UIManager::MainLayer()->GetElement<UIResourceBuy>();
    const UIElementInputPtr input = co_await popup->WaitForUserInput();
    std::shared_ptr<IShopItem_Resource> chosen =
        input && input->Is<UIElementInput_Yes>() ? popup->SelectedShopItem() : nullptr;
    CloseTopUp(state, input);
    co_return chosen;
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
                                                                              bool showReward) {
    FirebaseController::Log("Purchasing " + item->Key() + "...");
    const UIPurchaseReward::SerializedShopItem snapshot(item);
    const auto controller = ShopController::Instance();
    const Template::Shop::TransactionResultPtr result = co_await controller->Shop()->StartTransaction(item, nullptr);
    if (result && result->IsSuccessful() && showReward) {
        co_await UIManager::MainLayer()->GetElementOrLoadAndReleaseAfterUse<UIPurchaseReward>(
            [snapshot](Ref<UIPurchaseReward> screen) { return screen->ShowReward(snapshot); });
    }
    FirebaseController::Log("Purchasing " + item->Key() + " finished.");
    co_return result;
}

bool TryRestoreBuyProduct(const std::string& productId) {
    const auto controller = ShopController::Instance();
    if (!controller || !controller->Shop()) {
        Log::Error("The shop is not built: " + productId + " cannot be restored now.");
        return false;
    }
    // Paid in an earlier run that ended before granting it, and so before counting it: it is counted with its goods.
    const auto& items = controller->Shop()->ShopItems().List();
    const auto listed = std::ranges::find(items, productId, [](const auto& item) { return item->Key(); });
    if (listed != items.end()) {
        const auto item = std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_Cannon>(*listed);
        controller->Shop()->ReStoreProduct(productId);
        if (item) controller->CountRestoredPayment(*item, productId);
        return true;
    }
    // Paid for, but no longer listed (the start cannon once its offer was shown): its catalogue record is granted.
    const auto item = controller->FindOrCreateItem(productId);
    if (!item) {
        Log::Error("Can't find " + productId + " in the catalogue to restore it");
        return false;
    }
    controller->TransactionImpl()->RestoreProduct(item);
    controller->CountRestoredPayment(*item, productId);
    return true;
}

}  // namespace GameCore::PurchaseHelper

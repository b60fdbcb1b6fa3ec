/*
 * Answers the purchase scenario from the player's wallet and the item's own state. The wallet and
 * permission checks compute their answer during the call and wrap it in a task, while the top-up
 * offers are coroutines that wait for the player's choice in a dialog. A shortage is expressed as
 * a float and reduced to whole units before it reaches that dialog. Items or prices of an
 * unexpected kind raise logic_error.
 */
#include "shop/purchases/PurchaseScenarioAdapter_Cannon.h"

#include <stdexcept>

#include "game/profile/Player.h"
#include "shop/PurchaseHelper.h"
#include "shop/items/Goods.h"
#include "shop/items/IShopItem_Cannon.h"
#include "toolkit/text/Loc.h"

namespace Vuroza::Shop {

using Template::Shop::PurchaseArgumentsPtr;
using Template::Shop::ShopItemPtr;
using Template::Tools::Task;
using Adapter = Template::Shop::Impl::IPurchaseScenarioAdapter;

namespace {

// A null item fails the cast too, and is named "none" in the error instead of being dereferenced.
std::shared_ptr<IShopItem_Cannon> GameItem(const std::shared_ptr<Template::Shop::IShopItem>& item) {
    auto cannonItem = std::dynamic_pointer_cast<IShopItem_Cannon>(item);
    if (!cannonItem) throw std::logic_error("Not an item of the game's shop: " + (item ? item->Key() : "none"));
    return cannonItem;
}

// Only the daily gold and silver offers count; another kind of daily item gives false even while
// its status is Reloading.
bool IsReloadingDaily(const IShopItem_Cannon& item) {
    const auto* daily = dynamic_cast<const IShopItem_Daily*>(&item);
    return daily &&
           (dynamic_cast<const IShopItem_DailyGold*>(daily) || dynamic_cast<const IShopItem_DailySilver*>(daily)) &&
           daily->Status() == DailyResourceStatus::Reloading;
}

/// A lack of a few hundredths still lacks: only the whole units count, cut towards zero.
int64_t WholeLack(float notEnoughAmount) { return static_cast<int64_t>(notEnoughAmount); }

Task<Adapter::SuggestBuyInGameCurrencyResult> OfferSilver(int64_t lacksAmount) {
    const auto chosen =
        co_await GameCore::PurchaseHelper::ShowBuyResourceDialog(GameCore::ResourceType::SoftCurrency, lacksAmount);
    // A null choice becomes false with a null pack, so the flag and the pointer agree.
    co_return Adapter::SuggestBuyInGameCurrencyResult{chosen != nullptr, chosen};
}

// Mirrors OfferSilver for gold; it stays separate because the scenario uses another result type
// for hard currency.
Task<Adapter::SuggestBuyHardCurrencyResult> OfferGold(int64_t lacksAmount) {
    const auto chosen =
        co_await GameCore::PurchaseHelper::ShowBuyResourceDialog(GameCore::ResourceType::HardCurrency, lacksAmount);
    co_return Adapter::SuggestBuyHardCurrencyResult{chosen != nullptr, chosen};
}

Task<Adapter::ConversionPtr> RefuseConversion(GameCore::PurchaseData purchase) {
    // The wallet's check offers top-ups, never a conversion: whatever it answers, no conversion can be priced.
    (void)co_await GameCore::PurchaseHelper::CheckCanPurchase(std::move(purchase));
    // No path returns a conversion. The text says in Russian that something does not match and
    // that an extra payment was expected.
    throw std::logic_error("Что-то не совпадает, ожидалась доплата.");
}

}  // namespace

Task<Adapter::CheckEnoughInGameCurrencyResult> PurchaseScenarioAdapter_Cannon::CheckHasEnoughInGameResources(
    std::shared_ptr<Template::Shop::Impl::ShopItemPrices::IShopItemPrice_InGameResource> price, PurchaseArgumentsPtr) {
    // A null price also ends in the throw below, since casting a null pointer gives null.
    const auto* resourcePrice = dynamic_cast<const ResourcePrice*>(price.get());
    if (!resourcePrice) throw std::logic_error("The game pays only silver and gold prices from the wallet");
    int64_t lacking = 0;
    // For a price of 100 against 70 held, CheckPrice sets lacking to 30 and the task carries 30.0;
    // a covered price carries 0.0.
    const bool enough =
        GameCore::Player::Resources().CheckPrice(static_cast<GameCore::Resource>(*resourcePrice), lacking);
    return Task<CheckEnoughInGameCurrencyResult>::CreateFakeTask({enough ? 0.0f : static_cast<float>(lacking)});
}

Task<Adapter::CheckPurchaseAllowedResult> PurchaseScenarioAdapter_Cannon::CheckPurchaseAllowed(
    std::shared_ptr<Template::Shop::Impl::IShopItemWithProperties> shopItem, PurchaseArgumentsPtr) {
    const auto item = GameItem(shopItem);
    CheckPurchaseAllowedResult result;
    // Only a reloading daily offer gets an explanatory text. An item refused by IsAllowedToBuy
    // leaves Error unset here.
    if (IsReloadingDaily(*item)) {
        result.Error = Loc::Localized("Bubbles/Shop.FreeReward");
    } else {
        result.IsPurchaseAllowed = item->IsAllowedToBuy();
    }
    return Task<CheckPurchaseAllowedResult>::CreateFakeTask(std::move(result));
}

Task<Adapter::ConversionPtr> PurchaseScenarioAdapter_Cannon::SuggestCurrencyConversion(
    ShopItemPtr shopItem, std::shared_ptr<Template::Shop::Impl::ShopItemPrices::IShopItemPrice_SoftCurrency> price,
    PurchaseArgumentsPtr, CheckEnoughInGameCurrencyResult) {
    // This function is no coroutine, so a wrong item or price throws straight from the call,
    // before RefuseConversion is entered.
    const auto item = GameItem(shopItem);
    const auto* silver = dynamic_cast<const SoftCurrencyPrice*>(price.get());
    if (!silver) throw std::logic_error("A conversion is priced only for silver");
    return RefuseConversion(GameCore::PurchaseData(item->Key(), {}, {0, 0}, std::vector<GameCore::Resource>{*silver}));
}

Task<Adapter::SuggestBuyInGameCurrencyResult> PurchaseScenarioAdapter_Cannon::SuggestBuySoftCurrency(
    ShopItemPtr, PurchaseArgumentsPtr, CheckEnoughInGameCurrencyResult notEnoughResult) {
    // A shortage of 30.7 asks the dialog for 30.
    return OfferSilver(WholeLack(notEnoughResult.NotEnoughAmount));
}

std::optional<Task<Adapter::SuggestBuyHardCurrencyResult>> PurchaseScenarioAdapter_Cannon::SuggestBuyHardCurrency(
    ShopItemPtr, PurchaseArgumentsPtr, float notEnoughHardCurrency) {
    // The optional is always filled here, so the caller always receives an offer to run.
    return OfferGold(WholeLack(notEnoughHardCurrency));
}

}  // namespace Vuroza::Shop

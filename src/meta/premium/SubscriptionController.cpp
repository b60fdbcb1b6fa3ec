/*
 * Keeps the subscription as one saved expiry date, which purchases push forward and checks compare
 * with the clock. The static checks read the saved record on each call, so they hold no state that
 * could go stale. `OnPurchaseEnableSubscription` is the path of a completed purchase: the date,
 * then the listeners, then the energy. The product lookups depend on what `Initialize` and
 * `AddItem` were given, while `BuySubscription` goes through the shop's own items.
 */
#include "meta/premium/SubscriptionController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "meta/energy/EnergyManager.h"
#include "screens/dialogs/Dialog.h"
#include "shop/PurchaseHelper.h"
#include "shop/ShopController.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "shop/purchasing/Purchasing.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

namespace {

struct Period {
    std::string_view name;
    int days;
};

// Tried in this order, and the first name found anywhere in the product id decides the days.
constexpr Period Periods[] = {{"week", 7}, {"month", 30}, {"year", 365}};

std::optional<DateTime> SavedExpiry() {
    return SavedRecord::ReadDate(BaseSubscriptionController::finishSubscriptionDateKey,
                                 "none, and no subscription runs");
}

}  // namespace

REGISTER_TYPE(BaseSubscriptionController, Component);

bool BaseSubscriptionController::HasSubscriptionByTime() {
    const auto expiry = SavedExpiry();
    return expiry && *expiry > DateTime::Now();
}

std::optional<DateTime> BaseSubscriptionController::ExpiryByTime() { return SavedExpiry(); }

Event<>& BaseSubscriptionController::OnExpiryChanged() {
    // Made on the first call, so a subscriber can come at any time, even before a controller
    // exists.
    static Event<> changed;
    return changed;
}

void BaseSubscriptionController::OnPurchaseEnableSubscription(const std::string& productId) {
    // The date must move first, so that listeners and the energy refill find the subscription
    // already running.
    UpdateSubscriptionInfo(productId);
    OnExpiryChanged().Raise();
    RestoreEnergy();
}

void BaseSubscriptionController::RestoreEnergy() {
    Player::Resources().Add(Resource(ResourceType::EnergyCurrency, EnergyManager::Instance()->LackingEnergy()));
}

void BaseSubscriptionController::Initialize(Ref<Template::Purchasing::IPurchasing> backEnd) {
    purchasing = std::move(backEnd);
    // Empties the list, so `AddItem` has to follow `Initialize`, and a second start does not
    // double the records.
    subscriptionsList.clear();
}

void BaseSubscriptionController::AddItem(std::shared_ptr<const Vuroza::Shop::ShopItemData_Premium> item) {
    subscriptionsList.push_back(std::move(item));
}

std::shared_ptr<const Template::Purchasing::IProduct> BaseSubscriptionController::GetProductById(
    const std::string& productId) const {
    return purchasing ? purchasing->FindProduct(productId) : nullptr;
}

std::string BaseSubscriptionController::GetShopItemKeyByPrefix(const std::string& prefix) const {
    for (const auto& item : subscriptionsList) {
        if (Text::Contains(item->ShopItemKey(), prefix)) return item->ShopItemKey();
    }
    return {};
}

std::shared_ptr<const Vuroza::Shop::ShopItemData_Premium> BaseSubscriptionController::GetShopItemData(
    const std::string& productId) const {
    for (const auto& item : subscriptionsList) {
        if (item->ShopItemKey() == productId) return item;
    }
    return nullptr;
}

// The id is taken by value because the routine outlives the call and a reference could dangle once
// it is suspended.
Routine BaseSubscriptionController::BuySubscription(std::string productId) {
    const auto controller = Vuroza::Shop::ShopController::Instance();
    if (!controller || !controller->Shop()) co_return;
    for (const auto& item : controller->Shop()->ShopItems()) {
        if (item->Key() != productId) continue;
        if (const auto premium = std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_Cannon>(item)) {
            const Template::Shop::TransactionResultPtr result =
                co_await PurchaseHelper::TryPurchaseIAPAndShowReward(premium, /*showReward=*/false);
            // The window closes after the purchase: without a connection the player must still learn why.
            if (std::dynamic_pointer_cast<const Vuroza::Shop::TransactionResult_IAP_NoInternet>(result)) {
                Dialog::ShowSimpleMessage(Loc::Localized("UI/Purchase.Failed.Header"),
                                          Loc::Localized("UI/Purchase.NoInternet"), Loc::Localized("UI/Saving.Ok"));
            }
        }
        // The first item with the key ends the search, even when it is not a premium one and
        // nothing was bought.
        co_return;
    }
}

REGISTER_TYPE(SubscriptionController, BaseSubscriptionController);

std::string SubscriptionController::GetExpireDate() const {
    // A lapsed date is returned too, so a caller has to ask `HasActiveSubscription` whether it
    // still counts.
    const auto expiry = SavedExpiry();
    return expiry ? expiry->ToString() : "";
}

void SubscriptionController::UpdateSubscriptionInfo(const std::string& productId) {
    const Period* period =
        std::ranges::find_if(Periods, [&](const Period& known) { return Text::Contains(productId, known.name); });
    if (period == std::end(Periods)) {
        Log::Error("The subscription {} names no period", productId);
        return;
    }
    // Buying early loses no days: with 10 left, a month ends 40 days from now. After a lapse it
    // ends 30 days from now.
    const DateTime start = std::max(DateTime::Now(), SavedExpiry().value_or(DateTime()));
    Preferences::SetString(finishSubscriptionDateKey, start.AddDays(period->days).ToString());
}

}  // namespace GameCore

/*
 * Implements the shop items that join a catalogue record with the live state of a purchase
 * controller. Constructors pass the runner and record to the base class, and the daily, no-ads and
 * starter-pack items also subscribe to their controller's event. When that event fires, the item
 * raises its own events with a shared pointer to itself, so listeners can query the new state.
 * Prices and availability are worked out when asked for, from the record, the controller or data
 * handed in at construction.
 */
#include "shop/items/ShopItems.h"

#include "engine/core/Text.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/controllers/StarterPackPurchaseController.h"

using namespace Engine;

namespace Vuroza::Shop {

ShopItem_UnlimitedResource::ShopItem_UnlimitedResource(Ref<Component> runner,
                                                       std::shared_ptr<const ShopItemData_UnlimitedResource> data)
    : GameShopItem(std::move(runner), std::move(data)) {}

// Casts to a reference, so a good of another type throws `std::bad_cast` instead of giving a null
// to check. The record's good must not be null. `ResourceType()` relies on the same.
float ShopItem_UnlimitedResource::Seconds() const {
    return dynamic_cast<const UnlimitedResourceTime&>(*_data->Consumable()).Seconds();
}

GameCore::ResourceType ShopItem_UnlimitedResource::ResourceType() const {
    return dynamic_cast<const UnlimitedResourceTime&>(*_data->Consumable()).Type();
}

// `data` has been moved into the base by the time the good is made, so the amount is read from
// `this->_data`; the `this->` is needed because the base depends on a template parameter. The two
// prices and the good are made once and reused.
template <class Record, class Kind, class Good>
ShopItem_DailyBase<Record, Kind, Good>::ShopItem_DailyBase(Ref<Component> runner, std::shared_ptr<const Record> data,
                                                           Ref<DailyGoldPurchaseController> controller)
    : GameShopItem<Record>(std::move(runner), std::move(data)),
      _controller(std::move(controller)),
      _free(std::make_shared<Template::Shop::Impl::ShopItemPrices::ShopItemPrice_Free>()),
      _forAds(std::make_shared<Template::Shop::Impl::ShopItemPrices::ShopItemPrice_ViewAds>()),
      _consumable(std::make_shared<Good>(this->_data->RewardResourceAmount())) {
    _controller->StateChangedEvent.Subscribe(this, &ShopItem_DailyBase::OnStateChanged);
}

// Every status other than `Free` gives the ad price, including one in which nothing is left to
// claim, so the price alone does not tell whether the item can be had.
template <class Record, class Kind, class Good>
ShopItemPricePtr ShopItem_DailyBase<Record, Kind, Good>::Price() const {
    return Status() == DailyResourceStatus::Free ? _free : _forAds;
}

// Needs the item to be owned by a shared pointer already. The local pointer also keeps it alive
// through both events, should a listener drop the last other reference during the first.
template <class Record, class Kind, class Good>
void ShopItem_DailyBase<Record, Kind, Good>::OnStateChanged() {
    const auto self = Engine::SharedFrom(this);
    this->StateChangedEvent.Raise(self);
    this->NotificationChangedEvent.Raise(self);
}

// The member bodies are in this source file, so the two kinds used elsewhere are instantiated
// here. Another daily resource needs its own line, or its constructor will not link.
template class ShopItem_DailyBase<ShopItemData_DailyGold, IShopItem_DailyGold, Gold>;
template class ShopItem_DailyBase<ShopItemData_DailySilver, IShopItem_DailySilver, Silver>;

// The controller serves just for the subscription and is not stored, as the status queries below
// are static calls.
ShopItem_NoAds::ShopItem_NoAds(Ref<Component> runner, std::shared_ptr<const ShopItemData_NoAds> data,
                               Ref<NoAdsPurchaseController> controller)
    : RecordItem(std::move(runner), std::move(data)) {
    controller->NoAdsStatusChangedEvent.Subscribe(this, &ShopItem_NoAds::OnStatusChanged);
}

bool ShopItem_NoAds::IsNoAdsPurchased() const { return NoAdsPurchaseController::IsAdsDisabled(); }

// Keys ending in exactly ".v2" or ".v3" are refused before any state is looked at; an ending such
// as ".v20" passes this test. The others need ads still enabled and enough missions completed.
bool ShopItem_NoAds::IsAvailableToBuy() const {
    if (Key().ends_with(".v2") || Key().ends_with(".v3")) return false;
    return !IsNoAdsPurchased() && NoAdsPurchaseController::HasCompletedEnoughMissions();
}

// The type is spelled out because the event carries a pointer to the interface, not to this class.
void ShopItem_NoAds::OnStatusChanged() { StateChangedEvent.Raise(Engine::SharedFrom<IShopItem_NoAds>(this)); }

// The good copies from the member `_cannonData`, since the parameter has been moved from. Members
// are initialised in declaration order, so `_cannonData` must be declared before `_consumable`.
// `modifierData` is kept as a plain pointer and has to outlive the item.
ShopItem_PremiumCannon::ShopItem_PremiumCannon(Ref<Component> runner,
                                               std::shared_ptr<const ShopItemData_PremiumCannon> data,
                                               GameCore::CannonData cannonData, Sprite cannonSprite,
                                               const GameCore::CannonPremiumModifierData* modifierData,
                                               std::optional<GameCore::DiscountCostData> discountCostData,
                                               std::function<std::string()> remainingTimeText)
    : GameShopItem(std::move(runner), std::move(data)),
      _cannonData(std::move(cannonData)),
      _cannonSprite(std::move(cannonSprite)),
      _modifierData(modifierData),
      _discountCostData(std::move(discountCostData)),
      _remainingTimeText(std::move(remainingTimeText)),
      _consumable(std::make_shared<PremiumCannonConsumable>(_cannonData)) {}

// Takes the hard-currency part of the discounted cost, or 0 without discount data. Each call makes
// a new price, so compare amounts and not pointers.
ShopItemPricePtr ShopItem_PremiumCannon::Price() const {
    const int64_t amount =
        _discountCostData ? _discountCostData->GetCostPackWithDiscount().Amount(GameCore::ResourceType::HardCurrency)
                          : 0;
    return std::make_shared<HardCurrencyPrice>(amount);
}

ShopItem_StarterPack::ShopItem_StarterPack(Ref<Component> runner, std::shared_ptr<const ShopItemData_StarterPack> data,
                                           Ref<StarterPackPurchaseController> controller)
    : RecordItem(std::move(runner), std::move(data)), _controller(std::move(controller)) {
    // Goes through the member, because the parameter was emptied by the move above.
    _controller->StatusChanged.Subscribe(this, &ShopItem_StarterPack::OnStatusChanged);
}

// The controller's status concerns its current offer alone, so the key is checked as well: while
// another pack's offer is active, this one stays closed.
bool ShopItem_StarterPack::IsAllowedToBuy() const {
    return _controller->CurrentOffer() == Key() &&
           _controller->Status() == StarterPackPurchaseController::ControllerStatus::Active;
}

// Looks in the stored purchases and not at the current offer, so a pack bought earlier still
// counts after the offer has moved on.
bool ShopItem_StarterPack::IsPurchased() const { return _controller->Data().HasKeyInPurchased(Key()); }

// Raised on any change of the controller's status, not just a purchase, so listeners should ask
// `IsPurchased()` for the actual state.
void ShopItem_StarterPack::OnStatusChanged() {
    const auto self = Engine::SharedFrom(this);
    PurchasedStatusChangedEvent.Raise(self);
    NotificationChangedEvent.Raise(self);
}

}  // namespace Vuroza::Shop

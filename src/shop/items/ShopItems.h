/*
 * Turns catalogue records into the items that the shop shows and sells. Most getters pass the
 * question straight to a shared, read-only record, so what an item holds itself is mainly
 * controllers, promotion data and goods. The template bases settle how much of a card comes from
 * the record and how much is fixed by the class, and the final classes add the section and their
 * own interface. Daily items ask their controller at each read, so their answers follow its state
 * without the item being rebuilt.
 */
#pragma once

#include <functional>

#include "shop/items/IShopItem_Cannon.h"

/// The items that the shop controller makes from its catalogue's records, and from running promotions.
namespace Vuroza::Shop {

// Forward declarations suffice while the inline code here only passes on or stores references to
// these types. An inline method that calls one of them would need its full header, as the daily
// items do for their controller.
class NoAdsPurchaseController;
class ResourcePromoController;
class StarterPackPurchaseController;

/// The common part of the game's items: the record they are made of, which stays the catalogue's.
template <class Record>
class GameShopItem : public Template::Shop::ShopItem, public virtual IShopItem_Cannon {
public:
    // Taken from the record, so two items made from one record have the same key.
    std::string Key() const override { return _data->ShopItemKey(); }
    // The reference lives only as long as the record does; a caller that outlives the item must
    // not keep it.
    const Record& Data() const { return *_data; }

protected:
    // Protected, since this class is only a base. The record must not be null: the getters here
    // and below dereference it without a check.
    GameShopItem(Engine::Ref<Engine::Component> runner, std::shared_ptr<const Record> data)
        : ShopItem(std::move(runner)), _data(std::move(data)) {}

    // Shared ownership keeps the record alive while the item exists, and const keeps items from
    // altering data that others may be reading. Derived templates must write `this->_data`,
    // because names from a dependent base are not found otherwise.
    std::shared_ptr<const Record> _data;
};

/// An item that shows its record's price and good, with no decorations.
template <class Record, ShopSectionKeys Section, ShopItemLayout CardLayout>
class RecordItem : public GameShopItem<Record> {
public:
    // The section and the layout are fixed at compile time by the template arguments; nothing in
    // the record can move such an item.
    ShopSectionKeys ShopSectionKey() const override { return Section; }
    ShopItemLayout Layout() const override { return CardLayout; }
    ShopItemPricePtr Price() const override { return this->_data->Price(); }
    ConsumablePtr Consumable() const override { return this->_data->Consumable(); }
    std::vector<ViewPropertyPtr> ViewProperties() const override { return {}; }

protected:
    using GameShopItem<Record>::GameShopItem;
};

/// A resource for any price: gold, silver, or another.
template <class Record = ShopItemData_Resource>
class ShopItem_ResourceBase : public GameShopItem<Record>, public virtual IShopItem_Resource {
public:
    // Written out rather than inherited with `using`: an inherited constructor keeps the access it
    // has in its base, which is protected there, and the final classes below need a public one to
    // pass on.
    ShopItem_ResourceBase(Engine::Ref<Engine::Component> runner, std::shared_ptr<const Record> data)
        : GameShopItem<Record>(std::move(runner), std::move(data)) {}

    // Unlike `RecordItem`, this base lets the record choose section, layout and decorations. Gold
    // and silver override the section again.
    ShopSectionKeys ShopSectionKey() const override { return this->_data->ShopSectionKey(); }
    ShopItemLayout Layout() const override { return this->_data->Layout(); }
    ShopItemPricePtr Price() const override { return this->_data->Price(); }
    ConsumablePtr Consumable() const override { return this->_data->Consumable(); }
    std::vector<ViewPropertyPtr> ViewProperties() const override { return this->_data->ViewProperties(); }
    Engine::Sprite Sprite() const override { return this->_data->Sprite(); }
};

class ShopItem_Resource final : public ShopItem_ResourceBase<> {
public:
    using ShopItem_ResourceBase::ShopItem_ResourceBase;
};

// Implements the notification interface with a constant false, so code that handles notifying
// items can take it like daily gold, yet it never asks for attention.
class ShopItem_Gold final : public ShopItem_ResourceBase<ShopItemData_Gold>,
                            public virtual IShopItem_Gold,
                            public virtual IShopItemWithNotification {
public:
    using ShopItem_ResourceBase::ShopItem_ResourceBase;
    // Replaces the record's own section, so a gold item stays here whatever its data say.
    ShopSectionKeys ShopSectionKey() const override { return ShopSectionKeys::Gold; }
    bool IsNotificationActive() const override { return false; }
};

class ShopItem_Silver final : public ShopItem_ResourceBase<ShopItemData_Silver>, public virtual IShopItem_Silver {
public:
    using ShopItem_ResourceBase::ShopItem_ResourceBase;
    // Silver belongs to the section called Coins; as with gold, the record's section is ignored.
    ShopSectionKeys ShopSectionKey() const override { return ShopSectionKeys::Coins; }
};

// Derives from `GameShopItem` directly and repeats the forwarding, so a change in
// `ShopItem_ResourceBase` does not reach this item.
class ShopItem_UnlimitedResource final : public GameShopItem<ShopItemData_UnlimitedResource>,
                                         public virtual IShopItem_UnlimitedResource {
public:
    ShopItem_UnlimitedResource(Engine::Ref<Engine::Component> runner,
                               std::shared_ptr<const ShopItemData_UnlimitedResource> data);

    ShopSectionKeys ShopSectionKey() const override { return _data->ShopSectionKey(); }
    ShopItemLayout Layout() const override { return _data->Layout(); }
    ShopItemPricePtr Price() const override { return _data->Price(); }
    ConsumablePtr Consumable() const override { return _data->Consumable(); }
    std::vector<ViewPropertyPtr> ViewProperties() const override { return _data->ViewProperties(); }
    float Seconds() const override;
    GameCore::ResourceType ResourceType() const override;
};

/// Daily gold or silver, over its controller.
template <class Record, class Kind, class Good>
class ShopItem_DailyBase : public GameShopItem<Record>, public virtual Kind, public virtual IShopItemWithNotification {
public:
    // Gold and silver take the same controller type, so the compiler cannot tell a swapped pair
    // apart: the caller must pass the controller that belongs to the record.
    ShopItem_DailyBase(Engine::Ref<Engine::Component> runner, std::shared_ptr<const Record> data,
                       Engine::Ref<DailyGoldPurchaseController> controller);

    ShopItemLayout Layout() const override { return ShopItemLayout::Small; }
    ShopItemPricePtr Price() const override;
    // The good is the item's own field, not asked from the record as in the bases above.
    ConsumablePtr Consumable() const override { return _consumable; }
    std::vector<ViewPropertyPtr> ViewProperties() const override { return {}; }
    // Every status except `Reloading` counts as buyable, so a status added to the enum later is
    // buyable unless this test changes.
    bool IsAllowedToBuy() const override { return Status() != DailyResourceStatus::Reloading; }
    // The same test as `IsAllowedToBuy`: the notification is on exactly while the item can be
    // bought. Change the two together.
    bool IsNotificationActive() const override { return Status() != DailyResourceStatus::Reloading; }

    // Nothing is cached here or in the next three getters, so two reads may differ if the
    // controller changes between them. The controller must be valid for as long as the item is
    // read.
    DailyResourceStatus Status() const override { return _controller->Status(); }
    float SecondsBeforeReload() const override { return _controller->SecondsBeforeReload(); }
    // The controller's methods speak of gold, but the silver item calls them too, on whichever
    // controller it was given.
    int ForAdsLeft() const override { return _controller->GoldForAdsLeftToday(); }
    int ForAdsAmountMax() const override { return _controller->GoldForAdsAmountInDay(); }
    const Engine::Ref<DailyGoldPurchaseController>& Controller() const { return _controller; }

private:
    void OnStateChanged();

    Engine::Ref<DailyGoldPurchaseController> _controller;
    ShopItemPricePtr _free;
    ShopItemPricePtr _forAds;
    ConsumablePtr _consumable;
};

// The template arguments choose the record, the interface and the good, which leaves only the
// section to define. It is the one `ShopItem_Gold` uses, so both land together.
class ShopItem_DailyGold final : public ShopItem_DailyBase<ShopItemData_DailyGold, IShopItem_DailyGold, Gold> {
public:
    using ShopItem_DailyBase::ShopItem_DailyBase;
    ShopSectionKeys ShopSectionKey() const override { return ShopSectionKeys::Gold; }
};

class ShopItem_DailySilver final : public ShopItem_DailyBase<ShopItemData_DailySilver, IShopItem_DailySilver, Silver> {
public:
    using ShopItem_DailyBase::ShopItem_DailyBase;
    ShopSectionKeys ShopSectionKey() const override { return ShopSectionKeys::Coins; }
};

class ShopItem_NoAds final
    : public RecordItem<ShopItemData_NoAds, ShopSectionKeys::Promo, ShopItemLayout::SpecialOffer>,
      public virtual IShopItem_NoAds {
public:
    ShopItem_NoAds(Engine::Ref<Engine::Component> runner, std::shared_ptr<const ShopItemData_NoAds> data,
                   Engine::Ref<NoAdsPurchaseController> controller);

    // Derived from `IsNoAdsPurchased`, so the two answers cannot contradict each other: once
    // bought, the item can't be bought again.
    bool IsAllowedToBuy() const override { return !IsNoAdsPurchased(); }
    bool IsNoAdsPurchased() const override;
    int BenefitPercent() const override { return _data->BenefitPercent(); }
    /// Whether the shop screen lists it.
    bool IsAvailableToBuy() const;

private:
    void OnStatusChanged();
};

class ShopItem_Premium final
    : public RecordItem<ShopItemData_Premium, ShopSectionKeys::Promo, ShopItemLayout::SpecialOffer>,
      public virtual IShopItem_Premium {
public:
    ShopItem_Premium(Engine::Ref<Engine::Component> runner, std::shared_ptr<const ShopItemData_Premium> data)
        : RecordItem(std::move(runner), std::move(data)) {}

    // Overrides nothing, so callers need this concrete type. It answers only whether to list the
    // item; this class does not tie the permission to buy to it.
    bool CanShowInShop() const { return _data->CanShowInShop(); }
};

// Built on `GameShopItem` and not on `RecordItem`, because its price and good come from the
// promotion's data and not from the record.
class ShopItem_PremiumCannon final : public GameShopItem<ShopItemData_PremiumCannon>,
                                     public virtual IShopItem_PremiumCannon {
public:
    // The cannon data, sprite and discount are taken by value, but the modifier data stays a
    // borrowed pointer that has to outlive the item. So does whatever the time function captures
    // by reference.
    ShopItem_PremiumCannon(Engine::Ref<Engine::Component> runner,
                           std::shared_ptr<const ShopItemData_PremiumCannon> data, GameCore::CannonData cannonData,
                           Engine::Sprite cannonSprite, const GameCore::CannonPremiumModifierData* modifierData,
                           std::optional<GameCore::DiscountCostData> discountCostData,
                           std::function<std::string()> remainingTimeText);

    ShopSectionKeys ShopSectionKey() const override { return ShopSectionKeys::Promo; }
    ShopItemLayout Layout() const override { return ShopItemLayout::SpecialOffer; }
    /// Gold: the promotion's discounted cost, made anew at each read; 0 without a discount.
    ShopItemPricePtr Price() const override;
    ConsumablePtr Consumable() const override { return _consumable; }
    std::vector<ViewPropertyPtr> ViewProperties() const override { return {}; }

    const Engine::Sprite& CannonSprite() const override { return _cannonSprite; }
    const GameCore::CannonData& CannonData() const override { return _cannonData; }
    const GameCore::CannonPremiumModifierData* ModifierData() const override { return _modifierData; }
    // An empty optional means that no discount applies; test it before reading a cost.
    const std::optional<GameCore::DiscountCostData>& DiscountCostData() const override { return _discountCostData; }
    // Hands out the function, not a text, so a view can call it again and show a running countdown
    // without a new item.
    const std::function<std::string()>& RemainingTimeTextFunc() const override { return _remainingTimeText; }

private:
    GameCore::CannonData _cannonData;
    Engine::Sprite _cannonSprite;
    // Not owned: the item never deletes it, and destroying the data first would leave this pointer
    // dangling.
    const GameCore::CannonPremiumModifierData* _modifierData;
    std::optional<GameCore::DiscountCostData> _discountCostData;
    std::function<std::string()> _remainingTimeText;
    ConsumablePtr _consumable;
};

class ShopItem_StarterPack final
    : public RecordItem<ShopItemData_StarterPack, ShopSectionKeys::Promo, ShopItemLayout::SpecialOffer>,
      public virtual IShopItem_StarterPack,
      public virtual IShopItemWithNotification {
public:
    ShopItem_StarterPack(Engine::Ref<Engine::Component> runner, std::shared_ptr<const ShopItemData_StarterPack> data,
                         Engine::Ref<StarterPackPurchaseController> controller);

    bool IsAllowedToBuy() const override;
    // Constant, so the pack never raises a notification, even while it can be bought.
    bool IsNotificationActive() const override { return false; }

    bool IsPurchased() const override;
    const std::string& PromoTitleKey() const override { return _data->PromoTitleKey(); }
    // The record's benefit percentage under the interface's name; there is no separate value to
    // keep in step.
    int ValuePercent() const override { return _data->BenefitPercent(); }
    int PromoImageVariant() const override { return _data->PromoImageVariant(); }
    const Engine::Sprite& Image() const override { return _data->Image(); }

private:
    void OnStatusChanged();

    // Its type is only declared in this header, so the methods that call it must be defined where
    // the full class is included.
    Engine::Ref<StarterPackPurchaseController> _controller;
};

class ShopItem_ResourcePromo final
    : public RecordItem<ShopItemData_ResourcePromo, ShopSectionKeys::Promo, ShopItemLayout::SpecialOffer>,
      public virtual IShopItem_ResourcePromo {
public:
    /// The controller is the promotion's own; the item reads only its record.
    ShopItem_ResourcePromo(Engine::Ref<Engine::Component> runner,
                           std::shared_ptr<const ShopItemData_ResourcePromo> data,
                           Engine::Ref<ResourcePromoController> controller)
        : RecordItem(std::move(runner), std::move(data)), _controller(std::move(controller)) {}

    // Returns a reference, so the record must return one as well: a sprite returned by value would
    // be destroyed before the caller could use it.
    const Engine::Sprite& Sprite() const override { return _data->Sprite(); }
    const std::string& PromoTitleKey() const override { return _data->PromoTitleKey(); }
    int Benefit() const override { return _data->Benefit(); }

private:
    Engine::Ref<ResourcePromoController> _controller;
};

// Sits in the promotion section like the special offers, but on a small card. All its answers come
// from `RecordItem`; the class adds only its interface.
class ShopItem_StartCannon final
    : public RecordItem<ShopItemData_StartCannon, ShopSectionKeys::Promo, ShopItemLayout::Small>,
      public virtual IShopItem_StartCannon {
public:
    ShopItem_StartCannon(Engine::Ref<Engine::Component> runner, std::shared_ptr<const ShopItemData_StartCannon> data)
        : RecordItem(std::move(runner), std::move(data)) {}
};

}  // namespace Vuroza::Shop

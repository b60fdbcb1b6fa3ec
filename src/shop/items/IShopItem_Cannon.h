#pragma once

#include <functional>
#include <optional>

#include "game/configs/CannonConfigs.h"
#include "game/economy/CostData.h"
#include "shop/controllers/DailyPurchaseController.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/model/Shop.h"

/// What the screens and offers see of the game's shop items; `ShopItems.h` has the items the controller makes.
namespace Vuroza::Shop {

using Template::Shop::Impl::ConsumablePtr;
using Template::Shop::Impl::IShopItemWithNotification;
using Template::Shop::Impl::IShopItemWithProperties;

/// Every item of the game's shop: where the shop screen shows it, and on what kind of card.
class IShopItem_Cannon : public virtual IShopItemWithProperties, public virtual Template::Shop::IShopItemManageable {
public:
    virtual ShopSectionKeys ShopSectionKey() const = 0;
    virtual ShopItemLayout Layout() const = 0;
};

/// One resource.
class IShopItem_Resource : public virtual IShopItem_Cannon {
public:
    std::shared_ptr<CannonResource> ResourceConsumable() const {
        return std::dynamic_pointer_cast<CannonResource>(Consumable());
    }
    virtual Engine::Sprite Sprite() const = 0;
};

class IShopItem_Gold : public virtual IShopItem_Resource {};
class IShopItem_Silver : public virtual IShopItem_Resource {};

class IShopItem_UnlimitedResource : public virtual IShopItem_Cannon {
public:
    virtual float Seconds() const = 0;
    virtual GameCore::ResourceType ResourceType() const = 0;
};

/// Free once a day, then a few times for an ad.
class IShopItem_Daily : public virtual IShopItem_Cannon {
public:
    virtual DailyResourceStatus Status() const = 0;
    virtual float SecondsBeforeReload() const = 0;
    virtual int ForAdsLeft() const = 0;
    virtual int ForAdsAmountMax() const = 0;

    Engine::Event<std::shared_ptr<IShopItem_Daily>> StateChangedEvent;
};

class IShopItem_DailyGold : public virtual IShopItem_Daily {
public:
    int GoldForAdsLeft() const { return ForAdsLeft(); }
    int GoldForAdsAmountMax() const { return ForAdsAmountMax(); }
};

class IShopItem_DailySilver : public virtual IShopItem_Daily {
public:
    int SilverForAdsLeft() const { return ForAdsLeft(); }
    int SilverForAdsAmountMax() const { return ForAdsAmountMax(); }
};

class IShopItem_NoAds : public virtual IShopItem_Cannon {
public:
    virtual bool IsNoAdsPurchased() const = 0;
    virtual int BenefitPercent() const = 0;

    Engine::Event<std::shared_ptr<IShopItem_NoAds>> StateChangedEvent;
};

/// Days of the subscription.
class IShopItem_Premium : public virtual IShopItem_Cannon {};

class IShopItem_PremiumCannon : public virtual IShopItem_Cannon {
public:
    virtual const Engine::Sprite& CannonSprite() const = 0;
    virtual const GameCore::CannonData& CannonData() const = 0;
    virtual const GameCore::CannonPremiumModifierData* ModifierData() const = 0;
    virtual const std::optional<GameCore::DiscountCostData>& DiscountCostData() const = 0;
    /// The promotion's time left, as the card shows it.
    virtual const std::function<std::string()>& RemainingTimeTextFunc() const = 0;
};

class IShopItem_StarterPack : public virtual IShopItem_Cannon {
public:
    virtual bool IsPurchased() const = 0;
    virtual const std::string& PromoTitleKey() const = 0;
    virtual int ValuePercent() const = 0;
    virtual int PromoImageVariant() const = 0;
    virtual const Engine::Sprite& Image() const = 0;

    Engine::Event<std::shared_ptr<IShopItem_StarterPack>> PurchasedStatusChangedEvent;
};

class IShopItem_StartCannon : public virtual IShopItem_Cannon {};

/// Resources at a discount, for a while.
class IShopItem_ResourcePromo : public virtual IShopItem_Cannon {
public:
    std::shared_ptr<CannonResource> ResourceConsumable() const {
        return std::dynamic_pointer_cast<CannonResource>(Consumable());
    }
    virtual const Engine::Sprite& Sprite() const = 0;
    virtual const std::string& PromoTitleKey() const = 0;
    virtual int Benefit() const = 0;
};

}  // namespace Vuroza::Shop

/*
 * Holds the read-only descriptions from which shop items are built, one class for each kind of
 * offer. They share the interface `IShopItemData_Cannon`, which gives the key, and reach the game
 * in a `ShopDataSource` that wraps an ordered list of pointers to them. Records with a price and
 * one specific good build on `PricedRecord`, while resource records keep the good under its
 * general type. Fields are private with getters, and the `Describe` hooks are what list them for
 * filling. The item classes then read a record through a pointer to const.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/content/Enum.h"
#include "engine/scene/Object.h"
#include "shop/items/Goods.h"

// The catalogue's descriptions of the offers, written in content/configs/shop/.

namespace Vuroza::Shop {

using Template::Shop::Impl::ShopItemPricePtr;
using Template::Shop::Impl::ViewPropertyPtr;

/// The section of the shop screen that shows an item. The names also name rewarded-ad placements.
enum class ShopSectionKeys { Promo, Gold, Coins, Energy, Experience };
// Repeats the enumerators, so a new section has to be added in both places to have a name.
ENUM_NAMES(ShopSectionKeys, Promo, Gold, Coins, Energy, Experience);

enum class ShopItemLayout { Small, Vertical_2in1, SpecialOffer };
ENUM_NAMES(ShopItemLayout, Small, Vertical_2in1, SpecialOffer);

// The least a catalogue entry offers. Anything beyond the key is found by casting to the concrete
// record.
class IShopItemData_Cannon {
public:
    // Virtual so that deleting through the interface also destroys the derived record's strings,
    // pointers and sprites.
    virtual ~IShopItemData_Cannon() = default;
    virtual std::string ShopItemKey() const = 0;
};
using ShopItemDataPtr = std::shared_ptr<IShopItemData_Cannon>;

// Base for records that store their key themselves; the daily records keep their own copy and
// bypass it.
class ShopItemData_Cannon : public IShopItemData_Cannon {
public:
    static void Describe(Engine::Fields<ShopItemData_Cannon>& fields);

    std::string ShopItemKey() const override { return _key; }

private:
    std::string _key;
};

/// One resource for any price.
class ShopItemData_Resource : public ShopItemData_Cannon {
public:
    static void Describe(Engine::Fields<ShopItemData_Resource>& fields);

    ShopSectionKeys ShopSectionKey() const { return _shopSectionKey; }
    ShopItemLayout Layout() const { return _shopItemLayout; }
    const ShopItemPricePtr& Price() const { return _price; }
    /// A `CannonResource`, or for unlimited time an `UnlimitedResourceTime`.
    const std::shared_ptr<IShopItemConsumable>& Consumable() const { return _consumable; }
    const std::vector<ViewPropertyPtr>& ViewProperties() const { return _properties; }
    const Engine::Sprite& Sprite() const { return _sprite; }

private:
    // The content must name a section, so this value stands just until the field is filled.
    ShopSectionKeys _shopSectionKey = ShopSectionKeys::Promo;
    // Optional in the content: a record that omits it gets the `Small` card.
    ShopItemLayout _shopItemLayout = ShopItemLayout::Small;
    ShopItemPricePtr _price;
    // Typed by the interface because the good differs by record. In a
    // `ShopItemData_UnlimitedResource` it must be a non-null `UnlimitedResourceTime`, since
    // `ShopItem_UnlimitedResource` dereferences it and casts to that type.
    std::shared_ptr<IShopItemConsumable> _consumable;
    std::vector<ViewPropertyPtr> _properties;
    Engine::Sprite _sprite;
};

// This and the next two add no fields. The distinct types let an item ask for its own kind of
// record, as the constructor of `ShopItem_UnlimitedResource` does.
class ShopItemData_Gold final : public ShopItemData_Resource {};
class ShopItemData_Silver final : public ShopItemData_Resource {};
class ShopItemData_UnlimitedResource final : public ShopItemData_Resource {};

template <class Good>
class PricedRecord;

/// Lists the two fields of a `PricedRecord`.
template <class Record, class Good>
void DescribePriced(Engine::Fields<Record>& fields);

/// A record with a price and a good, and nothing to show besides.
template <class Good>
class PricedRecord : public ShopItemData_Cannon {
public:
    // The pointer is to the general price type, so the same record class serves money, resources
    // or any other kind of price.
    const ShopItemPricePtr& Price() const { return _price; }
    const std::shared_ptr<Good>& Consumable() const { return _consumable; }

private:
    // Befriends every specialisation of the helper, whatever the record and good, so that it can
    // take pointers to the private fields below.
    template <class Record, class G>
    friend void DescribePriced(Engine::Fields<Record>& fields);

    ShopItemPricePtr _price;
    // Typed as the exact good, so readers need no cast, unlike with `ShopItemData_Resource`.
    std::shared_ptr<Good> _consumable;
};

class ShopItemData_NoAds final : public PricedRecord<NoAds> {
public:
    static void Describe(Engine::Fields<ShopItemData_NoAds>& fields);

    int BenefitPercent() const { return benefitPercent; }

private:
    // A figure from the content, not worked out from the price; 0 when omitted.
    int benefitPercent = 0;
};

class ShopItemData_Premium final : public PricedRecord<PremiumConsumable> {
public:
    static void Describe(Engine::Fields<ShopItemData_Premium>& fields);

    bool CanShowInShop() const { return _canShowInShop; }

private:
    // True unless the content says otherwise, so hiding a subscription from the shop takes an
    // explicit false.
    bool _canShowInShop = true;
};

/// Made by the shop controller for a promotion, empty.
class ShopItemData_PremiumCannon final : public ShopItemData_Cannon {
public:
    // Computed on demand from the type and id below and then cached; the first call gives
    // `Artillery` with id 0 if neither has been changed.
    GameCore::CannonKey CannonKey() const;
    const Engine::Sprite& SpriteAssetReference() const { return _spriteAssetReference; }

private:
    GameCore::CannonType _cannonType = GameCore::CannonType::Artillery;
    int _id = 0;
    // Mutable so the const getter can fill it. Empty means not yet computed, which no key value
    // has to be reserved for.
    mutable std::optional<GameCore::CannonKey> _cannonKey;
    Engine::Sprite _spriteAssetReference;
};

/// Dormant: no promotion of resources is ever active.
class ShopItemData_ResourcePromo final : public ShopItemData_Cannon {
public:
    static void Describe(Engine::Fields<ShopItemData_ResourcePromo>& fields);

    const ShopItemPricePtr& Price() const { return price; }
    // Typed as `CannonResource`, so this record takes amounts of a resource but not unlimited
    // time.
    const std::shared_ptr<CannonResource>& Consumable() const { return consumable; }
    const Engine::Sprite& Sprite() const { return _sprite; }
    const std::string& PromoTitleKey() const { return promoTitleKey; }
    int Benefit() const { return benefit; }
    int Index() const { return index; }

private:
    ShopItemPricePtr price;
    std::shared_ptr<CannonResource> consumable;
    Engine::Sprite _sprite;
    std::string promoTitleKey;
    int benefit = 0;
    int index = 0;
};

class ShopItemData_StartCannon final : public PricedRecord<StartCannon> {
public:
    static void Describe(Engine::Fields<ShopItemData_StartCannon>& fields);
};

class ShopItemData_SafeGold final : public PricedRecord<SafeGold> {
public:
    static void Describe(Engine::Fields<ShopItemData_SafeGold>& fields);
};

// Not final, because `ShopItemData_ResourcePack` reuses it whole.
class ShopItemData_StarterPack : public PricedRecord<StarterPack> {
public:
    static void Describe(Engine::Fields<ShopItemData_StarterPack>& fields);

    const Engine::Sprite& Image() const { return _image; }
    int PromoImageVariant() const { return promoImageVariant; }
    int SortingOrder() const { return sortingOrder; }
    const std::string& PromoTitleKey() const { return promoTitleKey; }
    int BenefitPercent() const { return benefitPercent; }
    bool WaitForLobby() const { return waitForLobby; }
    bool WaitForRestart() const { return waitForRestart; }

private:
    Engine::Sprite _image;
    int promoImageVariant = 0;
    // Required in the content, unlike the other display fields, so an author has to decide the
    // order.
    int sortingOrder = 0;
    std::string promoTitleKey;
    int benefitPercent = 0;
    bool waitForLobby = false;
    bool waitForRestart = false;
};

class ShopItemData_ResourcePack final : public ShopItemData_StarterPack {};

/// So much free, then so many times for an ad, each day.
class ShopItemData_DailyResource : public IShopItemData_Cannon {
public:
    static void Describe(Engine::Fields<ShopItemData_DailyResource>& fields);

    // Implemented again here because this class skips `ShopItemData_Cannon`. It stores no price or
    // good either: `ShopItem_DailyBase` makes both, the good from the amount below.
    std::string ShopItemKey() const override { return _key; }
    int RewardResourceAmount() const { return _rewardResourceAmount; }

private:
    std::string _key;
    // Applies when the content gives no amount: a `ShopItemData_DailyGold` with a key alone leads
    // to a `Gold` good of 10.
    int _rewardResourceAmount = 10;
};

class ShopItemData_DailyGold final : public ShopItemData_DailyResource {};
class ShopItemData_DailySilver final : public ShopItemData_DailyResource {};

/// What one back-end's shop sells, in the order the shop lists it.
struct CannonShopData {
    static void Describe(Engine::Fields<CannonShopData>& fields);

    const std::vector<ShopItemDataPtr>& ItemDescriptions() const { return _itemDescriptions; }

    // The vector keeps the order of the content. Its pointers share ownership, so a record lives
    // on while an item still holds it.
    std::vector<ShopItemDataPtr> _itemDescriptions;
};

/// `content/configs/shop/`: a catalogue.
class ShopDataSource : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<ShopDataSource>& fields);

    const CannonShopData& ShopData() const { return _shopData; }

private:
    CannonShopData _shopData;
};

}  // namespace Vuroza::Shop

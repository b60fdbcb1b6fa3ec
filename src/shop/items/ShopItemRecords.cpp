/*
 * Lists the fields of the catalogue's records for the content system and registers their types
 * under a parent. A record's `Describe` names its own fields, while those of a registered parent
 * stay in the parent's `Describe`. `PricedRecord` is not registered, so records built on it call
 * `DescribePriced` first and then add what is theirs. `CannonKey()` is the one piece of run-time
 * logic here.
 */
#include "shop/items/ShopItemRecords.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace Vuroza::Shop {

REGISTER_TYPE(ShopItemData_Cannon, IShopItemData_Cannon);
// The key is listed here once for the records registered below this type, so their own hooks do
// not repeat it.
void ShopItemData_Cannon::Describe(Fields<ShopItemData_Cannon>& fields) {
    fields.Required("key", &ShopItemData_Cannon::_key);
}

REGISTER_TYPE(ShopItemData_Resource, ShopItemData_Cannon);
// Section, price and good must be present. Layout, properties and sprite may be left out and then
// keep the defaults from the header.
void ShopItemData_Resource::Describe(Fields<ShopItemData_Resource>& fields) {
    fields.Required("shopSectionKey", &ShopItemData_Resource::_shopSectionKey)
        .Add("shopItemLayout", &ShopItemData_Resource::_shopItemLayout)
        .Required("price", &ShopItemData_Resource::_price)
        .Required("consumable", &ShopItemData_Resource::_consumable)
        .Add("properties", &ShopItemData_Resource::_properties)
        .Add("sprite", &ShopItemData_Resource::_sprite);
}

// These three have no `Describe` of their own; name lookup finds the one inherited from
// `ShopItemData_Resource`.
REGISTER_TYPE(ShopItemData_Gold, ShopItemData_Resource);
REGISTER_TYPE(ShopItemData_Silver, ShopItemData_Resource);
REGISTER_TYPE(ShopItemData_UnlimitedResource, ShopItemData_Resource);

// Shared by records that derive from `PricedRecord<Good>`, and able to reach its private fields as
// a friend.
template <class Record, class Good>
void DescribePriced(Fields<Record>& fields) {
    // A pointer to a base's member has the base as its class, so the casts turn it into a member
    // of `Record`, to match `Fields<Record>`. This needs `PricedRecord<Good>` to be an
    // unambiguous, non-virtual base.
    fields.Required("price", static_cast<ShopItemPricePtr Record::*>(&PricedRecord<Good>::_price))
        .Required("consumable", static_cast<std::shared_ptr<Good> Record::*>(&PricedRecord<Good>::_consumable));
}

// The parent given is `ShopItemData_Cannon`, skipping the `PricedRecord` between them, which is
// why its two fields are listed through the helper.
REGISTER_TYPE(ShopItemData_NoAds, ShopItemData_Cannon);
void ShopItemData_NoAds::Describe(Fields<ShopItemData_NoAds>& fields) {
    DescribePriced<ShopItemData_NoAds, NoAds>(fields);
    fields.Add("benefitPercent", &ShopItemData_NoAds::benefitPercent);
}

REGISTER_TYPE(ShopItemData_Premium, ShopItemData_Cannon);
void ShopItemData_Premium::Describe(Fields<ShopItemData_Premium>& fields) {
    DescribePriced<ShopItemData_Premium, PremiumConsumable>(fields);
    fields.Add("canShowInShop", &ShopItemData_Premium::_canShowInShop);
}

// Builds the key on the first call and keeps it, so a later change of type or id would not show.
// Although const, the first call writes the cache and must not run on two threads at once.
GameCore::CannonKey ShopItemData_PremiumCannon::CannonKey() const {
    if (!_cannonKey) _cannonKey = GameCore::CannonKey{_cannonType, _id};
    return *_cannonKey;
}

REGISTER_TYPE(ShopItemData_ResourcePromo, ShopItemData_Cannon);
// Derives from `ShopItemData_Cannon` directly and lists its own price and good, without
// `DescribePriced`.
void ShopItemData_ResourcePromo::Describe(Fields<ShopItemData_ResourcePromo>& fields) {
    fields.Required("price", &ShopItemData_ResourcePromo::price)
        .Required("consumable", &ShopItemData_ResourcePromo::consumable)
        .Add("sprite", &ShopItemData_ResourcePromo::_sprite)
        .Add("promoTitleKey", &ShopItemData_ResourcePromo::promoTitleKey)
        .Add("benefit", &ShopItemData_ResourcePromo::benefit)
        .Required("index", &ShopItemData_ResourcePromo::index);
}

REGISTER_TYPE(ShopItemData_StartCannon, ShopItemData_Cannon);
void ShopItemData_StartCannon::Describe(Fields<ShopItemData_StartCannon>& fields) {
    DescribePriced<ShopItemData_StartCannon, StartCannon>(fields);
}

REGISTER_TYPE(ShopItemData_SafeGold, ShopItemData_Cannon);
void ShopItemData_SafeGold::Describe(Fields<ShopItemData_SafeGold>& fields) {
    DescribePriced<ShopItemData_SafeGold, SafeGold>(fields);
}

REGISTER_TYPE(ShopItemData_StarterPack, ShopItemData_Cannon);
// `sortingOrder` is required besides the price and good; the rest falls back to 0, false or an
// empty text or sprite.
void ShopItemData_StarterPack::Describe(Fields<ShopItemData_StarterPack>& fields) {
    DescribePriced<ShopItemData_StarterPack, StarterPack>(fields);
    fields.Add("image", &ShopItemData_StarterPack::_image)
        .Add("promoImageVariant", &ShopItemData_StarterPack::promoImageVariant)
        .Required("sortingOrder", &ShopItemData_StarterPack::sortingOrder)
        .Add("promoTitleKey", &ShopItemData_StarterPack::promoTitleKey)
        .Add("benefitPercent", &ShopItemData_StarterPack::benefitPercent)
        .Add("waitForLobby", &ShopItemData_StarterPack::waitForLobby)
        .Add("waitForRestart", &ShopItemData_StarterPack::waitForRestart);
}

// Uses the starter pack's fields unchanged; the separate name just gives such packs a type of
// their own.
REGISTER_TYPE(ShopItemData_ResourcePack, ShopItemData_StarterPack);

REGISTER_TYPE(ShopItemData_DailyResource, IShopItemData_Cannon);
// Its parent is the bare interface, so the key has to be listed here. The lower bound belongs to
// the reward amount, which may be 0 but not negative; left out, it stays 10.
void ShopItemData_DailyResource::Describe(Fields<ShopItemData_DailyResource>& fields) {
    fields.Required("key", &ShopItemData_DailyResource::_key)
        .Add("rewardResourceAmount", &ShopItemData_DailyResource::_rewardResourceAmount)
        .NotBelow(0);
}
REGISTER_TYPE(ShopItemData_DailyGold, ShopItemData_DailyResource);
REGISTER_TYPE(ShopItemData_DailySilver, ShopItemData_DailyResource);

// Needs no registered name, being held by value inside `ShopDataSource` and not chosen by type.
void CannonShopData::Describe(Fields<CannonShopData>& fields) {
    fields.Required("itemDescriptions", &CannonShopData::_itemDescriptions);
}

REGISTER_TYPE(ShopDataSource, DataAsset);
void ShopDataSource::Describe(Fields<ShopDataSource>& fields) {
    fields.Required("shopData", &ShopDataSource::_shopData);
}

}  // namespace Vuroza::Shop

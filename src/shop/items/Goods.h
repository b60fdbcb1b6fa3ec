/*
 * Defines the goods that shop offers hand over, the prices paid in the player's own currencies and
 * a sticker for a card, as small value holders behind the shop model's interfaces. Goods and
 * prices that carry an amount get their currency from a virtual `Type()` and convert to `Resource`
 * from the two. Types with a `Describe` hook start from default values and have their private
 * fields listed there, while `PremiumCannonConsumable` takes its gun in the constructor. The free
 * functions at the end translate between these objects and the economy's `Resource` and
 * `ResourcePack`.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/economy/Resource.h"
#include "game/economy/ResourcePack.h"
#include "meta/upgrades/CannonData.h"
#include "shop/model/Prices.h"

namespace Engine {
// Declared without a body because the `Describe` hooks below take it by reference; a source file
// that defines one needs the full template from `engine/content/Fields.h`.
template <class T>
class Fields;
}

/// What the game's shop items deliver and cost.
namespace Vuroza::Shop {

using GameCore::Resource;
using GameCore::ResourcePack;
using GameCore::ResourceType;
using Template::Shop::Impl::IShopItemConsumable;

/// A good that promotion offers deliver.
class IPromoConsumable : public virtual IShopItemConsumable {};

/// An amount of one resource.
class CannonResource : public virtual IShopItemConsumable {
public:
    // Static member of the class, so it can name the private `_amount` while outside code has just
    // the read accessors.
    static void Describe(Engine::Fields<CannonResource>& fields);

    // Leaves the amount at 0 until the described field is filled in.
    CannonResource() = default;
    explicit CannonResource(int64_t amount) : _amount(amount) {}

    // Pure here, so it must not be called while a `CannonResource` is being constructed; the
    // concrete good supplies the answer.
    virtual ResourceType Type() const = 0;
    /// The same good with the amount scaled, rounded to the nearest, halves to even.
    virtual std::shared_ptr<CannonResource> CloneMultiplied(float factor) const = 0;

    int64_t Amount() const { return _amount; }
    // Implicit on purpose of use: a good can be passed wherever a `Resource` is expected. The type
    // comes from the virtual call, so the conversion is right through a base reference too.
    operator Resource() const { return {Type(), _amount}; }

private:
    int64_t _amount = 0;
};

// Supplies the key, the type and the cloning for a concrete good from its template arguments.
// `Self` is the deriving class, still incomplete when this base is instantiated, so it may be used
// inside member bodies but not for a data member held by value.
template <class Self, ResourceType ResourceKind, const char* KeyText>
class ResourceGood : public CannonResource {
public:
    using CannonResource::CannonResource;

    // Gives the key without an object, for instance "gold" from `Gold::KeyStatic()`; `Key()`
    // returns the same text through the interface.
    static std::string KeyStatic() { return KeyText; }
    std::string Key() const override { return KeyText; }
    ResourceType Type() const override { return ResourceKind; }
    std::shared_ptr<CannonResource> CloneMultiplied(float factor) const override;
};

namespace Keys {
// Named arrays, since a string literal cannot be a template argument. `inline constexpr` gives
// them one address across the program, so `ResourceGood<...>` is the same type in every source
// file.
inline constexpr char Silver[] = "coin";
inline constexpr char Gold[] = "gold";
inline constexpr char Energy[] = "energy";
inline constexpr char Experience[] = "experience";
}  // namespace Keys

// Neither the key "coin" nor the type `SoftCurrency` follows the class name. `Silver(50)` converts
// to a `Resource` of `SoftCurrency` and 50.
class Silver final : public ResourceGood<Silver, ResourceType::SoftCurrency, Keys::Silver> {
public:
    using ResourceGood::ResourceGood;
};
class Gold final : public ResourceGood<Gold, ResourceType::HardCurrency, Keys::Gold> {
public:
    using ResourceGood::ResourceGood;
};
class Energy final : public ResourceGood<Energy, ResourceType::EnergyCurrency, Keys::Energy> {
public:
    using ResourceGood::ResourceGood;
};
// Its key is not among the three that `CurrencyKeyToResourceType` documents as accepted.
class Experience final : public ResourceGood<Experience, ResourceType::PlayerEXP, Keys::Experience> {
public:
    using ResourceGood::ResourceGood;
};

/// A one-time bundle.
class StarterPack final : public IPromoConsumable {
public:
    static void Describe(Engine::Fields<StarterPack>& fields);

    std::string Key() const override { return "starterPack"; }
    const std::vector<std::shared_ptr<CannonResource>>& CurrencyReward() const { return _currencyReward; }

private:
    // Held by pointer to the abstract base, so one bundle can mix silver, gold, energy and
    // experience. Empty until filled.
    std::vector<std::shared_ptr<CannonResource>> _currencyReward;
};

/// Ads off for good, with a bonus.
class NoAds final : public IPromoConsumable {
public:
    static void Describe(Engine::Fields<NoAds>& fields);

    std::string Key() const override { return "noAds"; }
    const std::vector<std::shared_ptr<CannonResource>>& CurrencyReward() const { return _currencyReward; }

private:
    std::vector<std::shared_ptr<CannonResource>> _currencyReward;
};

/// A span in which a resource is not used up.
class UnlimitedResourceTime final : public virtual IShopItemConsumable {
public:
    static void Describe(Engine::Fields<UnlimitedResourceTime>& fields);

    std::string Key() const override { return "unlimitedResourceTime"; }
    // Not an override: this good is no `CannonResource`, so a `dynamic_pointer_cast` to that type
    // gives null and callers must cast to `UnlimitedResourceTime` instead.
    ResourceType Type() const { return _resourceType; }
    float Seconds() const { return _seconds; }

private:
    // The resource that stays unspent; energy unless the content names another.
    ResourceType _resourceType = ResourceType::EnergyCurrency;
    float _seconds = 0;
};

/// A premium gun.
class PremiumCannonConsumable final : public IPromoConsumable {
public:
    // Takes the gun by value and moves it in. Declaring this constructor removes the default one,
    // so the good cannot exist without its gun data.
    explicit PremiumCannonConsumable(GameCore::CannonData cannonReward) : _cannonReward(std::move(cannonReward)) {}

    std::string Key() const override { return "premiumCannonConsumable"; }
    const GameCore::CannonData& CannonReward() const { return _cannonReward; }

private:
    GameCore::CannonData _cannonReward;
};

/// Days of the subscription.
class PremiumConsumable final : public IPromoConsumable {
public:
    static void Describe(Engine::Fields<PremiumConsumable>& fields);

    std::string Key() const override { return "premiumConsumable"; }
    int Days() const { return _days; }

private:
    int _days = 0;
};

/// The start offer's gun.
class StartCannon final : public IPromoConsumable {
public:
    // Carries no data beyond its key, whose text differs from the class name.
    std::string Key() const override { return "startCannonConsumable"; }
};

// A marker good: it holds no amount of gold itself, just a key to tell it by.
class SafeGold final : public IPromoConsumable {
public:
    std::string Key() const override { return "safeGoldConsumable"; }
};

/// A price in the player's own resources.
class IInGameResourcePrice : public virtual Template::Shop::Impl::ShopItemPrices::IShopItemPrice_InGameResource {
public:
    virtual ResourceType Type() const = 0;
    virtual int64_t Amount() const = 0;
};

// Stores the amount and leaves `Type()` abstract, so it cannot be created on its own; the two
// final classes below fix the currency.
class ResourcePrice : public virtual IInGameResourcePrice {
public:
    static void Describe(Engine::Fields<ResourcePrice>& fields);

    ResourcePrice() = default;
    explicit ResourcePrice(int64_t amount) : _amount(amount) {}

    int64_t Amount() const override { return _amount; }
    // Hands over the stored 64-bit amount with the currency of the concrete class, as
    // `HardCurrencyPrice(30)` gives `HardCurrency` and 30.
    operator Resource() const { return {Type(), _amount}; }

private:
    int64_t _amount = 0;
};

// Joins the stored amount with the shop model's own soft-currency interface, so code that knows
// just the model can still recognise the currency by type.
class SoftCurrencyPrice final : public ResourcePrice,
                                public Template::Shop::Impl::ShopItemPrices::IShopItemPrice_SoftCurrency {
public:
    using ResourcePrice::ResourcePrice;
    ResourceType Type() const override { return ResourceType::SoftCurrency; }
};

class HardCurrencyPrice final : public ResourcePrice,
                                public Template::Shop::Impl::ShopItemPrices::IShopItemPrice_HardCurrency {
public:
    using ResourcePrice::ResourcePrice;
    ResourceType Type() const override { return ResourceType::HardCurrency; }
};

/// An orange sticker on a card.
class RoundLabelProperty final : public Template::Shop::Impl::IShopItemViewProperty {
public:
    static void Describe(Engine::Fields<RoundLabelProperty>& fields);

    RoundLabelProperty() = default;
    // Both texts are taken by value and moved in, so a caller passing temporaries pays for no
    // extra copy.
    RoundLabelProperty(std::string labelText, std::string labelValueText)
        : _labelText(std::move(labelText)), _labelValueText(std::move(labelValueText)) {}

    std::string Key() const override { return "roundLabel"; }
    /// A term.
    const std::string& LabelText() const { return _labelText; }
    const std::string& LabelValueText() const { return _labelValueText; }

private:
    std::string _labelText;
    std::string _labelValueText;
};

/// Conversions between the shop's goods and prices and the game's resources. Each gives a new object.
namespace ResourceToShopCasting {

/// Empty for none, and for goods that are no resources.
ResourcePack ToResourcePack(const std::shared_ptr<IShopItemConsumable>& consumable);
ResourcePack ConsumablesToResourcePack(const Template::Shop::Impl::IShopItemWithProperties& item);
/// The amount passes through single precision, as the shop's tables do.
Resource ToResource(const IInGameResourcePrice& price);
ResourcePack ToResourcePack(const IInGameResourcePrice& price);
// The elements have the general price type, so the compiler also admits prices that are not paid
// in resources.
ResourcePack ToResourcePack(const std::vector<std::shared_ptr<Template::Shop::Impl::IShopItemPrice>>& prices);
/// Silver or gold; anything else throws.
std::shared_ptr<Template::Shop::Impl::IShopItemPrice> ToShopItemPrice(const Resource& resource);
// Plural counterpart of the function above, which handles soft and hard currency alone.
std::vector<std::shared_ptr<Template::Shop::Impl::IShopItemPrice>> ToShopItemPrice(const ResourcePack& pack);
/// "coin", "gold" or "energy"; anything else throws.
ResourceType CurrencyKeyToResourceType(const std::string& key);

}  // namespace ResourceToShopCasting

}  // namespace Vuroza::Shop

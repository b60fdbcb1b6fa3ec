/*
 * Describes the shop's goods and prices to the content reader and converts them to and from the
 * resource packs used for paying and rewarding. Rewards go from a consumable to a pack, and prices
 * go both ways. Kinds that have no counterpart either give an empty pack or throw, depending on
 * the direction, so callers need to know which conversion they use.
 */
#include "shop/items/Goods.h"

#include <cmath>
#include <stdexcept>

#include "engine/content/Fields.h"

using namespace Engine;
using Template::Shop::Impl::IShopItemPrice;

namespace Vuroza::Shop {

namespace {

/// Nearest, halves to the even neighbour, through single precision.
int64_t RoundSingle(float value) { return static_cast<int32_t>(std::lrint(value)); }

}  // namespace

void CannonResource::Describe(Fields<CannonResource>& fields) {
    // Goods that the player pays for: written wrong and read as none, the pack would take its price for nothing.
    fields.Add("amount", &CannonResource::_amount).AtLeast(0);
}

template <class Self, ResourceType ResourceKind, const char* KeyText>
std::shared_ptr<CannonResource> ResourceGood<Self, ResourceKind, KeyText>::CloneMultiplied(float factor) const {
    // Builds a new good of the same concrete type and leaves this one unchanged. Halves go to the
    // even neighbour: 5 times 1.5 is 7.5 and gives 8, while 5 times 0.5 is 2.5 and gives 2. Single
    // precision holds every whole number exactly up to 16,777,216.
    return std::make_shared<Self>(RoundSingle(static_cast<float>(Amount()) * factor));
}

// The body of CloneMultiplied stands in this source file, so each good must be instantiated here
// or other files will not link. A new good needs a line here and a registration below.
template class ResourceGood<Silver, ResourceType::SoftCurrency, Keys::Silver>;
template class ResourceGood<Gold, ResourceType::HardCurrency, Keys::Gold>;
template class ResourceGood<Energy, ResourceType::EnergyCurrency, Keys::Energy>;
template class ResourceGood<Experience, ResourceType::PlayerEXP, Keys::Experience>;

REGISTER_TYPE(CannonResource, IShopItemConsumable);
REGISTER_TYPE(Silver, CannonResource);
REGISTER_TYPE(Gold, CannonResource);
REGISTER_TYPE(Energy, CannonResource);
REGISTER_TYPE(Experience, CannonResource);

REGISTER_TYPE(StarterPack, IShopItemConsumable);
void StarterPack::Describe(Fields<StarterPack>& fields) { fields.Add("currencyReward", &StarterPack::_currencyReward); }

REGISTER_TYPE(NoAds, IShopItemConsumable);
// These currencies are all that ToResourcePack reports for the item; that ads go off is not part
// of the pack.
void NoAds::Describe(Fields<NoAds>& fields) { fields.Add("currencyReward", &NoAds::_currencyReward); }

REGISTER_TYPE(UnlimitedResourceTime, IShopItemConsumable);
void UnlimitedResourceTime::Describe(Fields<UnlimitedResourceTime>& fields) {
    // The bound follows seconds and applies to that field. A duration of 0 is accepted.
    fields.Required("resourceType", &UnlimitedResourceTime::_resourceType)
        .Required("seconds", &UnlimitedResourceTime::_seconds)
        .AtLeast(0);
}

REGISTER_TYPE(PremiumConsumable, IShopItemConsumable);
void PremiumConsumable::Describe(Fields<PremiumConsumable>& fields) {
    fields.Required("days", &PremiumConsumable::_days).AtLeast(0);
}

REGISTER_TYPE(StartCannon, IShopItemConsumable);
REGISTER_TYPE(SafeGold, IShopItemConsumable);

REGISTER_TYPE(ResourcePrice, IShopItemPrice);
REGISTER_TYPE(SoftCurrencyPrice, ResourcePrice);
REGISTER_TYPE(HardCurrencyPrice, ResourcePrice);
// A price written wrong or below 0 would be paid as none and give the pack away.
void ResourcePrice::Describe(Fields<ResourcePrice>& fields) {
    fields.Required("amount", &ResourcePrice::_amount).AtLeast(0);
}

REGISTER_TYPE(RoundLabelProperty, Template::Shop::Impl::IShopItemViewProperty);
void RoundLabelProperty::Describe(Fields<RoundLabelProperty>& fields) {
    fields.Required("labelText", &RoundLabelProperty::_labelText)
        .Add("labelValueText", &RoundLabelProperty::_labelValueText);
}

namespace ResourceToShopCasting {

ResourcePack ToResourcePack(const std::shared_ptr<IShopItemConsumable>& consumable) {
    // Stays empty for null and for goods that are not currencies, such as UnlimitedResourceTime or
    // PremiumConsumable. An empty pack therefore does not mean that the item gives nothing.
    ResourcePack pack;
    const auto addAll = [&](const std::vector<std::shared_ptr<CannonResource>>& rewards) {
        for (const auto& reward : rewards) {
            // A null entry in a reward list is skipped, and the other rewards still count.
            if (reward) pack.Add(Resource(*reward));
        }
    };
    if (const auto resource = std::dynamic_pointer_cast<CannonResource>(consumable)) {
        pack.Add(Resource(*resource));
    } else if (const auto starterPack = std::dynamic_pointer_cast<StarterPack>(consumable)) {
        addAll(starterPack->CurrencyReward());
    } else if (const auto noAds = std::dynamic_pointer_cast<NoAds>(consumable)) {
        addAll(noAds->CurrencyReward());
    }
    return pack;
}

ResourcePack ConsumablesToResourcePack(const Template::Shop::Impl::IShopItemWithProperties& item) {
    return ToResourcePack(item.Consumable());
}

Resource ToResource(const IInGameResourcePrice& price) {
    // Prices take the same single-precision rounding as multiplied goods, so both sides of a sale
    // round alike.
    return {price.Type(), RoundSingle(static_cast<float>(price.Amount()))};
}

ResourcePack ToResourcePack(const IInGameResourcePrice& price) { return ResourcePack(ToResource(price)); }

ResourcePack ToResourcePack(const std::vector<std::shared_ptr<IShopItemPrice>>& prices) {
    ResourcePack pack;
    for (const auto& price : prices) {
        const auto* inGame = dynamic_cast<const IInGameResourcePrice*>(price.get());
        // A null price ends here as well, since the cast then gives null. One unsuitable entry
        // fails the whole list, so no caller gets a pack that charges just part of the price. An
        // empty list gives an empty pack.
        if (!inGame) throw std::logic_error("Not an in-game resource price");
        pack.Add(ToResource(*inGame));
    }
    return pack;
}

std::shared_ptr<IShopItemPrice> ToShopItemPrice(const Resource& resource) {
    // Only silver and gold have a price type. Energy and experience can be goods but not prices,
    // so they throw.
    switch (resource.Key()) {
        case ResourceType::SoftCurrency: return std::make_shared<SoftCurrencyPrice>(resource.Value());
        case ResourceType::HardCurrency: return std::make_shared<HardCurrencyPrice>(resource.Value());
        default: throw std::logic_error(fmt::format("There is no shop price in {}", resource.Key()));
    }
}

std::vector<std::shared_ptr<IShopItemPrice>> ToShopItemPrice(const ResourcePack& pack) {
    std::vector<std::shared_ptr<IShopItemPrice>> prices;
    // One resource without a price type makes the whole conversion throw, and the prices built so
    // far are dropped.
    for (const Resource& resource : pack) prices.push_back(ToShopItemPrice(resource));
    return prices;
}

ResourceType CurrencyKeyToResourceType(const std::string& key) {
    if (key == Silver::KeyStatic()) return ResourceType::SoftCurrency;
    if (key == Gold::KeyStatic()) return ResourceType::HardCurrency;
    if (key == Energy::KeyStatic()) return ResourceType::EnergyCurrency;
    // Experience is a good with a key of its own, yet it is not accepted here and throws like an
    // unknown key. The comparison is exact, including upper and lower case.
    throw std::logic_error("No currency has the key " + key);
}

}  // namespace ResourceToShopCasting

}  // namespace Vuroza::Shop

/*
 * Maps each resource type to its icon, rich-text tag, name and shop section, turns prices into
 * text, and converts packs to and from JSON or text. The icon, tag, name and order lookups read
 * one constant table through PresentationOf, and each caller decides what a missing row means. A
 * pack's line takes each present resource, finds its icon tag through CustomTag and joins the
 * entries with spaces. Nothing here keeps state; the functions that take a target pack change it
 * in place and return it.
 */
#include "game/economy/ResourceHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/configs/ArtCollection.h"
#include "game/configs/EffectCollection.h"
#include "screens/mission/ResourcesFly.h"
#include "shop/items/Goods.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/model/Prices.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/maths/MathUtils.h"
#include "toolkit/text/Loc.h"
#include "toolkit/text/StringUtils.h"

namespace GameCore {

using namespace Engine;

namespace {

struct Presentation {
    ResourceType type;
    int sortingOrder;
    const char* artKey;
    const char* tagSprite;
    const char* term;
};

constexpr Presentation Presentations[] = {
    {ResourceType::SoftCurrency, 2, "coin_icon", "CoinIcon", "Resource.SoftCurrency"},
    {ResourceType::HardCurrency, 1, "gold_icon", "GoldIcon", "Resource.HardCurrency"},
    {ResourceType::EnergyCurrency, 3, "energy_icon_2", "EnergyIcon", "Resource.EnergyCurrency"},
    {ResourceType::PlayerEXP, 4, "experience_icon", "ExperienceIcon", "Resource.ExpCurrency"},
};

// Returns null for a type without a row. GetSortingOrder then gives 0, the tags and names come out
// empty, and IconSprite throws.
const Presentation* PresentationOf(ResourceType type) {
    const Presentation* found = std::ranges::find(Presentations, type, &Presentation::type);
    return found == std::end(Presentations) ? nullptr : found;
}

// With SoftCurrency, "_Outline" and 2 the tag names the sprite CoinIcon_Outline at index 2.
// Outlined icons are separate sprites whose names differ by that suffix.
std::string SpriteTag(ResourceType type, std::string_view suffix, int spriteIndex) {
    const Presentation* presentation = PresentationOf(type);
    return presentation ? fmt::format(R"(<sprite="{0}{1}" index={2}>)", presentation->tagSprite, suffix, spriteIndex)
                        : "";
}

// The first entry for the type decides; a type without one gets the plain icon with the default
// index 1.
std::string CustomTag(ResourceType type, const std::vector<ResourceBbcCustomization>& customizations) {
    const auto custom = std::ranges::find(customizations, type, &ResourceBbcCustomization::ResourceType);
    if (custom == customizations.end()) return ResourceHelper::BBCode(type);
    return custom->IsOutline ? ResourceHelper::BBCodeOutline(type, custom->CodeIndex)
                             : ResourceHelper::BBCode(type, custom->CodeIndex);
}

}  // namespace

int ResourceHelper::GetSortingOrder(ResourceType type) {
    const Presentation* presentation = PresentationOf(type);
    return presentation ? presentation->sortingOrder : 0;
}

Sprite ResourceHelper::IconSprite(ResourceType type) {
    const Presentation* presentation = PresentationOf(type);
    if (!presentation)
        throw std::logic_error(fmt::format("There are no specified sprites for this resource {0}", type));
    return ConfigsProvider::GetConfig<ArtCollection>()->GetIconSprite(presentation->artKey);
}

Ref<FlyingResourcesEffector> ResourceHelper::FlyingResourcesEffector(ResourceType type) {
    const Ref<SceneObject> effect = ConfigsProvider::GetConfig<EffectCollection>()->FlyingResources.Get(type);
    const Ref<GameCore::FlyingResourcesEffector> effector =
        effect ? effect->Get<GameCore::FlyingResourcesEffector>() : nullptr;
    // Reached both when the registry has no effect and when the effect lacks the component; the
    // caller then receives null and has to check for it.
    if (!effector) Log::Error("There is no flying effect for {0}", type);
    return effector;
}

std::string ResourceHelper::BBCode(ResourceType type, int spriteIndex) { return SpriteTag(type, "", spriteIndex); }

std::string ResourceHelper::BBCodeOutline(ResourceType type, int spriteIndex) {
    return SpriteTag(type, "_Outline", spriteIndex);
}

std::string ResourceHelper::GetResourceName(ResourceType type, bool localize, int64_t amount) {
    const Presentation* presentation = PresentationOf(type);
    if (!presentation) return "";
    if (!localize) return presentation->term;
    // The number goes in so that the translation can choose its form, and its digits are then
    // taken out of the result.
    return Text::Replace(Loc::Get(presentation->term, {{"val", amount}}), std::to_string(amount), "");
}

std::string ResourceHelper::GetResourceName(ResourceType type, int64_t count, std::string_view format) {
    const Presentation* presentation = PresentationOf(type);
    if (!presentation) return "";
    // The chosen suffix is part of the term, so HardCurrency needs translations under
    // Resource.HardCurrency_1, Resource.HardCurrency_2 and Resource.HardCurrency_5.
    const std::string name =
        Loc::Localized(presentation->term + StringUtils::GetProperNumeralString(count, "_1", "_2", "_5"));
    return format.empty() ? name : Text::Format(format, count, name);
}

std::string ResourceHelper::GetResourceNameFull(ResourceType type, int64_t count) {
    return GetResourceName(type, count, std::string_view("{0} {1}"));
}

Vuroza::Shop::ShopSectionKeys ResourceHelper::GetShopSection(ResourceType type) {
    using Vuroza::Shop::ShopSectionKeys;
    switch (type) {
        case ResourceType::SoftCurrency: return ShopSectionKeys::Coins;
        case ResourceType::HardCurrency: return ShopSectionKeys::Gold;
        case ResourceType::EnergyCurrency: return ShopSectionKeys::Energy;
        case ResourceType::PlayerEXP: return ShopSectionKeys::Experience;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    throw std::logic_error(fmt::format("Unable to get ShopTabType for ResourceType {0}", type));
}

std::string ResourceHelper::GetPriceText(const Template::Shop::Impl::IShopItemPrice& price) {
    using namespace Template::Shop::Impl;
    using namespace Template::Shop::Impl::ShopItemPrices;
    // The kinds are tried in this order and the first match wins. The store's own text is returned
    // as it is, while 1500 of HardCurrency becomes the GoldIcon_Outline tag at index 2, a space
    // and the grouped number.
    if (const auto* iap = dynamic_cast<const IShopItemPrice_IAP*>(&price)) return iap->PriceLocalized();
    if (const auto* inGame = dynamic_cast<const Vuroza::Shop::IInGameResourcePrice*>(&price)) {
        return Text::Format("{0} {1:N0}", BBCodeOutline(inGame->Type(), 2), inGame->Amount());
    }
    if (dynamic_cast<const ShopItemPrice_Free*>(&price)) return Loc::Get("UI/Common.Free");
    if (dynamic_cast<const ShopItemPrice_ViewAds*>(&price)) {
        return R"(<sprite="AdsIcon" index=0 tint=1> )" + Loc::Get("UI/Common.Free");
    }
    throw std::logic_error("A price of no known kind");
}

JSONObject ResourcePackHelper::ToJSON(const ResourcePack& pack) {
    JSONObject json;
    // The walk passes over empty resources. An unlimited one is written with its amount, even 0,
    // but without the flag, so reading it into a new pack gives a limited resource.
    for (const Resource& resource : pack) json.Add(EnumName(resource.Key()), resource.Value());
    return json;
}

ResourcePack& ResourcePackHelper::FromJSON(ResourcePack& target, const JSONObject& json) {
    for (const auto& [name, amount] : json) {
        // Set replaces the amount held; types that the object does not name keep theirs.
        if (const auto type = ParseEnum<ResourceType>(name)) target.Set(Resource(*type, amount.AsLong()));
    }
    return target;
}

ResourcePack ResourcePackHelper::FromJSON(const JSONObject& json) {
    ResourcePack pack;
    FromJSON(pack, json);
    return pack;
}

ResourcePack& ResourcePackHelper::FromJSONArray(ResourcePack& target, const JSONArray& array) {
    for (const JSONValue& element : array) FromJSON(target, element.AsObject());
    return target;
}

ResourcePack ResourcePackHelper::LerpPacks(const ResourcePack& from, const ResourcePack& to, float progress) {
    if (std::isnan(progress)) progress = 0;

    ResourcePack between;
    // Walks the types rather than either pack, so a type held by only one side moves from or to 0.
    for (const ResourceType type : EnumValues<ResourceType>()) {
        const int64_t amount = MathUtils::LerpLong(from.Amount(type), to.Amount(type), progress);
        // Going from 0 to 100, a progress so small that the result is 0 stores 1, so the type is
        // already present in the pack.
        const bool isMoving = progress > 0 && from.Amount(type) != to.Amount(type);
        between.Set(Resource(type, isMoving && amount == 0 ? 1 : amount));
    }
    return between;
}

std::string ResourcePackHelper::GetBBText(const ResourcePack& pack, bool descending,
                                          const std::vector<ResourceBbcCustomization>& customizations) {
    std::vector<Resource> resources;
    for (const Resource& resource : pack) resources.push_back(resource);
    // Compares the enum values, so PlayerEXP comes first and SoftCurrency last; GetSortingOrder
    // plays no part.
    if (descending) std::ranges::sort(resources, std::greater(), &Resource::Key);

    std::vector<std::string> entries;
    for (const Resource& resource : resources)
        entries.push_back(CustomTag(resource.Key(), customizations) + " " + resource.ToString());
    return Text::Join(entries, " ");
}

std::string ResourcePackHelper::GetBBTextOutlined(const ResourcePack& pack, int spriteIndex) {
    std::vector<ResourceBbcCustomization> outlined;
    // One entry for each present type makes CustomTag pick the outlined icon throughout.
    for (const Resource& resource : pack) outlined.push_back({resource.Key(), spriteIndex, true});
    return GetBBText(pack, false, outlined);
}

std::string ResourcePackHelper::GetRewardText(const ResourcePack& pack, bool descending) {
    return pack.Count() == 0 ? "" : Loc::Localized("UI/Common.Reward") + "  " + GetBBText(pack, descending);
}

}  // namespace GameCore

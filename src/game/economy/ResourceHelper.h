#pragma once

#include <string>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/JSONObject.h"
#include "game/economy/ResourcePack.h"
#include "toolkit/collections/KeyPairs.h"

namespace Template::Shop::Impl {
class IShopItemPrice;
}

namespace Vuroza::Shop {
enum class ShopSectionKeys;
}

namespace GameCore {

class FlyingResourcesEffector;

/// One authored amount: `{key: SoftCurrency, value: 100}`.
struct ResourcePair : Utils::SerializableKeyValuePair<ResourceType, int64_t> {
    Resource GetResource() const { return {Key(), Value()}; }
};

/// How each type of resource is named and pictured.
namespace ResourceHelper {

/// Gold first, from 1.
int GetSortingOrder(ResourceType type);
Engine::Sprite IconSprite(ResourceType type);

/// The rich-text tag of the icon.
std::string BBCode(ResourceType type, int spriteIndex = 1);
std::string BBCodeOutline(ResourceType type, int spriteIndex = 1);

/// The effect that flies the type to the header; none, with an error, if the registry has none.
Engine::Ref<GameCore::FlyingResourcesEffector> FlyingResourcesEffector(ResourceType type);

/// The name's term or, localised, the word in the form that the translation chooses for the amount.
std::string GetResourceName(ResourceType type, bool localize = true, int64_t amount = 0);
/// The name in the plural form for the count. A format that is not empty gets {0} = count and {1} = name.
std::string GetResourceName(ResourceType type, int64_t count, std::string_view format);
/// "5 gold bars"
std::string GetResourceNameFull(ResourceType type, int64_t count);

/// The shop's section that sells the type; a type that no section sells throws.
Vuroza::Shop::ShopSectionKeys GetShopSection(ResourceType type);
/// A price as a button shows it: the store's price, an icon and an amount, or "free" (after an ad's icon).
std::string GetPriceText(const Template::Shop::Impl::IShopItemPrice& price);

}  // namespace ResourceHelper

/// Chooses another icon for one type in a pack's line.
struct ResourceBbcCustomization {
    GameCore::ResourceType ResourceType = GameCore::ResourceType::SoftCurrency;
    int CodeIndex = 1;
    bool IsOutline = false;
};

/// Packs as JSON, as rich text and in between two others.
namespace ResourcePackHelper {

/// The present amounts by type name.
Engine::JSONObject ToJSON(const ResourcePack& pack);
/// Sets the amounts that the object names, skipping other keys. Throws a `JSONError` on an amount that is no number.
ResourcePack& FromJSON(ResourcePack& target, const Engine::JSONObject& json);
ResourcePack FromJSON(const Engine::JSONObject& json);
/// A later object overwrites an earlier one's amount.
ResourcePack& FromJSONArray(ResourcePack& target, const Engine::JSONArray& array);

/// An amount that has begun to move between two different ends is never 0.
ResourcePack LerpPacks(const ResourcePack& from, const ResourcePack& to, float progress);

/// Icon and amount of each present resource, in the pack's order or by descending type.
std::string GetBBText(const ResourcePack& pack, bool descending = false,
                      const std::vector<ResourceBbcCustomization>& customizations = {});
std::string GetBBTextOutlined(const ResourcePack& pack, int spriteIndex);
/// The same after the word "Reward"; empty for an empty pack.
std::string GetRewardText(const ResourcePack& pack, bool descending = false);

}  // namespace ResourcePackHelper
}  // namespace GameCore

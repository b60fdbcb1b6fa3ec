/*
 * Picks the picture for an amount of a resource and fills one reward row with either an amount or
 * a text.
 */
#include "shop/screens/UIPurchaseRewardItem.h"

#include <algorithm>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"

using namespace Engine;

namespace Vuroza::PurchaseRewardScreen {

REGISTER_TYPE(UIPurchaseRewardItem, Component);

void RewardAmountSprite::Describe(Fields<RewardAmountSprite>& fields) {
    fields.Add("minResourceAmount", &RewardAmountSprite::_minResourceAmount)
        .Required("sprite", &RewardAmountSprite::_sprite);
}

void ResourceSpriteCollection::Describe(Fields<ResourceSpriteCollection>& fields) {
    fields.Required("resourceType", &ResourceSpriteCollection::_resourceType)
        .Required("sprites", &ResourceSpriteCollection::_sprites);
}

// A later match overwrites an earlier one, so the entries have to run from the lowest minimum up.
// With minimums 0, 100 and 500, an amount of 250 gives the picture of 100. An amount below each
// minimum gives an empty sprite.
Sprite ResourceSpriteCollection::SpriteFor(int64_t amount) const {
    Sprite found;
    for (const RewardAmountSprite& entry : _sprites) {
        if (entry._minResourceAmount <= amount) found = entry._sprite;
    }
    return found;
}

void UIPurchaseRewardItem::Describe(Fields<UIPurchaseRewardItem>& fields) {
    fields.Required("headerText", &UIPurchaseRewardItem::_headerText)
        .Add("image", &UIPurchaseRewardItem::_image)
        .Add("resourceSpriteCollections", &UIPurchaseRewardItem::_resourceSpriteCollections);
}

void UIPurchaseRewardItem::SetResource(GameCore::ResourceType type, int64_t amount) {
    _headerText->SetText(Text::Format("{0:N0}", amount));
    if (!_image) return;
    const auto collection =
        std::ranges::find(_resourceSpriteCollections, type, &ResourceSpriteCollection::_resourceType);
    // A type with no collection leaves the row's present picture as it is, unlike a collection
    // with no matching entry, which sets an empty one.
    if (collection != _resourceSpriteCollections.end()) _image->SetSprite(collection->SpriteFor(amount));
}

void UIPurchaseRewardItem::Set(const std::string& title, Sprite sprite) {
    _headerText->SetText(title);
    if (_image) _image->SetSprite(std::move(sprite));
}

}  // namespace Vuroza::PurchaseRewardScreen

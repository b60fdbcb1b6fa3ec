#pragma once

#include <string>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "game/economy/Resource.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Vuroza::PurchaseRewardScreen {

/// A picture for amounts from a minimum up.
struct RewardAmountSprite {
    static void Describe(Engine::Fields<RewardAmountSprite>& fields);

    int _minResourceAmount = 0;
    Engine::Sprite _sprite;
};

/// The pictures of one resource by amount: the last entry whose minimum the amount reaches.
struct ResourceSpriteCollection {
    static void Describe(Engine::Fields<ResourceSpriteCollection>& fields);

    Engine::Sprite SpriteFor(int64_t amount) const;

    GameCore::ResourceType _resourceType = GameCore::ResourceType::SoftCurrency;
    std::vector<RewardAmountSprite> _sprites;
};

/// One row of what was received: an amount of a resource, or a text with an icon.
class UIPurchaseRewardItem : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIPurchaseRewardItem>& fields);

    void SetResource(GameCore::ResourceType type, int64_t amount);
    void Set(const std::string& title, Engine::Sprite sprite);

private:
    Engine::Ref<Engine::Label> _headerText;
    Engine::Ref<Engine::Image> _image;
    std::vector<ResourceSpriteCollection> _resourceSpriteCollections;
};

}  // namespace Vuroza::PurchaseRewardScreen

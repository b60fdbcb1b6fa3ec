#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "game/economy/ResourcePack.h"

namespace GameCore {

/// Something to buy for the game's own currencies, as the purchase dialogs show it.
struct PurchaseData {
    PurchaseData(std::string name, Engine::Sprite sprite, Engine::Vector2 size, const ResourcePack& price)
        : ProductName(std::move(name)), Price(price), ProductSprite(std::move(sprite)), ProductSpriteSize(size) {}

    /// Entries of one type add up.
    PurchaseData(std::string name, Engine::Sprite sprite, Engine::Vector2 size, const std::vector<Resource>& price)
        : PurchaseData(std::move(name), std::move(sprite), size, ResourcePack()) {
        Price.Add(price);
    }

    std::string ProductName;
    ResourcePack Price;
    Engine::Sprite ProductSprite;       ///< may be none
    Engine::Vector2 ProductSpriteSize;  ///< canvas units
};

}  // namespace GameCore

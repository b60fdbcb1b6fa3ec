#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "game/economy/ResourcePack.h"
#include "shop/screens/UIPurchaseRewardItem.h"
#include "ui/elements/UIElement.h"
#include "ui/elements/UIState.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

namespace GameCore {
class DunmarTweener;
}

namespace Template::Shop::Impl {
class IShopItemConsumable;
}

namespace Vuroza::Shop {
class IShopItem_Cannon;
}

namespace Vuroza::PurchaseRewardScreen {

/// One large card of the reward: the offer's picture over its rows.
class UIPurchaseRewardItemDetailed : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIPurchaseRewardItemDetailed>& fields);

    /// Replaces the rows it holds with `details`, and plays the card in.
    void Set(Engine::Sprite mainSprite, const std::vector<Engine::Ref<UIPurchaseRewardItem>>& details = {});
    void SetSize(bool big);
    void AddDetail(const Engine::Ref<UIPurchaseRewardItem>& detail);
    void FinaliseDetails();
    const Engine::Ref<Engine::Transform>& DetailsContainer() const { return _detailsContainer; }

private:
    Engine::Ref<Engine::Image> _mainImageBig;
    Engine::Ref<Engine::Image> _mainImageSmall;
    Engine::Ref<Engine::Transform> _detailsContainer;
    Engine::Ref<GameCore::DunmarTweener> _tweener;
};

/// Shows what a shop purchase delivered, waits for OK, and flies the resources from their rows to the header.
class UIPurchaseReward : public GameCore::UIElement {
public:
    /// An item and its good as they were before the purchase, which may change both.
    struct SerializedShopItem {
        explicit SerializedShopItem(std::shared_ptr<Shop::IShopItem_Cannon> shopItem);

        std::shared_ptr<Shop::IShopItem_Cannon> ShopItem;
        std::shared_ptr<Template::Shop::Impl::IShopItemConsumable> Consumable;
    };

    static void Describe(Engine::Fields<UIPurchaseReward>& fields);

    /// Runs the whole screen, from adding its state to closing it. A good of no known kind throws before anything
    /// is shown.
    Engine::Routine ShowReward(SerializedShopItem item);
    /// One card for each resource of the pack.
    Engine::Routine ShowReward(GameCore::ResourcePack pack);
    void OnOkPressed() { _isOkPressed = true; }

protected:
    void OnDisabled() override;

private:
    void Fill(const SerializedShopItem& item);
    Engine::Ref<UIPurchaseRewardItemDetailed> CreateCard(Engine::Sprite sprite);
    void AddResourceRow(const Engine::Ref<UIPurchaseRewardItemDetailed>& card, GameCore::ResourceType type,
                        int64_t amount);
    void AddTextRow(const Engine::Ref<UIPurchaseRewardItemDetailed>& card, const std::string& text,
                    Engine::Sprite icon);
    Engine::Routine Present(GameCore::ResourcePack shown);
    void CloseLastReward();
    void Clear();

    Engine::Ref<UIPurchaseRewardItemDetailed> _itemTemplate;
    Engine::Ref<UIPurchaseRewardItem> _itemDetailTemplate;
    Engine::Ref<Engine::Transform> _itemsContainer;
    std::vector<ResourceSpriteCollection> _resourceSpriteCollections;
    Engine::Sprite _noAdsSprite;
    Engine::Sprite _noAdsSpriteSmall;
    Engine::Sprite _unlimitedEnergySprite;
    Engine::Sprite _unlimitedEnergySpriteSmall;
    bool _isOkPressed = false;
    std::vector<std::pair<GameCore::ResourcePack, Engine::Ref<Engine::Transform>>> _flyResources;
    GameCore::UIStatePtr _state;  ///< of the reward that holds the screen, until it is closed
};

}  // namespace Vuroza::PurchaseRewardScreen

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/economy/Resource.h"
#include "ui/elements/UIElementInteractive.h"

namespace Engine {
class Image;
class Label;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Vuroza::Shop {
class IShopItem_Resource;
}

namespace GameCore {

/// One offer of the top-up: how much it gives over what it costs.
class UIResourceItemBuy : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIResourceItemBuy>& fields);

    void SetData(std::shared_ptr<Vuroza::Shop::IShopItem_Resource> item, std::function<void(UIResourceItemBuy&)> onBuy,
                 std::function<void()> onCancel);
    /// Shows the picture of the offer's type; a type that the shop sells no packs of throws.
    void UpdateIcon(const Vuroza::Shop::IShopItem_Resource& item);
    void OnBuyClick();
    void OnClose();
    Engine::Ref<Engine::RectTransform> GetRectPriceText() const;
    const std::shared_ptr<Vuroza::Shop::IShopItem_Resource>& Item() const { return _item; }

protected:
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Label> countText;
    Engine::Ref<Engine::Image> goldImage;
    Engine::Ref<Engine::Image> silverImage;
    Engine::Ref<Engine::Image> experienceImage;
    Engine::Ref<Engine::Label> priceText;
    std::function<void(UIResourceItemBuy&)> onBuy;
    std::function<void()> onCancel;
    std::shared_ptr<Vuroza::Shop::IShopItem_Resource> _item;
};

/// The shop's packs of a resource that a purchase lacks, one card each; the player picks one or closes it.
class UIResourceBuy : public UIElementInteractive {
public:
    static void Describe(Engine::Fields<UIResourceBuy>& fields);

    void SetData(ResourceType resourceType, std::vector<std::shared_ptr<Vuroza::Shop::IShopItem_Resource>> items,
                 int64_t lacksAmount);
    void Show() override;
    std::string GetTitleText() const;
    /// The price of the picked card, to point a hint at; none before a pick.
    Engine::Ref<Engine::RectTransform> GetBubblePosition() const;
    /// The picked offer, or none.
    const std::shared_ptr<Vuroza::Shop::IShopItem_Resource>& SelectedShopItem() const { return _selectedShopItem; }
    void OnClose();
    void DestroyAllContainers();

protected:
    void OnDisabled() override;

private:
    void OnItemBuy(UIResourceItemBuy& card);
    void HideUpgradeButtonWhileShown();

    Engine::Ref<UIResourceItemBuy> itemPrefab;
    Engine::Ref<UIResourceItemBuy> bigItemPrefab;
    Engine::Ref<Engine::Transform> container;
    Engine::Ref<Engine::Label> titleText;
    bool showLacks = true;  ///< whether the title may name the lacking amount
    ResourceType resourceType = ResourceType::SoftCurrency;
    std::vector<std::shared_ptr<Vuroza::Shop::IShopItem_Resource>> shopItems;
    Engine::Ref<UIResourceItemBuy> selectedItem;
    std::shared_ptr<Vuroza::Shop::IShopItem_Resource> _selectedShopItem;
    int64_t lacksAmount = 0;
    std::function<void()> onDisabled;  ///< run once when the popup goes
};

/// Offers one pack of gold or silver for its price, and asks whether to buy it.
class UINotEnoughResource : public UIElementInteractive {
public:
    static void Describe(Engine::Fields<UINotEnoughResource>& fields);

    /// An offer without a resource to give throws.
    void Set(const std::shared_ptr<Vuroza::Shop::IShopItem_Resource>& offer, const std::string& priceString);
    void OnAcceptPressed() { SetInput<UIElementInput_Yes>(); }
    void OnClosePressed() { SetInput<UIElementInput_Cancel>(); }
    Engine::Ref<Engine::RectTransform> ButtonText() const;

protected:
    void OnDisabled() override;

private:
    Engine::Ref<Engine::Label> _header;
    Engine::Ref<Engine::Label> _question;
    Engine::Ref<Engine::Label> _shopItemHeader;
    Engine::Ref<Engine::Image> _shopItemImage;
    Engine::Ref<Engine::SceneObject> _sticker;
    Engine::Ref<Engine::Label> _acceptButtonText;
};

}  // namespace GameCore

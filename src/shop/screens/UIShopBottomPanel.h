#pragma once

#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/model/Shop.h"
#include "ui/observable/ObservableList.h"

namespace Engine {
class Image;
}

namespace GameCore {
class CounterLabel;
}

namespace Template::Shop::Impl::UI {
class UIShopSectionScroll;
}

namespace Vuroza::Shop::UI {

/// A button of the bottom panel that scrolls the shop to its section, with a count of the offers there that want the
/// player's attention.
class UIShopBottomPanel_Button : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIShopBottomPanel_Button>& fields);

    ShopSectionKeys ShopSectionKey() const { return _shopSectionKey; }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    /// Shown, in its warning look, while the count is above 0.
    void SetNotificationCounter(int count);

    /// Bound to the button.
    void OnButtonPressed();

    Engine::Event<Engine::Ref<UIShopBottomPanel_Button>> ButtonPressedEvent;

private:
    ShopSectionKeys _shopSectionKey = ShopSectionKeys::Promo;
    Engine::Ref<Engine::Image> _image;
    Engine::Sprite _defaultSprite;
    Engine::Sprite _selectedSprite;
    Engine::Ref<GameCore::CounterLabel> _badge;
    bool _isSelected = false;
};

/// The row of section buttons under the shop. The section in the middle of the viewport is highlighted; a pressed
/// button is highlighted at once and scrolls there.
class UIShopBottomPanel : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIShopBottomPanel>& fields);

    void Set(std::shared_ptr<Template::Shop::IShop> shop);
    void OnButtonPressed(Engine::Ref<UIShopBottomPanel_Button> button);
    void UpdateButtonHighlight();
    /// A button shows only for a section that the shop has items for.
    void UpdateSectionButtons();
    void UpdateSectionNotificationsCount(const Template::Shop::ShopItemPtr& item);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnScrollChanged();
    void OnScrolledToSection();
    void OnUIShopUpdated();
    Engine::Routine HighlightRoutine();
    void SubscribeToNotifications();
    void SubscribeToNotificationEvents(const Template::Shop::ShopItemPtr& item);
    void UnsubscribeFromNotificationEvents(const Template::Shop::ShopItemPtr& item);
    void OnShopItemNotificationChangedEvent(std::shared_ptr<Template::Shop::Impl::IShopItemWithNotification> item);

    std::vector<Engine::Ref<UIShopBottomPanel_Button>> _sectionButtons;
    Engine::Ref<Template::Shop::Impl::UI::UIShopSectionScroll> _shopScroll;
    float _updatePeriodSec = 0.5f;  ///< s of real time between highlight checks while the player drags
    float _lastScrollFocusCheckTime = -1e9f;
    std::shared_ptr<Template::Shop::IShop> _shop;
    std::optional<GameCore::FutureElementsSubscription<Template::Shop::ShopItemPtr>> _notificationSubscription;
};

}  // namespace Vuroza::Shop::UI

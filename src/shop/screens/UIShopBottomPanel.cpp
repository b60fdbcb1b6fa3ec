/*
 * Keeps the shop's section buttons in step with its scroll view and its items. Scroll changes,
 * shop updates and enabling lead to UpdateButtonHighlight, which lights the button of the focused
 * section; a press lights its own button and then starts the glide, during which scroll changes
 * leave the highlight alone. Badges take another path: items that can notify are watched while the
 * panel is enabled and has a shop, and a change recounts the item's section.
 */
#include "shop/screens/UIShopBottomPanel.h"

#include <algorithm>

#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/content/Enum.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "screens/widgets/bars/CounterLabel.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/widgets/UIShopSectionScroll.h"

using namespace Engine;
using Template::Shop::ShopItemPtr;
using Template::Shop::Impl::IShopItemWithNotification;

namespace Vuroza::Shop::UI {

REGISTER_TYPE(UIShopBottomPanel_Button, Component);
REGISTER_TYPE(UIShopBottomPanel, Component);

namespace {

constexpr float HighlightFollowTime =
    1.0f;  ///< s of real time after enabling in which the highlight follows each frame

// Throws std::bad_cast for an item that is no IShopItem_Cannon. The item must not be null, so the
// loops over the shop's list test for that first.
ShopSectionKeys SectionOf(const ShopItemPtr& item) {
    return dynamic_cast<const IShopItem_Cannon&>(*item).ShopSectionKey();
}

}  // namespace

void UIShopBottomPanel_Button::Describe(Fields<UIShopBottomPanel_Button>& fields) {
    fields.Add("shopSectionKey", &UIShopBottomPanel_Button::_shopSectionKey)
        .Add("image", &UIShopBottomPanel_Button::_image)
        .Add("defaultSprite", &UIShopBottomPanel_Button::_defaultSprite)
        .Add("selectedSprite", &UIShopBottomPanel_Button::_selectedSprite)
        .Add("badge", &UIShopBottomPanel_Button::_badge)
        .Operation("OnButtonPressed", &UIShopBottomPanel_Button::OnButtonPressed);
}

void UIShopBottomPanel_Button::SetIsSelected(bool selected) {
    _isSelected = selected;
    if (_image) _image->SetSprite(selected ? _selectedSprite : _defaultSprite);
}

void UIShopBottomPanel_Button::SetNotificationCounter(int count) {
    if (!_badge) return;
    _badge->SetCount(count);
    _badge->SetIsWarning(true);
    _badge->GetObject()->SetActive(count > 0);
}

void UIShopBottomPanel_Button::OnButtonPressed() { ButtonPressedEvent.Raise(Ref(this)); }

void UIShopBottomPanel::Describe(Fields<UIShopBottomPanel>& fields) {
    fields.Required("sectionButtons", &UIShopBottomPanel::_sectionButtons)
        .Required("shopScroll", &UIShopBottomPanel::_shopScroll)
        .Add("updatePeriodSec", &UIShopBottomPanel::_updatePeriodSec);
}

void UIShopBottomPanel::OnCreated() {
    _shopScroll->ScrollView()->OnValueChanged.Subscribe(this, &UIShopBottomPanel::OnScrollChanged);
    _shopScroll->UpdatedEvent.Subscribe(this, &UIShopBottomPanel::OnUIShopUpdated);
    for (const auto& button : _sectionButtons) {
        button->ButtonPressedEvent.Subscribe(this, &UIShopBottomPanel::OnButtonPressed);
    }
    // The event is static, so it is not tied to the scroll in _shopScroll.
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Subscribe(
        this, &UIShopBottomPanel::OnScrolledToSection);
}

void UIShopBottomPanel::OnScrolledToSection() {
    // The scroll view settles just after a scroll to a section; that is no scroll of the player's.
    _lastScrollFocusCheckTime = Time::UnscaledNow();
}

void UIShopBottomPanel::Set(std::shared_ptr<Template::Shop::IShop> shop) {
    _shop = std::move(shop);
    UpdateSectionButtons();
    // A panel that is not enabled yet subscribes in OnEnabled instead; between them the two cover
    // either order of Set and enabling.
    if (IsActiveAndEnabled()) SubscribeToNotifications();
}

void UIShopBottomPanel::UpdateSectionButtons() {
    // The scroll can report an update before Set has given a shop.
    if (!_shop) return;
    for (const auto& button : _sectionButtons) {
        const bool hasItems = std::ranges::any_of(_shop->ShopItems(), [&](const ShopItemPtr& item) {
            return item && SectionOf(item) == button->ShopSectionKey();
        });
        button->GetObject()->SetActive(hasItems);
    }
}

void UIShopBottomPanel::UpdateButtonHighlight() {
    _lastScrollFocusCheckTime = Time::UnscaledNow();
    Ref<Template::Shop::Impl::UI::IShopSectionView> focused;
    const bool hasFocus = _shopScroll->TryGetFocusedSection(focused);
    for (const auto& button : _sectionButtons) {
        // With no focused section all the buttons go unlit, and focused is not read. Sections are
        // matched by the enum's name, so that name has to equal the view's key.
        button->SetIsSelected(hasFocus && focused->Key() == EnumName(button->ShopSectionKey()));
    }
}

void UIShopBottomPanel::OnScrollChanged() {
    // With the default period of 0.5 and the last check at 10.0, a change at 10.3 is ignored and
    // one at 10.5 goes on. The starting value of -1e9 lets a first change through.
    if (Time::UnscaledNow() - _lastScrollFocusCheckTime < _updatePeriodSec) return;
    if (_shopScroll->IsScrollingToTarget()) return;
    UpdateButtonHighlight();
}

void UIShopBottomPanel::OnUIShopUpdated() {
    UpdateSectionButtons();
    // A pass while the content glides to a section would light what it passes through; the button that asked for
    // the section is lit already.
    if (!_shopScroll->IsScrollingToTarget()) UpdateButtonHighlight();
}

void UIShopBottomPanel::OnEnabled() {
    StartRoutine(HighlightRoutine());
    if (_shop) SubscribeToNotifications();
}

Routine UIShopBottomPanel::HighlightRoutine() {
    co_await While([this] { return _shopScroll->IsScrollingToTarget(); });
    // Timed from the end of the glide, so the highlight gets its full second of following however
    // long the glide took.
    const float start = Time::UnscaledNow();
    while (Time::UnscaledNow() - start < HighlightFollowTime) {
        co_await NextFrame;
        UpdateButtonHighlight();
    }
}

void UIShopBottomPanel::OnButtonPressed(Ref<UIShopBottomPanel_Button> pressed) {
    for (const auto& button : _sectionButtons) button->SetIsSelected(button == pressed);
    _shopScroll->StartScrollToSection(EnumName(pressed->ShopSectionKey()));
}

void UIShopBottomPanel::SubscribeToNotifications() {
    // Set and OnEnabled can both come here; a second subscription would double the handlers.
    if (_notificationSubscription) return;
    _notificationSubscription = GameCore::ApplyToAllFutureElements(
        _shop->ShopItems(), this,
        {.OnAdd = [this](const ShopItemPtr& item) { SubscribeToNotificationEvents(item); },
         .OnRemove = [this](const ShopItemPtr& item) { UnsubscribeFromNotificationEvents(item); },
         .Filter =
             [](const ShopItemPtr& item) {
                 // Lets through just the items that the two handlers below can cast, which is why
                 // they use the result unchecked.
                 return std::dynamic_pointer_cast<IShopItemWithNotification>(item) != nullptr;
             }});
}

void UIShopBottomPanel::SubscribeToNotificationEvents(const ShopItemPtr& item) {
    std::dynamic_pointer_cast<IShopItemWithNotification>(item)->NotificationChangedEvent.Subscribe(
        this, &UIShopBottomPanel::OnShopItemNotificationChangedEvent);
    UpdateSectionNotificationsCount(item);
}

void UIShopBottomPanel::UnsubscribeFromNotificationEvents(const ShopItemPtr& item) {
    std::dynamic_pointer_cast<IShopItemWithNotification>(item)->NotificationChangedEvent.Unsubscribe(
        this, &UIShopBottomPanel::OnShopItemNotificationChangedEvent);
    UpdateSectionNotificationsCount(item);
}

void UIShopBottomPanel::OnShopItemNotificationChangedEvent(std::shared_ptr<IShopItemWithNotification> item) {
    UpdateSectionNotificationsCount(item);
}

// Counts the section anew instead of adjusting the old number, so repeated changes do not add up
// to a wrong badge. The item only tells which section: two active items out of three there put 2
// on its badge.
void UIShopBottomPanel::UpdateSectionNotificationsCount(const ShopItemPtr& item) {
    const ShopSectionKeys section = SectionOf(item);
    const auto count = std::ranges::count_if(_shop->ShopItems(), [&](const ShopItemPtr& other) {
        const auto notifying = std::dynamic_pointer_cast<IShopItemWithNotification>(other);
        return notifying && SectionOf(other) == section && notifying->IsNotificationActive();
    });
    const auto buttons =
        std::ranges::count_if(_sectionButtons, [&](const auto& button) { return button->ShopSectionKey() == section; });
    // No button or two for the section throw, even when the count is 0. Hidden buttons are
    // included, as the list is not filtered by activity.
    if (buttons != 1) throw std::logic_error("Not exactly one button for the shop's section " + EnumName(section));
    for (const auto& button : _sectionButtons) {
        if (button->ShopSectionKey() == section) button->SetNotificationCounter(static_cast<int>(count));
    }
}

void UIShopBottomPanel::OnDisabled() {
    if (_shop && _notificationSubscription) {
        GameCore::ApplyToAllFutureElements_Cancel(_shop->ShopItems(), *_notificationSubscription);
        // Without the reset, the guard in SubscribeToNotifications would stop the next OnEnabled
        // from subscribing again.
        _notificationSubscription.reset();
    }
}

}  // namespace Vuroza::Shop::UI

#pragma once

#include <functional>
#include <optional>

#include "meta/upgrades/DeliveryManager.h"
#include "screens/notifications/NotificationsManager.h"
#include "toolkit/pools/ObjectPool.h"

namespace Engine {
class Button;
class Label;
class RectTransform;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;
class ToastPlace;

/// The toast of a finished upgrade delivery; a tap opens the upgrade screen on that gun and part.
class DeliveryNotificationElement : public NotificationElement {
public:
    static void Describe(Engine::Fields<DeliveryNotificationElement>& fields);

    /// `onComplete` runs once, when the toast is next switched off.
    void Set(DeliveryData deliveryData, std::function<void()> onComplete);

    bool IsShowing() const override;
    void Show() override;
    void Hide() override;
    int Priority() const override;

    void OnNotificationClick();
    /// Slides in again from the start, because the place that it stands in has moved: with the screen under it gone,
    /// it would stand over the new screen's panels on its way there. Its time up is not counted again, and its sound
    /// is heard only once. One already leaving goes at once.
    void EnterAgain();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine HideAfterShowing();
    void ShowTexts();
    void FollowLanguage();

    Engine::Ref<Engine::Label> title;
    Engine::Ref<Engine::Label> subTitle;
    Engine::Ref<DunmarTweener> tweenerShow;
    Engine::Ref<DunmarTweener> tweenerHide;
    Engine::Ref<Engine::Button> button;
    float showDuration = 3.0f;  ///< s after the slide-in
    DeliveryData deliveryData;
    bool _hasDelivery = false;
    std::function<void()> onComplete;
};

/// Turns each delivery that its timer finishes into a toast, unless a screen shows the deliveries itself. The toasts
/// stand in the place that the screen shown marks (`ToastPlace`), or else in their own; a toast that is up when
/// another screen's place is taken comes in again there.
class UpgradeDeliveryNotifications : public Engine::Component {
public:
    static constexpr int Priority = 2;

    static void Describe(Engine::Fields<UpgradeDeliveryNotifications>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    struct Placement {
        Engine::Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
    };

    void OnDeliveryComplete(DeliveryData delivery);
    /// The rectangle of a screen's place, or with none the toasts' own, as a placement within their area.
    Placement PlacementAt(const Engine::Ref<ToastPlace>& place, const Engine::RectTransform& area) const;

    Engine::Ref<NotificationsManager> notificationsManager;
    Engine::Ref<DeliveryNotificationElement> notificationPrefab;
    Engine::Ref<Engine::Transform> showPosition;
    DunmarTools::ObjectPool<DeliveryNotificationElement> notificationPool;
    std::optional<Placement> _ownPlacement;  ///< as authored, kept while a screen's place is used
    int _placeId = 0;                        ///< of the `ToastPlace` taken last; 0 for the toasts' own place
};

}  // namespace GameCore

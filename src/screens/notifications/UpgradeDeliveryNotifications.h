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

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine HideAfterShowing();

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
/// stand in the place that the screen shown marks (`ToastPlace`), or else in their own; a toast that is up when that
/// place changes glides over to the new one.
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

        bool operator==(const Placement&) const = default;
        static Placement Between(const Placement& from, const Placement& to, float progress);
    };

    void OnDeliveryComplete(DeliveryData delivery);
    /// Where the screen on top wants the toasts.
    Placement WantedPlacement(const Engine::RectTransform& area) const;
    bool IsToastUp() const;

    Engine::Ref<NotificationsManager> notificationsManager;
    Engine::Ref<DeliveryNotificationElement> notificationPrefab;
    Engine::Ref<Engine::Transform> showPosition;
    DunmarTools::ObjectPool<DeliveryNotificationElement> notificationPool;
    float glideDuration = 0.3f;              ///< s, real time
    std::optional<Placement> _ownPlacement;  ///< as authored, kept while a screen's place is used
    std::optional<Placement> _glideFrom, _glideTo;
    float _glided = 0.0f;  ///< s of the glide under way
};

}  // namespace GameCore

#include "screens/notifications/UpgradeDeliveryNotifications.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/State_HangarUpgrades.h"
#include "meta/hangar/HangarManager.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "screens/notifications/ToastPlace.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(DeliveryNotificationElement, Component);
REGISTER_TYPE(UpgradeDeliveryNotifications, Component);

void DeliveryNotificationElement::Describe(Fields<DeliveryNotificationElement>& fields) {
    fields.Required("title", &DeliveryNotificationElement::title)
        .Required("subTitle", &DeliveryNotificationElement::subTitle)
        .Required("tweenerShow", &DeliveryNotificationElement::tweenerShow)
        .Required("tweenerHide", &DeliveryNotificationElement::tweenerHide)
        .Required("button", &DeliveryNotificationElement::button)
        .Add("showDuration", &DeliveryNotificationElement::showDuration)
        .Operation("OnNotificationClick", &DeliveryNotificationElement::OnNotificationClick);
}

void DeliveryNotificationElement::Set(DeliveryData delivery, std::function<void()> complete) {
    deliveryData = delivery;
    _hasDelivery = true;
    onComplete = std::move(complete);
    const auto upgrade = UpgradeHelper::GetUpgradeData(delivery.cannonType, delivery.cannonID, delivery.upgradeType,
                                                       delivery.upgradeLevel, true);
    std::string parameter;
    if (upgrade && !upgrade->Parameters.empty())
        parameter = StringUtils::GetName(upgrade->Parameters.begin()->first, true);
    title->SetText(Loc::Localized("UI/Upgraded") + ": " + parameter);
    subTitle->SetText(Loc::Localized(
        CannonsConfig::Instance()->GetData(delivery.cannonType, delivery.cannonID).LocalizationKeyName()));
}

bool DeliveryNotificationElement::IsShowing() const { return GetObject()->IsActiveSelf(); }

void DeliveryNotificationElement::Show() {
    GetObject()->SetActive(true);
    tweenerShow->SetOnFinish(this, [this] {
        button->SetInteractable(true);
        PlayInterfaceSound("DeliveryNotification");
    });
    tweenerShow->Play(true);
    StartRoutine(HideAfterShowing());
}

Routine DeliveryNotificationElement::HideAfterShowing() {
    co_await Seconds(showDuration + tweenerShow->Duration());
    Hide();
}

void DeliveryNotificationElement::Hide() {
    tweenerHide->SetOnFinish(this, [this] { GetObject()->SetActive(false); });
    tweenerHide->Play(true);
}

int DeliveryNotificationElement::Priority() const { return UpgradeDeliveryNotifications::Priority; }

void DeliveryNotificationElement::OnNotificationClick() {
    button->SetInteractable(false);
    PlayTapSound();
    Hide();
    // Away from the hangar's scene, in a duel say, the toast only tells: a tap never ends what is being played.
    if (_hasDelivery && HangarManager::Instance())
        GameManager::SetGameState(std::make_shared<State_HangarUpgrades>(deliveryData.cannonType, deliveryData.cannonID,
                                                                         deliveryData.upgradeType));
}

void DeliveryNotificationElement::OnEnabled() {
    button->SetInteractable(false);
    tweenerShow->SetProgress(0);
    tweenerHide->SetProgress(0);
}

void DeliveryNotificationElement::OnDisabled() {
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}

void UpgradeDeliveryNotifications::Describe(Fields<UpgradeDeliveryNotifications>& fields) {
    fields.Required("notificationsManager", &UpgradeDeliveryNotifications::notificationsManager)
        .Required("notificationPrefab", &UpgradeDeliveryNotifications::notificationPrefab)
        .Required("showPosition", &UpgradeDeliveryNotifications::showPosition)
        .Add("glideDuration", &UpgradeDeliveryNotifications::glideDuration);
}

void UpgradeDeliveryNotifications::OnEnabled() {
    DeliveryManager::OnComplete->Subscribe(this, &UpgradeDeliveryNotifications::OnDeliveryComplete);
}

void UpgradeDeliveryNotifications::OnDisabled() {
    DeliveryManager::OnComplete->Unsubscribe(this, &UpgradeDeliveryNotifications::OnDeliveryComplete);
}

UpgradeDeliveryNotifications::Placement UpgradeDeliveryNotifications::Placement::Between(const Placement& from,
                                                                                         const Placement& to,
                                                                                         float progress) {
    const float t = SmoothStep(0.0f, 1.0f, progress);
    return {Lerp(from.anchorMin, to.anchorMin, t), Lerp(from.anchorMax, to.anchorMax, t),
            Lerp(from.anchoredPosition, to.anchoredPosition, t), Lerp(from.sizeDelta, to.sizeDelta, t)};
}

UpgradeDeliveryNotifications::Placement UpgradeDeliveryNotifications::WantedPlacement(const RectTransform& area) const {
    const Ref<ToastPlace> place = ToastPlace::Current();
    const Rect bounds = area.ScreenRect();
    if (!place || bounds.width <= 0.0f || bounds.height <= 0.0f) return *_ownPlacement;
    // The screen's rectangle, as the points of the area that its corners are.
    const Rect wanted = RectTransform::Of(place)->ScreenRect();
    return {(wanted.Min() - bounds.Min()) / bounds.Size(), (wanted.Max() - bounds.Min()) / bounds.Size(), Vector2(0.0f),
            Vector2(0.0f)};
}

bool UpgradeDeliveryNotifications::IsToastUp() const {
    const Ref<NotificationElement> current =
        notificationsManager ? notificationsManager->CurrentNotification() : nullptr;
    return current && current->IsShowing();
}

void UpgradeDeliveryNotifications::OnLateFrame() {
    const Ref<RectTransform> own = RectTransform::Of(showPosition);
    const Ref<RectTransform> area = RectTransform::Of(showPosition->Parent());
    if (!own || !area) return;
    if (!_ownPlacement)
        _ownPlacement = Placement{own->AnchorMin(), own->AnchorMax(), own->AnchoredPosition(), own->SizeDelta()};
    const Placement wanted = WantedPlacement(*area);
    const Placement shown{own->AnchorMin(), own->AnchorMax(), own->AnchoredPosition(), own->SizeDelta()};
    Placement placement = wanted;
    // Before a toast comes up its place is simply moved; one already up is not torn from where the player sees it.
    if (!IsToastUp() || !_glideTo) {
        _glideFrom = _glideTo = wanted;
        _glided = glideDuration;
    } else {
        if (wanted != *_glideTo) {
            _glideFrom = shown;
            _glideTo = wanted;
            _glided = 0.0f;
        }
        _glided = std::min(_glided + Time::UnscaledDelta(), glideDuration);
        placement = glideDuration > 0.0f ? Placement::Between(*_glideFrom, *_glideTo, _glided / glideDuration) : wanted;
    }
    if (own->AnchorMin() != placement.anchorMin || own->AnchorMax() != placement.anchorMax)
        own->SetAnchors(placement.anchorMin, placement.anchorMax);
    if (own->AnchoredPosition() != placement.anchoredPosition) own->SetAnchoredPosition(placement.anchoredPosition);
    if (own->SizeDelta() != placement.sizeDelta) own->SetSizeDelta(placement.sizeDelta);
}

void UpgradeDeliveryNotifications::OnDeliveryComplete(DeliveryData delivery) {
    const Ref<DeliveryManager> manager = DeliveryManager::Instance();
    if (manager && manager->AllowShowDeliveries()) return;
    const Ref<DeliveryNotificationElement> toast = notificationPool.Get(notificationPrefab, showPosition);
    toast->GetObject()->SetActive(false);
    toast->Set(delivery, [self = Ref<UpgradeDeliveryNotifications>(this), toast] {
        if (self) self->notificationPool.Return(toast);
    });
    notificationsManager->AddToQueue(toast);
}

}  // namespace GameCore

/*
 * Turns finished upgrade deliveries into toasts and keeps the place where they appear in step with
 * the top screen. A finished delivery takes a toast from the pool, fills it and queues it with the
 * `NotificationsManager`, which calls `Show` in its turn. The toast slides in, waits, slides out
 * and deactivates itself; its `OnDisabled` then runs the callback that returns it to the pool.
 * Meanwhile `OnLateFrame` moves the parent of the toasts to the current `ToastPlace`, or back to
 * its own placement.
 */
#include "screens/notifications/UpgradeDeliveryNotifications.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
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
    ShowTexts();
}

// The title is joined from localized pieces into finished text, so it has to be built again from
// the stored delivery when the language changes. It names only the first parameter of the upgrade;
// with no upgrade data or no parameters that part is empty.
void DeliveryNotificationElement::ShowTexts() {
    const DeliveryData& delivery = deliveryData;
    const auto upgrade = UpgradeHelper::GetUpgradeData(delivery.cannonType, delivery.cannonID, delivery.upgradeType,
                                                       delivery.upgradeLevel, true);
    std::string parameter;
    if (upgrade && !upgrade->Parameters.empty())
        parameter = StringUtils::GetName(upgrade->Parameters.begin()->first, true);
    title->SetText(Loc::Localized("UI/Upgraded") + ": " + parameter);
    subTitle->SetTerm(CannonsConfig::Instance()->GetData(delivery.cannonType, delivery.cannonID).LocalizationKeyName());
}

// The object stays active during the slide-out, so the manager doesn't start the next toast until
// this one has left.
bool DeliveryNotificationElement::IsShowing() const { return GetObject()->IsActiveSelf(); }

void DeliveryNotificationElement::Show() {
    // Activation comes first because `OnEnabled` locks the button and rewinds both tweeners; done
    // later, it would undo the slide-in. The button opens, and the sound plays, when the slide-in
    // ends.
    GetObject()->SetActive(true);
    tweenerShow->SetOnFinish(this, [this] {
        button->SetInteractable(true);
        PlayInterfaceSound("DeliveryNotification");
    });
    tweenerShow->Play(true);
    StartRoutine(HideAfterShowing());
}

Routine DeliveryNotificationElement::HideAfterShowing() {
    // The slide-in is added to the time on show: with a `showDuration` of 3 and a slide of 0.5,
    // the wait is 3.5 s.
    co_await Seconds(showDuration + tweenerShow->Duration());
    // One that came in again late in its time is wholly in before it leaves.
    co_await Until([this] { return !tweenerShow->IsPlaying(); });
    Hide();
}

void DeliveryNotificationElement::Hide() {
    // Deactivating waits for the end of the slide-out, since it is what gives the toast back.
    tweenerHide->SetOnFinish(this, [this] { GetObject()->SetActive(false); });
    tweenerHide->Play(true);
}

// Replays the slide-in when the toasts' place changes under a toast on show. One that was already
// leaving is ended at once instead of sliding out at the new place. If the first slide-in is still
// running, its finish action from `Show` stays, so the sound is heard once, at the end of the
// restarted slide.
void DeliveryNotificationElement::EnterAgain() {
    if (tweenerHide->IsPlaying()) {
        GetObject()->SetActive(false);
        return;
    }
    // Once the first slide-in is over, the toast has been heard and could be tapped; it can be again after this one.
    if (!tweenerShow->IsPlaying()) {
        button->SetInteractable(false);
        tweenerShow->SetOnFinish(this, [this] { button->SetInteractable(true); });
    }
    tweenerShow->Play(true);
}

int DeliveryNotificationElement::Priority() const { return UpgradeDeliveryNotifications::Priority; }

void DeliveryNotificationElement::OnNotificationClick() {
    // Locked before anything else, so a second tap during the slide-out can't open the upgrades
    // again.
    button->SetInteractable(false);
    PlayTapSound();
    Hide();
    // Away from the hangar's scene, in a duel say, the toast only tells: a tap never ends what is being played.
    if (_hasDelivery && HangarManager::Instance())
        GameManager::SetGameState(std::make_shared<State_HangarUpgrades>(deliveryData.cannonType, deliveryData.cannonID,
                                                                         deliveryData.upgradeType));
}

void DeliveryNotificationElement::OnEnabled() {
    Loc::OnChangeLanguage->Subscribe(this, &DeliveryNotificationElement::FollowLanguage);
    // A toast from the pool still has the state its last showing left, with the slide-out at its
    // end, so the button and both tweeners are put back to the start.
    button->SetInteractable(false);
    tweenerShow->SetProgress(0);
    tweenerHide->SetProgress(0);
}

void DeliveryNotificationElement::FollowLanguage() {
    if (_hasDelivery) ShowTexts();
}

void DeliveryNotificationElement::OnDisabled() {
    Loc::OnChangeLanguage->Unsubscribe(this, &DeliveryNotificationElement::FollowLanguage);
    // The callback is taken out of the member before it runs, because it returns this toast to the
    // pool, where it may be given a new delivery. It thus runs once per `Set`, whether the toast
    // slid out, was closed by the manager or was cut short by `EnterAgain`.
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}

void UpgradeDeliveryNotifications::Describe(Fields<UpgradeDeliveryNotifications>& fields) {
    fields.Required("notificationsManager", &UpgradeDeliveryNotifications::notificationsManager)
        .Required("notificationPrefab", &UpgradeDeliveryNotifications::notificationPrefab)
        .Required("showPosition", &UpgradeDeliveryNotifications::showPosition);
}

void UpgradeDeliveryNotifications::OnEnabled() {
    DeliveryManager::OnComplete->Subscribe(this, &UpgradeDeliveryNotifications::OnDeliveryComplete);
}

void UpgradeDeliveryNotifications::OnDisabled() {
    DeliveryManager::OnComplete->Unsubscribe(this, &UpgradeDeliveryNotifications::OnDeliveryComplete);
}

// Reads `_ownPlacement`, so `OnLateFrame` must have stored it first. An area without width or
// height also gets the own placement, as the division below needs a size.
UpgradeDeliveryNotifications::Placement UpgradeDeliveryNotifications::PlacementAt(const Ref<ToastPlace>& place,
                                                                                  const RectTransform& area) const {
    const Rect bounds = area.ScreenRect();
    if (!place || bounds.width <= 0.0f || bounds.height <= 0.0f) return *_ownPlacement;
    // The screen's rectangle, as the points of the area that its corners are.
    const Rect wanted = RectTransform::Of(place)->ScreenRect();
    // Anchors are fractions of the area. In an area from (0, 0) of 1000 by 500, a place from (100,
    // 50) to (400, 150) gives anchors (0.1, 0.1) and (0.4, 0.3). With zero position and size
    // delta, the rectangle then fills exactly that space.
    return {(wanted.Min() - bounds.Min()) / bounds.Size(), (wanted.Max() - bounds.Min()) / bounds.Size(), Vector2(0.0f),
            Vector2(0.0f)};
}

void UpgradeDeliveryNotifications::OnLateFrame() {
    const Ref<RectTransform> own = RectTransform::Of(showPosition);
    const Ref<RectTransform> area = RectTransform::Of(showPosition->Parent());
    if (!own || !area) return;
    // Stored once, before the first move; read later, it could be the placement borrowed from a
    // screen.
    if (!_ownPlacement)
        _ownPlacement = Placement{own->AnchorMin(), own->AnchorMax(), own->AnchoredPosition(), own->SizeDelta()};
    const Ref<ToastPlace> place = ToastPlace::Current();
    const Placement placement = PlacementAt(place, *area);
    // No place counts as id 0, so moving to a place, between places and back to the own one all
    // make the toast enter again. A place that merely shifts or resizes is followed below without
    // that.
    if (const int placeId = place ? place.Id() : 0; placeId != _placeId) {
        _placeId = placeId;
        const Ref<NotificationElement> current =
            notificationsManager ? notificationsManager->CurrentNotification() : nullptr;
        if (const Ref<DeliveryNotificationElement> toast = current.As<DeliveryNotificationElement>();
            toast && toast->IsShowing())
            toast->EnterAgain();
    }
    // Each part is written only when it differs, so frames in which nothing moves leave the
    // transform untouched.
    if (own->AnchorMin() != placement.anchorMin || own->AnchorMax() != placement.anchorMax)
        own->SetAnchors(placement.anchorMin, placement.anchorMax);
    if (own->AnchoredPosition() != placement.anchoredPosition) own->SetAnchoredPosition(placement.anchoredPosition);
    if (own->SizeDelta() != placement.sizeDelta) own->SetSizeDelta(placement.sizeDelta);
}

void UpgradeDeliveryNotifications::OnDeliveryComplete(DeliveryData delivery) {
    const Ref<DeliveryManager> manager = DeliveryManager::Instance();
    // No toast is made while the manager answers true here; without a manager the toast is queued.
    if (manager && manager->AllowShowDeliveries()) return;
    const Ref<DeliveryNotificationElement> toast = notificationPool.Get(notificationPrefab, showPosition);
    // Deactivated before `Set` hands over the callback. The other way round, a toast that came out
    // of the pool active would run `OnDisabled` with the new callback and go straight back.
    toast->GetObject()->SetActive(false);
    toast->Set(delivery, [self = Ref<UpgradeDeliveryNotifications>(this), toast] {
        if (self) self->notificationPool.Return(toast);
    });
    notificationsManager->AddToQueue(toast);
}

}  // namespace GameCore

/*
 * Turns pointer events into tweener playback on one target transform. A press starts the press
 * tweener, a release plays it backwards, and a click hands the target over to the click tweener.
 * Both work on the same target, so starting one disables the other. The switch component replaces
 * either tweener by an index into its own list, and the next pointer event uses the new one.
 */
#include "screens/widgets/buttons/UIButtonAnimator.h"

#include "engine/content/Fields.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIButtonAnimator, Component);
REGISTER_TYPE(UIButtonAnimatorTweenerSwitch, Component);

void UIButtonAnimator::Describe(Fields<UIButtonAnimator>& fields) {
    fields.Add("targetTransform", &UIButtonAnimator::targetTransform)
        .Add("pressTweener", &UIButtonAnimator::pressTweener)
        .Add("clickTweener", &UIButtonAnimator::clickTweener)
        .Add("isValueTweenEnabled", &UIButtonAnimator::isValueTweenEnabled)
        .Add("playSound", &UIButtonAnimator::playSound);
}

void UIButtonAnimator::OnCreated() {
    if (!targetTransform) targetTransform = GetTransform()->Parent();
}

void UIButtonAnimator::OnEnabled() {
    // Rewinds a press that was cut short when the button was disabled, so that it does not come
    // back half pressed.
    if (pressTweener && !isValueTweenEnabled) pressTweener->SetProgress(0.0f);
}

void UIButtonAnimator::OnPointerDown(const PointerEvent&) { SwitchTo(pressTweener, clickTweener); }

void UIButtonAnimator::OnPointerUp(const PointerEvent&) {
    if (pressTweener) pressTweener->PlayReverse(true, 1.0f);
}

void UIButtonAnimator::OnPointerClick(const PointerEvent&) {
    SwitchTo(clickTweener, pressTweener);
    // Set again on each click, because `SetClickTweener` may have put another tweener here since
    // the last one.
    if (clickTweener) clickTweener->SetOnFinish(this, [this] { clickTweener->SetEnabled(false); });
    if (playSound) PlayTapSound();
}

void UIButtonAnimator::SwitchTo(const Ref<DunmarTweener>& played, const Ref<DunmarTweener>& other) {
    // Done before the null check: a click without a click tweener still disables the press
    // tweener.
    if (other) other->SetEnabled(false);
    if (!played) return;
    played->SetTarget(targetTransform);
    played->Play(true, 0.0f);
}

void UIButtonAnimatorTweenerSwitch::Describe(Fields<UIButtonAnimatorTweenerSwitch>& fields) {
    fields.Add("Tweeners", &UIButtonAnimatorTweenerSwitch::Tweeners)
        .Operation("SetClickTweener", &UIButtonAnimatorTweenerSwitch::SetClickTweener)
        .Operation("SetPressTweener", &UIButtonAnimatorTweenerSwitch::SetPressTweener);
}

void UIButtonAnimatorTweenerSwitch::SetClickTweener(int index) {
    const auto tweener = TweenerAt(index);
    if (const auto animator = ButtonAnimator(); tweener && animator) animator->clickTweener = tweener;
}

void UIButtonAnimatorTweenerSwitch::SetPressTweener(int index) {
    const auto tweener = TweenerAt(index);
    if (const auto animator = ButtonAnimator(); tweener && animator) animator->pressTweener = tweener;
}

// Looked up on first use and then kept. A failed lookup is not kept, so the next call tries again.
Ref<UIButtonAnimator> UIButtonAnimatorTweenerSwitch::ButtonAnimator() {
    // A screen fills its buttons before it is first shown.
    if (!thisButtonAnimator) thisButtonAnimator = Get<UIButtonAnimator>();
    return thisButtonAnimator;
}

Ref<DunmarTweener> UIButtonAnimatorTweenerSwitch::TweenerAt(int index) const {
    // With two tweeners, 0 and 1 are found, while -1 and 2 give null, which both setters ignore.
    return index >= 0 && index < std::ssize(Tweeners) ? Tweeners[index] : nullptr;
}

}  // namespace GameCore

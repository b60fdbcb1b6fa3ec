/*
 * Plays a tweener and, beside it, the delayed event inherited from DelayedEvent; once started, the
 * two run independently. The upgrade button adds a shine sweep, a value tween that writes the
 * band's position. With resetOnFinish, the tweener and the sweep each rewind at their own end.
 */
#include "screens/widgets/animations/UIAnimation.h"

#include "engine/content/Fields.h"
#include "ui/effects/Shine.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;
using Moxley::UISystem::Components::UIColorShine;

namespace GameCore {

REGISTER_TYPE(UIAnimation, DelayedEvent);
REGISTER_TYPE(SingleShineAnimation, Component);
REGISTER_TYPE(UpgradeButtonAnimation, UIAnimation);

void UIAnimation::Describe(Fields<UIAnimation>& fields) {
    fields.Add("tweener", &UIAnimation::tweener)
        .Add("resetOnFinish", &UIAnimation::resetOnFinish)
        .Operation("PlayAnimation", &UIAnimation::PlayAnimation);
}

void UIAnimation::PlayAnimation() {
    if (tweener) {
        if (resetOnFinish) tweener->SetOnFinish(this, [this] { tweener->SetProgress(0.0f); });
        tweener->Play();
    }
    // Execute overwrites the routine's handle, so an event still waiting has to be stopped first
    // or it would fire as well.
    StopRoutine();
    Execute();
}

void UIAnimation::ResetAnimation() {
    if (tweener) {
        tweener->Stop();
        tweener->SetProgress(0.0f);
    }
    StopRoutine();
}

void SingleShineAnimation::Describe(Fields<SingleShineAnimation>& fields) {
    fields.Add("shineDuration", &SingleShineAnimation::shineDuration);
}

void SingleShineAnimation::Play(std::function<void()> onComplete) {
    // Two tweens must not write shinePosition at once.
    shineTweener.Kill();
    // With a shineWidth of 0.25 the band runs from -0.5 to 1.5.
    shineTweener = TweenValue(this, StartPosition(), EndPosition(), shineDuration,
                              [this](float position) { Shine().shinePosition = position; });
    if (onComplete) shineTweener.OnComplete(this, std::move(onComplete));
}

void SingleShineAnimation::Stop() {
    shineTweener.Kill();
    Shine().shinePosition = StartPosition();
}

float SingleShineAnimation::StartPosition() { return -2.0f * Shine().shineWidth; }

UIColorShine& SingleShineAnimation::Shine() {
    if (!shine) shine = Get<UIColorShine>();
    return *shine;
}

void UpgradeButtonAnimation::Describe(Fields<UpgradeButtonAnimation>& fields) {
    fields.Add("shineAnimation", &UpgradeButtonAnimation::shineAnimation);
}

void UpgradeButtonAnimation::PlayAnimation() {
    UIAnimation::PlayAnimation();
    if (!shineAnimation) return;
    // The sweep and the flag are captured by value, so a later change of resetOnFinish does not
    // affect a sweep already under way.
    shineAnimation->Play([shine = shineAnimation, rewinds = resetOnFinish] {
        if (rewinds) shine->Stop();
    });
}

void UpgradeButtonAnimation::ResetAnimation() {
    UIAnimation::ResetAnimation();
    if (shineAnimation) shineAnimation->Stop();
}

}  // namespace GameCore

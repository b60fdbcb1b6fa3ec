#pragma once

#include "engine/tween/Tween.h"
#include "screens/widgets/animations/Delays.h"

namespace Moxley::UISystem::Components {
class UIColorShine;
}

namespace GameCore {

class DunmarTweener;

/// Plays a tweener, if it has one, and raises its delayed event on the way.
class UIAnimation : public DelayedEvent {
public:
    static void Describe(Engine::Fields<UIAnimation>& fields);

    /// From the start; an event still due from the last time is dropped.
    virtual void PlayAnimation();
    virtual void ResetAnimation();
    void StopRoutine() { Stop(); }

protected:
    bool resetOnFinish = false;

private:
    Engine::Ref<DunmarTweener> tweener;
};

/// One sweep of the shine on its object, on the scaled clock.
class SingleShineAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<SingleShineAnimation>& fields);

    void Play(std::function<void()> onComplete = {});
    /// Puts the band back at its start, without completing.
    void Stop();

private:
    // Both ends lie outside the graphic, so that the band enters and leaves whole.
    float StartPosition();
    float EndPosition() { return 1.0f - StartPosition(); }
    Moxley::UISystem::Components::UIColorShine& Shine();

    float shineDuration = 0.0f;  ///< s
    Engine::Tween shineTweener;
    Engine::Ref<Moxley::UISystem::Components::UIColorShine> shine;
};

class UpgradeButtonAnimation : public UIAnimation {
public:
    static void Describe(Engine::Fields<UpgradeButtonAnimation>& fields);

    void PlayAnimation() override;
    void ResetAnimation() override;

private:
    Engine::Ref<SingleShineAnimation> shineAnimation;
};

}  // namespace GameCore

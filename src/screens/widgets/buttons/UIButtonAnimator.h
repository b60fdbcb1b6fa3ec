#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace GameCore {

class DunmarTweener;

/// Beside a button: plays one tweener while it is pressed and another when it is clicked. Either may be left out.
class UIButtonAnimator : public Engine::Component, public Engine::IPressHandler, public Engine::IClickHandler {
public:
    static void Describe(Engine::Fields<UIButtonAnimator>& fields);

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

    Engine::Ref<DunmarTweener> pressTweener;
    Engine::Ref<DunmarTweener> clickTweener;

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void SwitchTo(const Engine::Ref<DunmarTweener>& played, const Engine::Ref<DunmarTweener>& other);

    Engine::Ref<Engine::Transform> targetTransform;  ///< the parent if none
    bool isValueTweenEnabled = false;                ///< Being enabled leaves the press tweener where it is.
    bool playSound = false;
};

/// Changes the tweeners of the `UIButtonAnimator` beside it. An index without a tweener, or a switch with no animator
/// beside it, changes nothing.
class UIButtonAnimatorTweenerSwitch : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIButtonAnimatorTweenerSwitch>& fields);

    void SetClickTweener(int index);
    void SetPressTweener(int index);

private:
    Engine::Ref<DunmarTweener> TweenerAt(int index) const;
    Engine::Ref<UIButtonAnimator> ButtonAnimator();

    std::vector<Engine::Ref<DunmarTweener>> Tweeners;
    Engine::Ref<UIButtonAnimator> thisButtonAnimator;
};

}  // namespace GameCore

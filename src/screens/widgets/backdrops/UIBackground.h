#pragma once

#include "ui/elements/UIElementAnimated.h"

namespace GameCore {

/// What a state puts behind its popup. The template key "Shadow" is the usual dimmer.
class UIBackground : public UIElementAnimated {
public:
    /// Changes how long its own show tweener takes, in seconds. `onHide` runs whenever it is hidden from then on.
    void Set(float tweenerDuration, std::function<void()> onHide);
    void Hide() override;

private:
    std::function<void()> _onRevert;
};

/// A dimmer that a tap closes, if the top state of its layer is easy to close.
class UIFade : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIFade>& fields);

    void OnClick();
};

}  // namespace GameCore

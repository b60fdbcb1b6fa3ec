#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace GameCore {

class DunmarTweener;

/// A two-state switch. Its own button is bound to `OnClick`.
class UIToggle : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIToggle>& fields);

    /// Flips the state and raises `OnToggle`.
    void OnClick();
    /// Never raises `OnToggle`.
    void SetState(bool state, bool animate);
    virtual void SetView(bool animate) = 0;

    bool State = false;
    Engine::Event<bool> OnToggle;
};

/// Shows one of two icons.
class UIToggle_Common : public UIToggle {
public:
    static void Describe(Engine::Fields<UIToggle_Common>& fields);

    void SetView(bool animate) override;

private:
    Engine::Ref<Engine::Image> OnIco;
    Engine::Ref<Engine::Image> OffIco;
};

/// Plays a tweener, forwards for on, and swaps the icons when it has finished.
class UIToggle_CommonAnimate : public UIToggle_Common {
public:
    static void Describe(Engine::Fields<UIToggle_CommonAnimate>& fields);

    void SetView(bool animate) override;

private:
    Engine::Ref<DunmarTweener> tweener;
};

/// Shows its icon while it is on.
class UIToggle_CommonSingleIcon : public UIToggle {
public:
    static void Describe(Engine::Fields<UIToggle_CommonSingleIcon>& fields);

    void SetView(bool animate) override;

private:
    Engine::Ref<Engine::Image> Icon;
};

/// Leaves its icon to a tweener, played forwards for on.
class UIToggle_CommonSingleIconAnimate : public UIToggle_CommonSingleIcon {
public:
    static void Describe(Engine::Fields<UIToggle_CommonSingleIconAnimate>& fields);

    void SetView(bool animate) override;

private:
    Engine::Ref<DunmarTweener> tweener;
};

}  // namespace GameCore

#pragma once

#include "engine/canvas/controls/Control.h"
#include "engine/content/Bindings.h"

namespace Engine {

/// A control that is clicked.
class Button : public Control, public IClickHandler {
public:
    static void Describe(Fields<Button>& fields);

    Button() : Control(0.95f) {}

    /// Calls the listeners bound in content and then raises `OnClick`, unless it is off or not interactable.
    void Click();
    /// Drops the listeners bound in content too; `OnClick.Clear()` drops only those added at run time.
    void RemoveAllListeners();

    void OnPointerClick(const PointerEvent& event) override { Click(); }

    Event<> OnClick;

private:
    Bindings _onClick;
};

/// A control that reports being held: down at the press, up at the release wherever the pointer is then.
class HoldButton final : public Control {
public:
    static void Describe(Fields<HoldButton>& fields);

    HoldButton() : Control(0.95f) {}

    bool IsHeld() const { return _isHeld; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    /// True at the press and false at the release. A release comes also when it is switched off while held.
    Event<bool> OnHold;

protected:
    void OnDisabled() override;

private:
    void SetHeld(bool held);

    Bindings _onDown;
    Bindings _onUp;
    bool _isHeld = false;
};

/// A control that a click turns on and off.
class Toggle final : public Control, public IClickHandler {
public:
    static void Describe(Fields<Toggle>& fields);

    Toggle() : Control(0.95f) {}

    bool IsOn() const { return _isOn; }
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& event) override;

    Event<bool> OnChanged;

protected:
    void OnEnabled() override;

private:
    bool _isOn = false;
    Ref<SceneObject> _check;  ///< Active while it is on.
};

}  // namespace Engine

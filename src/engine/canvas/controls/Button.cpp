/*
 * Turns pointer events into clicks, holds and on/off changes on top of `Control`. Each type passes
 * its changes through one method, `Click`, `SetHeld` or `SetOn`, which checks first and then
 * notifies.
 */
#include "engine/canvas/controls/Button.h"

#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(Button, Control);
REGISTER_TYPE(Toggle, Control);
REGISTER_TYPE(HoldButton, Control);

void Button::Describe(Fields<Button>& fields) { fields.Add("onClick", &Button::_onClick); }

void Button::Click() {
    if (!IsActiveAndEnabled() || !Interactable()) return;
    // A copy, because a listener may remove the listeners.
    Bindings(_onClick).Invoke();
    OnClick.Raise();
}

void Button::RemoveAllListeners() {
    _onClick = {};
    OnClick.Clear();
}

void HoldButton::Describe(Fields<HoldButton>& fields) {
    fields.Add("onDown", &HoldButton::_onDown).Add("onUp", &HoldButton::_onUp);
}

void HoldButton::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (Interactable()) SetHeld(true);
}

void HoldButton::OnPointerUp(const PointerEvent& event) {
    Control::OnPointerUp(event);
    // Not tied to `Interactable`, so a control that is locked while held still reports its
    // release.
    SetHeld(false);
}

void HoldButton::OnDisabled() {
    Control::OnDisabled();
    SetHeld(false);
}

void HoldButton::SetHeld(bool held) {
    // Lets through changes only: a release followed by being switched off reports false once.
    if (held == _isHeld) return;
    _isHeld = held;
    Bindings(held ? _onDown : _onUp).Invoke();
    OnHold.Raise(held);
}

void Toggle::Describe(Fields<Toggle>& fields) { fields.Add("isOn", &Toggle::_isOn).Add("check", &Toggle::_check); }

void Toggle::SetOn(bool on) {
    if (on == _isOn) return;
    // The state and the check mark are up to date before listeners hear of it.
    SetOnWithoutNotify(on);
    OnChanged.Raise(on);
}

void Toggle::SetOnWithoutNotify(bool on) {
    _isOn = on;
    if (_check) _check->SetActive(on);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (Interactable()) SetOn(!_isOn);
}

void Toggle::OnEnabled() {
    Control::OnEnabled();
    // Brings the check mark in line with the value from content, without raising `OnChanged`.
    SetOnWithoutNotify(_isOn);
}

}  // namespace Engine

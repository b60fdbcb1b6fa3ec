/*
 * Turns one finger's drag, or the movement keys while no finger is down, into a direction of
 * length 1 at most. Both go through `Deflect`, which moves the handle and raises `OnInput`, and
 * both end in `LetGo`. A pointer takes over from the keys, and others are ignored until it is
 * released.
 */
#include "engine/canvas/controls/Joystick.h"

#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/content/Fields.h"
#include "engine/input/Input.h"

namespace Engine {

REGISTER_TYPE(Joystick, Surface);

void Joystick::Describe(Fields<Joystick>& fields) {
    fields.Required("background", &Joystick::_background)
        .Required("handle", &Joystick::_handle)
        .Add("floating", &Joystick::_floating)
        .Add("deadZone", &Joystick::_deadZone)
        .Add("handleRange", &Joystick::_handleRange)
        .Add("followKeys", &Joystick::_followKeys)
        .Add("keyStart", &Joystick::_keyStart)
        .Add("keyRampTime", &Joystick::_keyRampTime);
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (_pointer) return;
    _pointer = event.pointer;
    _keysHeldFor.reset();
    if (_floating) {
        // Centres a floating stick under the finger, so the drag starts from zero.
        const Vector2 toFinger = event.position - _background->ScreenRect().Center();
        _background->SetPosition(_background->Position() + Vector3(toFinger, 0.0f));
    }
    OnDrag(event);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (_pointer == event.pointer) LetGo();
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (_pointer != event.pointer) return;
    const Vector2 offset = (_background->ScreenToLocal(event.position) - _background->GetRect().Center()) / Radius();
    // The dead zone only cuts off: with 0.2, an offset of 0.1 gives zero and one of 0.3 stays 0.3.
    Deflect(Length(offset) > _deadZone ? ClampLength(offset, 1.0f) : Vector2());
}

void Joystick::OnFrame() {
    if (_pointer) return;
    const Vector2 keys = _followKeys ? Input::KeyAxes() : Vector2();
    if (keys != Vector2() && CanFollowKeys()) {
        // The first frame counts as 0 seconds and so gives `_keyStart`. With a start of 0.4 and a
        // ramp of 0.2 seconds, the strength after 0.1 seconds is 0.7.
        _keysHeldFor = _keysHeldFor ? *_keysHeldFor + Time::UnscaledDelta() : 0.0f;
        Deflect(Normalized(keys) * (_keyRampTime > 0.0f ? Lerp(_keyStart, 1.0f, *_keysHeldFor / _keyRampTime) : 1.0f));
    } else if (_keysHeldFor) {
        // Runs only if keys were moving the stick, not on each idle frame.
        LetGo();
    }
}

bool Joystick::CanFollowKeys() {
    // Keys count only where a finger could also reach the stick, so a window covering its centre
    // stops them.
    return EventSystem::IsEnabled() && !TextField::IsAnyEditing() &&
           EventSystem::Reaches(_background->ScreenRect().Center(), this);
}

// At least 1, because `OnDrag` divides by it.
float Joystick::Radius() const { return std::max(_background->Size().x * 0.5f, 1.0f); }

void Joystick::Deflect(Vector2 direction) {
    _direction = direction;
    _handle->SetAnchoredPosition(direction * Radius() * _handleRange);
    if (_floating) _background->GetObject()->SetActive(true);
    OnInput.Raise(direction);
}

void Joystick::LetGo() {
    _pointer.reset();
    _keysHeldFor.reset();
    _direction = {};
    _handle->SetAnchoredPosition({});
    if (_floating) _background->GetObject()->SetActive(false);
}

}  // namespace Engine

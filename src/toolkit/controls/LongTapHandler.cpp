/*
 * Times a press and reports it once when it has lasted long enough. A press starts the count, a
 * release, exit, click or too large a move ends it, and the per-frame update fires when the time
 * is up. The button component wraps one such handler and raises its own event with itself as the
 * argument.
 */
#include "toolkit/controls/LongTapHandler.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace Template::Tools {

void LongTapHandler::Describe(Fields<LongTapHandler>& fields) {
    fields.Add("holdTimeSec", &LongTapHandler::_holdTimeSec)
        .Add("onLongTap", &LongTapHandler::_onLongTap)
        .Add("useDeadZone", &LongTapHandler::_useDeadZone)
        .Add("deadZoneRadiusPixel", &LongTapHandler::_deadZoneRadiusPixel);
}

void LongTapHandler::OnPointerDown(const PointerEvent& event) {
    _pointerDownTime = Time::PreciseNow(true);
    _isCountingLongTap = true;
}

void LongTapHandler::OnPointerMove(const PointerEvent& event) {
    // The distance is taken from where the press began, so slow drift adds up. With the default
    // radius of 60 px, 60 still counts as held and 61 cancels.
    if (!_useDeadZone || Distance(event.position, event.pressPosition) > _deadZoneRadiusPixel) CancelLongTap();
}

void LongTapHandler::Update() {
    if (!_isCountingLongTap || Time::PreciseNow(true) - _pointerDownTime < _holdTimeSec) return;
    // Cleared before the callbacks run, so that one press cannot report twice.
    _isCountingLongTap = false;
    _onLongTap.Invoke();
    LongTapEvent.Raise();
}

REGISTER_TYPE(UILongTapButton, Component);

void UILongTapButton::Describe(Fields<UILongTapButton>& fields) {
    fields.Add("longTapHandler", &UILongTapButton::_longTapHandler);
}

void UILongTapButton::OnCreated() {
    _longTapHandler.LongTapEvent.Subscribe(this, [this] { LongTapEvent.Raise(this); });
}

}  // namespace Template::Tools

/*
 * Sorts each press into a tap or a hold. Pressing starts a clock, the frame update turns the press
 * into a hold once the minimum time has passed, and the release then decides which ending to
 * report. At each step listeners in code are told before the bindings from content.
 */
#include "toolkit/controls/UIHoldButton.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(UIHoldButton, Component);

void UIHoldButton::Describe(Fields<UIHoldButton>& fields) {
    fields.Add("continiousPressMinTimeSec", &UIHoldButton::_continiousPressMinTimeSec)
        .Add("debugLog", &UIHoldButton::_debugLog)
        .Add("tapEvent", &UIHoldButton::_tapEvent)
        .Add("continuousPressStartedEvent", &UIHoldButton::_continuousPressStartedEvent)
        .Add("continuousPressStopEvent", &UIHoldButton::_continuousPressStopEvent);
}

void UIHoldButton::OnPointerDown(const PointerEvent& event) {
    _isPointerDown = true;
    _pointerDownTime = Time::PreciseNow(true);
    Trace("Pointer down waiting for continuous press...");
}

void UIHoldButton::OnPointerUp(const PointerEvent& event) {
    // A release without a press seen here, or a second release, reports nothing.
    if (!_isPointerDown) return;
    // The frame update alone decides what is a hold. A release that arrives before a frame has
    // noticed the elapsed time is still a tap, even if slightly over the limit.
    if (_isContinuouslyPressed) {
        ContinuousPressStopEvent.Raise();
        _continuousPressStopEvent.Invoke();
        Trace("Pointer up after continuous press, resetting continuous press state.");
    } else {
        TapEvent.Raise();
        _tapEvent.Invoke();
        Trace(fmt::format("Pointer up after {0} sec, triggering tap event.", SecondsHeld()));
    }
    // Reset after the events, so a stop listener still sees `IsContinuouslyPressed` as true.
    _isPointerDown = false;
    _isContinuouslyPressed = false;
}

void UIHoldButton::OnFrame() {
    // The second condition limits the start to once a press; with the default, nothing happens
    // until 0.5 s have passed.
    if (!_isPointerDown || _isContinuouslyPressed || SecondsHeld() < _continiousPressMinTimeSec) return;
    Trace(fmt::format("Pointer down during {0} sec, triggering continuous press event.", SecondsHeld()));
    ContinuousPressStartedEvent.Raise();
    _continuousPressStartedEvent.Invoke();
    // Set after the events, so a start listener still reads false from `IsContinuouslyPressed`.
    _isContinuouslyPressed = true;
}

// The subtraction is done in double and only the short difference is narrowed, which keeps it
// precise however large the clock has grown.
float UIHoldButton::SecondsHeld() const { return static_cast<float>(Time::PreciseNow(true) - _pointerDownTime); }

void UIHoldButton::Trace(std::string_view text) const {
    if (_debugLog) Log::Info("[UIHoldButton] {}", text);
}

}  // namespace Template::Tools

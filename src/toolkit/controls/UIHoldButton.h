#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/content/Bindings.h"
#include "engine/scene/Component.h"

namespace Template::Tools {

/// Tells a tap from a hold: each press gives one tap, or one start and one stop. It runs on real time.
class UIHoldButton : public Engine::Component, public Engine::IPressHandler {
public:
    static void Describe(Engine::Fields<UIHoldButton>& fields);

    bool IsContinuouslyPressed() const { return _isContinuouslyPressed; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;

    Engine::Event<> TapEvent;
    Engine::Event<> ContinuousPressStartedEvent;
    Engine::Event<> ContinuousPressStopEvent;

private:
    void OnFrame() override;
    float SecondsHeld() const;
    void Trace(std::string_view text) const;

    float _continiousPressMinTimeSec = 0.5f;  ///< s
    bool _debugLog = false;
    Engine::Bindings _tapEvent;
    Engine::Bindings _continuousPressStartedEvent;
    Engine::Bindings _continuousPressStopEvent;

    double _pointerDownTime = 0.0;  ///< unscaled s
    bool _isPointerDown = false;
    bool _isContinuouslyPressed = false;
};

}  // namespace Template::Tools

#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/content/Bindings.h"
#include "engine/scene/Component.h"

namespace Template::Tools {

/// A field of a component that reports a press held still, once, while the pointer is still down. It runs on real time;
/// its owner passes on the pointer events and calls `Update` every frame.
class LongTapHandler {
public:
    static void Describe(Engine::Fields<LongTapHandler>& fields);

    void OnPointerDown(const Engine::PointerEvent& event);
    void OnPointerUp(const Engine::PointerEvent& event) { CancelLongTap(); }
    void OnPointerExit(const Engine::PointerEvent& event) { CancelLongTap(); }
    void OnPointerClick(const Engine::PointerEvent& event) { CancelLongTap(); }
    void OnPointerMove(const Engine::PointerEvent& event);
    void Update();
    void CancelLongTap() { _isCountingLongTap = false; }

    Engine::Event<> LongTapEvent;

private:
    float _holdTimeSec = 0.4f;  ///< s
    Engine::Bindings _onLongTap;
    bool _useDeadZone = false;           ///< Otherwise any movement cancels it.
    float _deadZoneRadiusPixel = 60.0f;  ///< px

    double _pointerDownTime = 0.0;  ///< unscaled s
    bool _isCountingLongTap = false;
};

/// Reports long taps on its object.
class UILongTapButton : public Engine::Component, public Engine::IPressHandler, public Engine::IHoverHandler {
public:
    static void Describe(Engine::Fields<UILongTapButton>& fields);

    void OnPointerDown(const Engine::PointerEvent& event) override { _longTapHandler.OnPointerDown(event); }
    void OnPointerUp(const Engine::PointerEvent& event) override { _longTapHandler.OnPointerUp(event); }
    void OnPointerExit(const Engine::PointerEvent& event) override { _longTapHandler.OnPointerExit(event); }
    void OnPointerMove(const Engine::PointerEvent& event) override { _longTapHandler.OnPointerMove(event); }

    Engine::Event<Engine::Ref<UILongTapButton>> LongTapEvent;

protected:
    void OnCreated() override;

private:
    void OnFrame() override { _longTapHandler.Update(); }

    LongTapHandler _longTapHandler;
};

}  // namespace Template::Tools

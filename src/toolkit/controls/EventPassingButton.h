#pragma once

#include "engine/canvas/controls/Button.h"

namespace Template::Tools {

/// A button that also passes presses, moves and drags to what lies under it, such as a list that should still scroll.
class EventPassingButton : public Engine::Button, public Engine::IDragHandler {
public:
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerMove(const Engine::PointerEvent& event) override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;
};

}  // namespace Template::Tools

#pragma once

#include "engine/canvas/CanvasComponent.h"

namespace GameCore {

/// Keeps a rectangle whose parent covers the screen inside the safe area, while it is enabled.
class SafeArea : public Engine::CanvasComponent {
protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual void ApplySafeArea(Engine::Rect safeArea);

private:
    Engine::Vector2 anchorMin;
    Engine::Vector2 anchorMax;
};

/// Inside a `SafeArea`, stretches back over the whole screen on those Android versions that draw from edge to edge.
class SafeAreaCancel : public SafeArea {
protected:
    void ApplySafeArea(Engine::Rect safeArea) override;
};

}  // namespace GameCore

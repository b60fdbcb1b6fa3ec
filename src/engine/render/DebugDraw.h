#pragma once

#include "engine/core/Color.h"

namespace Engine {
class DrawQueue;
}

/// Lines over the world for developers. They cost nothing unless switched on.
namespace Engine::DebugDraw {

bool IsEnabled();
void SetEnabled(bool enabled);

/// Shown for that many scaled seconds, and at least in this frame.
void Line(Vector3 from, Vector3 to, Color color = Color::White, float seconds = 0.0f);

void Submit(DrawQueue& queue);

}  // namespace Engine::DebugDraw

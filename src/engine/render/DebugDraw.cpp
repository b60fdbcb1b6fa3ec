/*
 * Keeps a list of timed lines and hands them to a draw queue as thin ribbons. Submitting leaves
 * the list as it is, so more than one queue can take the same lines; they go only when they expire
 * or when drawing is switched.
 */
#include "engine/render/DebugDraw.h"

#include "engine/System.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/render/DrawQueue.h"

namespace Engine::DebugDraw {

namespace {

constexpr float Thickness = 1.5f;  ///< px

struct Stroke {
    Vector3 from;
    Vector3 to;
    Color color;
    float until;
};

struct Strokes {
    bool enabled = false;
    std::vector<Stroke> shown;
};

Static<Strokes> strokes;

void ExpireDebugLines() {
    std::erase_if(strokes->shown, [](const Stroke& stroke) { return stroke.until <= Time::Now(); });
}

REGISTER_SYSTEM(Phase::Input, ExpireDebugLines);

}  // namespace

bool IsEnabled() { return strokes->enabled; }

// Replaces the whole state, so that switching either way also drops the lines still shown.
void SetEnabled(bool enabled) { *strokes = {.enabled = enabled}; }

void Line(Vector3 from, Vector3 to, Color color, float seconds) {
    if (IsEnabled()) strokes->shown.push_back({from, to, color, Time::Now() + seconds});
}

void Submit(DrawQueue& queue) {
    for (const auto& [from, to, color, until] : strokes->shown) {
        queue.AddRibbon({.onTop = true}, {{.position = from, .color = color}, {.position = to, .color = color}},
                        Thickness);
    }
}

}  // namespace Engine::DebugDraw

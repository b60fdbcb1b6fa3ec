/*
 * Evaluates keyed curves and gradients by finding the first key later than the time and blending
 * from the key before it. The search relies on keys in order of time. Of several keys at one time
 * the last takes effect from that time on, which makes a step.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace Engine {
namespace {

float Wrap(float time, float start, float end, CurveWrap wrap) {
    switch (wrap) {
        case CurveWrap::Loop: return start + Repeat(time - start, end - start);
        case CurveWrap::PingPong: return start + PingPong(time - start, end - start);
        case CurveWrap::Clamp: break;
    }
    return time;
}

float Hermite(const Curve::Key& from, const Curve::Key& to, float time) {
    // Has to come before the arithmetic, where an infinite tangent times 0 would give NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1.0f - t;
    // What the tangents add to a smooth step, zero at both keys. From (0, 0) to (2, 4) with both
    // slopes 2, time 0.5 gives t = 0.25: 0.625 from the step and 0.375 from here make 1, on the
    // straight line.
    const float bulge = span * t * rest * (from.outTangent * rest - to.inTangent * t);
    return SmoothStep(from.value, to.value, t) + bulge;
}

}  // namespace

Curve Curve::Constant(float value) { return Linear(0.0f, value, 1.0f, value); }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Polyline({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // Tangents left at 0 make the bulge vanish, so the curve is flat at both ends.
    return {.keys = {{startTime, startValue}, {endTime, endValue}}};
}

Curve Curve::Polyline(const std::vector<Vector2>& points) {
    Curve curve;
    for (const Vector2& point : points) {
        Key key{point.x, point.y};
        // Points at the same time keep zero tangents, as their slope would divide by zero.
        if (!curve.keys.empty() && key.time > curve.EndTime()) {
            Key& previous = curve.keys.back();
            previous.outTangent = key.inTangent = (key.value - previous.value) / (key.time - previous.time);
        }
        curve.keys.push_back(key);
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;

    time = Wrap(time, keys.front().time, keys.back().time, wrap);
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    // These two returns hold the end values under `Clamp`, which leaves the time as it is, and
    // ensure that `next[-1]` and `*next` exist.
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return Hermite(next[-1], *next, time);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White;

    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().color;
    if (next == keys.end()) return keys.back().color;
    return Lerp(next[-1].color, next->color, InverseLerp(next[-1].time, next->time, time));
}

}  // namespace Engine

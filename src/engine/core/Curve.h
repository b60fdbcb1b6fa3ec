#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace Engine {

/// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

/// A value over time: cubic pieces through keys.
struct Curve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;   ///< slope on arriving
        float outTangent = 0.0f;  ///< slope on leaving; an infinite tangent holds the value until the next key

        bool operator==(const Key&) const = default;
    };

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    /// Straight lines through (time, value) points.
    static Curve Polyline(const std::vector<Vector2>& points);

    /// 0 when there are no keys.
    float Evaluate(float time) const;
    /// The time of the last key; 0 when there is none.
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    bool operator==(const Curve&) const = default;

    std::vector<Key> keys;  ///< in order of time
    CurveWrap wrap = CurveWrap::Clamp;
};

/// A colour over time: straight blends between keys, held beyond the ends.
struct Gradient {
    struct Key {
        float time = 0.0f;
        Color color;

        bool operator==(const Key&) const = default;
    };

    /// White when there are no keys.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

    std::vector<Key> keys;  ///< in order of time
};

}  // namespace Engine

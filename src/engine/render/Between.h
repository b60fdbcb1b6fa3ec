#pragma once

namespace Engine {

class ContentNode;
class RandomSource;

/// A number chosen anew each time. In content: `[min, max]`, or one number.
struct Between {
    constexpr Between(float value = 0.0f) : min(value), max(value) {}
    constexpr Between(float min, float max) : min(min), max(max) {}

    static Between FromContent(const ContentNode& node);

    float Pick(RandomSource& random) const;

    float min;
    float max;
};

}  // namespace Engine

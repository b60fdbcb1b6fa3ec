#pragma once

#include "engine/core/Random.h"

namespace GameCore {

/// An interval that includes both its ends.
struct FloatRange {
    float Random() const { return Engine::Random::Range(Min, Max); }

    float Min = 0.0f;
    float Max = 0.0f;
};

}  // namespace GameCore

#pragma once

#include <gmock/gmock.h>

#include "engine/core/Maths.h"

/// Matches a vector within `tolerance` of `expected` on each axis: `EXPECT_THAT(position, IsNear({1, 0, 2}))`.
inline auto IsNear(Engine::Vector3 expected, float tolerance = 1e-3f) {
    using testing::Field;
    using testing::FloatNear;
    return testing::AllOf(Field("x", &Engine::Vector3::x, FloatNear(expected.x, tolerance)),
                          Field("y", &Engine::Vector3::y, FloatNear(expected.y, tolerance)),
                          Field("z", &Engine::Vector3::z, FloatNear(expected.z, tolerance)));
}

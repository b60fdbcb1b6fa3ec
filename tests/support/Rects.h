#pragma once

#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"

namespace Testing {

/// Whether an object covers this rectangle of the screen, to a hundredth of a pixel.
inline testing::AssertionResult LiesAt(const Engine::Ref<Engine::SceneMember>& object, Engine::Rect expected) {
    const Engine::Rect rect = Engine::RectTransform::Of(object)->ScreenRect();
    const float error = Engine::Distance(rect.Min(), expected.Min()) + Engine::Distance(rect.Max(), expected.Max());
    if (error < 0.01f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("it lies at {}, {}, {} x {}", rect.x, rect.y, rect.width,
                                                      rect.height);
}

}  // namespace Testing

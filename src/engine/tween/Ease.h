#pragma once

#include "engine/content/Enum.h"

namespace Engine {

/// How a tween spreads its change over its time: `In` starts slowly, `Out` ends slowly.
enum class Ease {
    // clang-format off
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
};
ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack,
           InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce);

/// How a tween goes on at the end of a loop.
enum class LoopType { Restart, BackAndForth };
ENUM_NAMES(LoopType, Restart, BackAndForth);

/// Exactly 0 up to `progress` 0 and exactly 1 from 1 on. In between, the back and elastic eases overshoot.
float Evaluate(Ease ease, float progress);

}  // namespace Engine

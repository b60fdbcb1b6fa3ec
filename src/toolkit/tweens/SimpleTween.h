#pragma once

#include <functional>

#include "engine/routine/Routine.h"

/// Routines that feed a progress into a callback once a frame: 0 in the step that starts them, exactly 1 at the end.
/// With a time of 0 or less the only report is 1.
namespace Template::Tools::SimpleTween {

/// Ends without the last report if the callback returns true.
Engine::Routine TweenUntilInterrupted(float time, std::function<bool(float)> evaluateProgressAndCheckInterrup,
                                      bool useUnscaledTime);

/// Ends without a further report once `stopCondition`, which may be empty, holds.
Engine::Routine Tween(float time, std::function<void(float)> evaluateProgress, std::function<bool()> stopCondition,
                      bool useUnscaledTime = false);

/// A callback that returns a bool interrupts the tween with true.
template <std::invocable<float> Callback, std::same_as<bool> Flag = bool>
Engine::Routine Tween(float time, Callback evaluateProgress, Flag useUnscaledTime = false) {
    if constexpr (std::same_as<std::invoke_result_t<Callback, float>, bool>) {
        return TweenUntilInterrupted(time, std::move(evaluateProgress), useUnscaledTime);
    } else {
        return Tween(time, std::move(evaluateProgress), nullptr, useUnscaledTime);
    }
}

float GetTime(bool useUnscaledTime);

}  // namespace Template::Tools::SimpleTween

#include "toolkit/tweens/SimpleTween.h"

#include "engine/core/Time.h"

using namespace Engine;

namespace Template::Tools::SimpleTween {
namespace {

/// `step` gets every progress before the end and returns true to interrupt; `finish` gets the final 1.
Routine Run(float time, std::function<bool(float)> step, std::function<void(float)> finish, bool useUnscaledTime) {
    const double start = Time::PreciseNow(useUnscaledTime);
    for (float passed = 0.0f; passed < time; passed = static_cast<float>(Time::PreciseNow(useUnscaledTime) - start)) {
        if (step(passed / time)) co_return;
        co_await NextFrame;
    }
    finish(1.0f);
}

}  // namespace

Routine TweenUntilInterrupted(float time, std::function<bool(float)> evaluateProgressAndCheckInterrup,
                              bool useUnscaledTime) {
    const auto callback = std::ref(evaluateProgressAndCheckInterrup);
    co_await Run(time, callback, callback, useUnscaledTime);
}

Routine Tween(float time, std::function<void(float)> evaluateProgress, std::function<bool()> stopCondition,
              bool useUnscaledTime) {
    const auto step = [&](float progress) {
        if (stopCondition && stopCondition()) return true;
        evaluateProgress(progress);
        return false;
    };
    co_await Run(time, step, std::ref(evaluateProgress), useUnscaledTime);
}

float GetTime(bool useUnscaledTime) { return Time::Now(useUnscaledTime); }

}  // namespace Template::Tools::SimpleTween

/*
 * Runs a repeating animation as one routine and leaves the drawing to the subclass. Play and
 * PlayOnceAndWait both start Impl, which turns the time of each period into progress and passes it
 * through ShowStep to ApplyProgress. _isPlaying guards both entries and ends the loop, so it must
 * change together with _routine.
 */
#include "ui/tweens/TweenBase.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "toolkit/extensions/Extensions.h"
#include "toolkit/routines/Runners.h"
#include "toolkit/tweens/SimpleTween.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(TweenBase, Component);

void TweenBase::Describe(Fields<TweenBase>& fields) {
    fields.Add("PlayOnEnable", &TweenBase::PlayOnEnable)
        .Add("PlayOnce", &TweenBase::PlayOnce)
        .Required("PeriodSec", &TweenBase::PeriodSec)
        .Add("IsPingPong", &TweenBase::IsPingPong)
        .Add("Curve", &TweenBase::Curve)
        .Add("OnCycleStarted", &TweenBase::OnCycleStarted)
        .Add("OnCycleFinished", &TweenBase::OnCycleFinished)
        .Operation("Play", &TweenBase::Play)
        .Operation("Stop", &TweenBase::Stop);
}

void TweenBase::OnEnabled() {
    if (PlayOnEnable) Play();
}

void TweenBase::Play() {
    if (!_isPlaying) CoroutineStopAndReplace(_routine, StartRoutine(Impl({})));
}

void TweenBase::Stop(bool reset) {
    // The exchange clears the flag and tells whether there was anything to stop, so a second Stop
    // neither resets nor touches the routine.
    if (!std::exchange(_isPlaying, false)) return;
    CoroutineStopAndReplace(_routine, nullptr);
    if (reset) Reset();
}

Routine TweenBase::PlayOnceAndWait(std::function<bool()> stopCondition) {
    if (_isPlaying) throw std::logic_error("PlayOnce must be called only when Tween is not yet playing.");
    if (!PlayOnce) throw std::logic_error("PlayOnce must be called only for Tweens with PlayOnce setting checked.");
    co_await CoroutineStopAndReplace(_routine, StartRoutine(Impl(std::move(stopCondition))));
}

Routine TweenBase::Impl(std::function<bool()> stopCondition) {
    _isPlaying = true;
    while (_isPlaying) {
        const int firstFrame = Time::Frame();
        OnCycleStarted.Invoke();
        co_await SimpleTween::Tween(PeriodSec, [&](float progress) {
            ShowStep(progress);
            return Extensions::Happened(stopCondition);
        });
        OnCycleFinished.Invoke();
        if (PlayOnce || Extensions::Happened(stopCondition)) {
            _isPlaying = false;
        } else if (Time::Frame() == firstFrame) {
            // A cycle that ends in the frame it began, as a very short period may, would otherwise
            // loop without ever giving the frame back.
            co_await NextFrame;
        }
    }
}

void TweenBase::ShowStep(float progress) {
    // The fold makes 0.25 and 0.75 both 0.5, and 0.5 becomes 1, so the cycle ends where it began.
    if (IsPingPong) progress = 2.0f * std::min(progress, 1.0f - progress);
    ApplyProgress(Curve.Evaluate(progress));
}

}  // namespace Template::Tools

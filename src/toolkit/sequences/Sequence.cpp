/*
 * Performs the steps of a presentation as routines and plays queued ones in order. `Run` starts
 * `Play` as a second routine and watches for taps beside it, while `_isPlaying` tells it when the
 * queue has run out. `Run` therefore needs `Play` to set that flag within `StartRoutine`, before
 * the loop first tests it.
 */
#include "toolkit/sequences/Sequence.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace Engine;

namespace GameCore {

void Sq_Custom::SetSkipAction(std::function<void()> skipAction, bool breakSequence) {
    _skipFunc = [skipAction = std::move(skipAction), breakSequence] {
        if (skipAction) skipAction();
        return !breakSequence;
    };
}

Routine Sq_Custom::Routine() {
    if (_action) _action();
    // The routine is given away here, so playing the step again needs a new one from `SetRoutine`.
    co_await std::move(_routine);
}

Routine Sq_Tween::Routine() {
    // The timer advances only after the frame wait, so the first report is 0. A duration of 0
    // skips the loop, and with it the division, and reports just 1.
    for (float timer = 0.0f; timer < _duration; timer += Time::Delta(_isUnscaled)) {
        if (_skippable && SequenceQueue::WasSkip()) break;
        Report(timer / _duration);
        co_await NextFrame;
    }
    Report(1.0f);
}

void Sq_Tween::Report(float progress) const {
    if (_tweenAction) _tweenAction(progress);
}

Routine Sq_Wait::Routine() {
    const double end = Time::PreciseNow(false) + _seconds;
    co_await Until([&] { return Time::PreciseNow(false) >= end || (_skippable && SequenceQueue::WasSkip()); });
}

Routine Sq_Until::Routine() { co_await Until(_condition); }

bool SequenceQueue::WasSkip() { return Input::WasPointerReleased(); }

Routine SequenceQueue::Run(Ref<Component> initiator) {
    _initiator = initiator;
    _routine = initiator->StartRoutine(Play());
    while (_isPlaying) {
        if (WasSkip()) Skip();
        co_await NextFrame;
    }
}

void SequenceQueue::Skip() {
    if (!_currentSequence || _currentSequence->Skip()) return;
    _routine.Stop();
    // The abandoned step has already left the queue, so the new `Play` takes the next one. With
    // none left it clears `_isPlaying`, which the stopped `Play` could not do, and `Run` ends.
    _routine = _initiator->StartRoutine(Play());
}

Routine SequenceQueue::Play() {
    _isPlaying = true;
    while (!_sequenceQueue.empty()) {
        _currentSequence = std::move(_sequenceQueue.front());
        _sequenceQueue.pop_front();
        co_await _currentSequence->Routine();
    }
    _isPlaying = false;
}

}  // namespace GameCore

/*
 * Plays a timeline by turning an absolute time into a loop index and a progress, then handing the
 * eased progress to a step callback and to child timelines. Advance adds the frame's time and
 * calls Seek, which goes through ShowLoop and Show to ShowChildren, where each child gets its own
 * Seek with the time counted from its start. An adopted timeline ignores its own Advance, since
 * its parent sets its time. Once retired, a timeline ignores further seeks.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/core/Time.h"

namespace Engine::Detail {
namespace {

// The sign is what matters: as a time it lies before any child's start, so a child that has begun
// undoes itself.
constexpr float BeforeStart = -1.0f;

}  // namespace

TweenState::TweenState(const Ref<Receiver>& target, float duration, std::function<TweenStep()> begin)
    : duration(std::max(0.0f, duration)), _target(target.Life()), _begin(std::move(begin)) {}

Ref<Receiver> TweenState::Target() const { return _target.IsAlive() ? _target.Get()->receiver : nullptr; }

float TweenState::Length() const { return loops == Tween::Endless ? Infinity : delay + duration * loops; }

void TweenState::Advance() {
    if (_nested) return;
    _elapsed += Time::Delta(unscaled);
    Seek(_elapsed);
}

void TweenState::Complete() {
    // The length has to be finite before the Seek below, so the loop now playing becomes the last:
    // at loop index 3, loops becomes 4.
    if (loops == Tween::Endless) loops = _loop + 1;
    Seek(Length());
    Retire();
}

void TweenState::Retire() {
    _retired = true;
    for (const Child& child : _children) child.tween->Retire();
}

void TweenState::Release() {
    Retire();
    _begin = nullptr;
    _step = nullptr;
    onComplete = nullptr;
    _children.clear();
}

void TweenState::Adopt(float start, const std::shared_ptr<TweenState>& child) {
    if (child->_nested || child.get() == this) return;
    child->_nested = true;
    // An endless child would make the parent's duration infinite.
    if (child->loops == Tween::Endless) child->loops = 1;
    if (IsRetired()) child->Retire();

    start = std::max(start, 0.0f);
    // The upper bound puts a child after those with an equal start, so they play in the order of
    // adoption.
    _children.insert(std::ranges::upper_bound(_children, start, {}, &Child::start), {start, child});
    duration = std::max(duration, start + child->Length());
}

void TweenState::Seek(double time) {
    const bool ends = time >= Length();
    const bool waits = time < delay;
    if (IsRetired() || (ends && _atEnd) || (waits && !_begun)) return;
    _begun = !waits;
    _atEnd = false;

    try {
        if (waits) {
            ShowLoop(0, BeforeStart);
        } else if (ends || duration == 0.0f) {
            ShowLoop(std::max(loops - 1, 0), 1.0f);
        } else {
            // With a delay of 1, a duration of 2 and a time of 4, loopsPlayed is 1.5: loop 1 at
            // progress 0.5.
            const double loopsPlayed = (time - delay) / duration;
            const int loop = TruncateToInt(loopsPlayed);
            ShowLoop(loop, static_cast<float>(loopsPlayed - loop));
        }
    } catch (...) {
        LogCurrentException("a tween");
        Retire();
    }
    if (ends && !IsRetired()) Finish();
}

void TweenState::ShowLoop(int loop, float progress) {
    const auto runsBackwards = [this](int index) { return loopType == LoopType::BackAndForth && index % 2 == 1; };

    // A sequence plays out the loop that it is leaving, so that no callback near the end is skipped.
    if (loop > _loop && !_children.empty()) {
        if (!runsBackwards(_loop)) Show(1.0f);
        if (!runsBackwards(loop)) Show(BeforeStart);
    }
    _loop = loop;
    Show(runsBackwards(loop) ? 1.0f - progress : progress);
}

void TweenState::Show(float progress) {
    if (IsRetired()) return;
    // Deferred to the first Show and emptied before the call, so it runs once.
    if (_begin) _step = std::exchange(_begin, nullptr)();

    const float eased = Evaluate(ease, progress);
    if (_step) _step(eased);
    if (progress >= 1.0f) {
        ShowChildren(Infinity);
    } else {
        ShowChildren(progress < 0.0f ? BeforeStart : eased * duration);
    }
}

void TweenState::ShowChildren(float time) {
    // Going back undoes the latest child first, so that the earliest one's start value is what remains.
    const bool backwards = time < std::exchange(_childTime, time);
    for (std::size_t i = 0; i < _children.size() && !IsRetired(); ++i) {
        // The copy shares ownership, which keeps the child alive through its callbacks.
        const Child child = _children[backwards ? _children.size() - 1 - i : i];
        child.tween->Seek(time - child.start);
    }
}

void TweenState::Finish() {
    _atEnd = true;
    // A nested tween stays unretired so that its parent can rewind and replay it.
    if (!_nested) Retire();
    if (onComplete && completionReceiver.IsAlive()) RunGuarded("a tween's callback", std::function(onComplete));
}

}  // namespace Engine::Detail

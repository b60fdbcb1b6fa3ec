/*
 * Keeps the tweens in one list and advances them once a frame, in the tween phase. `TweenWith`
 * adds a state to the list, and handles share that state, so settings made through one copy show
 * in the others. A sequence is itself such a tween, which adopts the states of the tweens inserted
 * into it.
 */
#include "engine/tween/Tween.h"

#include "engine/System.h"
#include "engine/core/Static.h"
#include "engine/tween/TweenState.h"

namespace Engine {
namespace {

using Detail::TweenState;

/// In order of making, so that of two tweens of one value the later one shows.
Static<std::vector<std::shared_ptr<TweenState>>> tweens;

// Walks by index, as a callback that makes a tween may reallocate the list.
void AdvanceTweens() {
    // What a callback adds to the list begins in the next frame.
    for (std::size_t i = 0, count = tweens->size(); i < count; ++i) (*tweens)[i]->Advance();

    // Holds the ended tweens until the list is whole again, so that `Release` never runs in the
    // middle of the erasing.
    std::vector<std::shared_ptr<TweenState>> ended;
    std::erase_if(*tweens, [&](const auto& tween) {
        if (tween->IsRetired()) ended.push_back(tween);
        return tween->IsRetired();
    });
    for (const auto& tween : ended) tween->Release();
}

REGISTER_SYSTEM(Phase::Tweens, AdvanceTweens);

}  // namespace

Tween TweenWith(const Ref<Receiver>& target, float duration, std::function<TweenStep()> begin) {
    return Tween(tweens->emplace_back(std::make_shared<TweenState>(target, duration, std::move(begin))));
}

void KillTweens(const Ref<Receiver>& target) {
    for (const auto& tween : *tweens) {
        // Takes nothing out of the list, which a callback may be calling from within;
        // `AdvanceTweens` erases the retired ones.
        if (tween->Target() == target) tween->Retire();
    }
}

Tween Tween::SetEase(Ease ease) const {
    if (_state) _state->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (_state) _state->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (!_state) return *this;
    // Any negative count becomes `Endless`, and 0 plays once.
    _state->loops = count < 0 ? Endless : std::max(count, 1);
    _state->loopType = type;
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (_state) _state->unscaled = unscaled;
    return *this;
}

Tween Tween::SetOnComplete(const Ref<Receiver>& receiver, std::function<void()> handler) const {
    // A handler given after the end is dropped, not called late.
    if (!IsPlaying()) return *this;
    _state->completionReceiver = LifeToken(receiver.Life());
    _state->onComplete = std::move(handler);
    return *this;
}

void Tween::Complete() const {
    if (_state) _state->Complete();
}

void Tween::Kill() const {
    if (_state) _state->Retire();
}

bool Tween::IsPlaying() const { return _state && _state->IsPlaying(); }

bool Tween::IsComplete() const { return _state && _state->IsComplete(); }

float Tween::Duration() const { return _state ? _state->duration : 0.0f; }

Detail::WaitAwaiter Tween::operator co_await() const {
    std::shared_ptr<Wait> wait = _state;
    if (!wait) wait = std::make_shared<Until>([] { return true; });
    // The awaiter gets the shared pointer too, so the state outlives a temporary handle. An empty
    // handle waits for a condition that already holds.
    return {{}, wait.get(), wait};
}

TweenSequence::TweenSequence(const Ref<Receiver>& target) : Tween(TweenWith(target, 0.0f, nullptr)) {
    SetEase(Ease::Linear);
}

TweenSequence TweenSequence::Append(const Tween& tween) const {
    // The old end becomes the start for this tween and for later `Join` calls.
    _state->lastAppended = _state->duration;
    return Join(tween);
}

TweenSequence TweenSequence::Join(const Tween& tween) const { return Insert(_state->lastAppended, tween); }

TweenSequence TweenSequence::Insert(float atSeconds, const Tween& tween) const {
    // An ended or empty tween is skipped, though `Append` has by then moved `lastAppended`.
    if (tween.IsPlaying()) _state->Adopt(atSeconds, tween._state);
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    // A `Join` after this starts with the interval, not after it: in a sequence of 2 seconds, an
    // interval of 1 puts `Join` at 2 and the next `Append` at 3.
    _state->lastAppended = _state->duration;
    _state->duration += std::max(0.0f, seconds);
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
    _state->lastAppended = _state->duration;
    return InsertCallback(_state->duration, std::move(callback));
}

TweenSequence TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    const Ref<Receiver> target = _state->Target();
    // The callback is the completion handler of a tween without length, received by the sequence's
    // target, so it is not called once that target is gone.
    return Insert(atSeconds, TweenWith(target, 0.0f, nullptr).SetOnComplete(target, std::move(callback)));
}

}  // namespace Engine

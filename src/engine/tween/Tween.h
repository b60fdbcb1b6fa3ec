#pragma once

#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

namespace Engine {

namespace Detail {
class TweenState;
}

/// A handle to a change over time. A tween plays from the moment it is made and goes on when its handles are dropped or
/// its target is deactivated. It ends with its target, which its callbacks may therefore capture.
///
///     TweenScale(icon, 1.1f, 0.8f).SetDelay(0.5f).SetLoops(Tween::Endless, LoopType::BackAndForth);
///     co_await TweenMoveBy(wreck, Down * depth, 3.0f).SetEase(Ease::InSine);
///
/// Everything is harmless on an empty or ended handle. Give the settings right away, and before adding it to a
/// sequence.
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;
    Tween(std::nullptr_t) {}
    explicit Tween(std::shared_ptr<Detail::TweenState> state) : _state(std::move(state)) {}

    /// `OutQuad` by default; `Linear` for a sequence.
    Tween SetEase(Ease ease) const;
    /// Seconds before the first loop. Start values are read when they are over.
    Tween SetDelay(float seconds) const;
    /// How many times it plays; there and back are two.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Follows the real clock, so that it plays at time scale 0.
    Tween SetUnscaled(bool unscaled = true) const;

    /// Replaces the handler: a member function of `receiver` or any callable. It is not called once `receiver` is gone.
    template <class R, class Handler>
    Tween OnComplete(R* receiver, Handler handler) const {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return SetOnComplete(receiver, [receiver, handler] { (receiver->*handler)(); });
        } else {
            return SetOnComplete(receiver, std::move(handler));
        }
    }

    /// Jumps to the end, of the current loop if it is endless, and runs the callbacks.
    void Complete() const;
    /// Stops where it is, without callbacks.
    void Kill() const;

    /// Whether it names a tween at all, playing or not.
    explicit operator bool() const { return _state != nullptr; }
    /// Also during the delay.
    bool IsPlaying() const;
    /// Whether it has reached its end, rather than been killed.
    bool IsComplete() const;
    /// Of one loop, in seconds.
    float Duration() const;

    /// Waits until it is no longer playing.
    Detail::WaitAwaiter operator co_await() const;

private:
    friend class TweenSequence;

    Tween SetOnComplete(const Ref<Receiver>& receiver, std::function<void()> handler) const;

    std::shared_ptr<Detail::TweenState> _state;
};

/// Tweens and callbacks on one timeline. They follow the sequence's clock and end with it.
///
///     _fade = TweenSequence(this).AppendInterval(1).Append(fadeOut).AppendCallback([this] { Stop(); }).SetUnscaled();
class TweenSequence : public Tween {
public:
    explicit TweenSequence(const Ref<Receiver>& target);

    /// At the end of all that it holds so far. An endless tween plays once.
    TweenSequence Append(const Tween& tween) const;
    /// Together with what was appended last.
    TweenSequence Join(const Tween& tween) const;
    TweenSequence Insert(float atSeconds, const Tween& tween) const;
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> callback) const;
    TweenSequence InsertCallback(float atSeconds, std::function<void()> callback) const;
};

/// Kills every tween of this target, those inside sequences too.
void KillTweens(const Ref<Receiver>& target);

/// Shows the eased progress: 0 at the start and exactly 1 at the end.
using TweenStep = std::function<void(float progress)>;

/// The most general tween: `begin` is called once, when the delay is over, and makes the step.
/// A duration of 0 shows the end as soon as the delay is over, at the earliest in this frame's tween phase.
Tween TweenWith(const Ref<Receiver>& target, float duration, std::function<TweenStep()> begin);

/// A number, vector, colour or rotation on its way; exactly `to` at 1.
template <class T>
T Interpolated(const T& from, const T& to, float progress) {
    if (progress == 1.0f) return to;
    if constexpr (std::is_integral_v<T>) {
        return from + static_cast<T>(std::llround(static_cast<double>(to - from) * progress));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return SlerpUnclamped(from, to, progress);
    } else {
        return from + (to - from) * progress;
    }
}

/// Hands the values from `from` to `to` to a callback.
template <class T, std::invocable<T> Setter>
Tween TweenValue(const Ref<Receiver>& target, T from, std::type_identity_t<T> to, float duration, Setter set) {
    const TweenStep step = [=](float progress) mutable { set(Interpolated(from, to, progress)); };
    return TweenWith(target, duration, [step] { return step; });
}

/// Takes a property from the value it has when the tween begins:
/// `TweenProperty(image, &Image::FillAmount, &Image::SetFillAmount, 1.0f, 0.3f)`.
template <class T, class Getter, class Setter, class Value = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>>
Tween TweenProperty(const Ref<T>& target, Getter get, Setter set, std::type_identity_t<Value> to, float duration) {
    return TweenWith(target, duration, [=]() -> TweenStep {
        const Value from = std::invoke(get, *target);
        return [=](float progress) { std::invoke(set, *target, Interpolated(from, to, progress)); };
    });
}

}  // namespace Engine

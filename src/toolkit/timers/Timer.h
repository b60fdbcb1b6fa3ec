#pragma once

#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

namespace Engine {
template <class T>
class Fields;
}

namespace GameCore {

/// A passive countdown that reads the scaled or the real clock when asked. One that was never run is complete.
class Timer {
public:
    static void Describe(Engine::Fields<Timer>& fields);

    Timer() = default;
    explicit Timer(float seconds, bool isUnscaledTime = false) : seconds(seconds), isUnscaled(isUnscaledTime) {}

    /// Starts, or starts again.
    Timer& Run();

    float CurrentTime() const;
    float Seconds() const { return seconds; }
    bool IsComplete() const { return Left() <= 0.0f; }

    float Left() const;   ///< s, never below 0
    int LeftInt() const;  ///< rounded up
    Engine::TimeSpan LeftTimeSpan() const { return Engine::TimeSpan::FromSeconds(Left()); }
    /// The time left in a pattern of `TimeSpan::ToString`.
    std::string ToString(std::string_view pattern) const { return LeftTimeSpan().ToString(pattern); }

    float Passed() const;   ///< s, goes on growing after the end
    int PassedInt() const;  ///< rounded down

    /// Brings the end forward to at most this many seconds from now, never later. A countdown to a time of the local
    /// clock is held to it so: a machine's sleep or a clock moved on passes that time without this timer's seconds.
    void EndWithin(double secondsFromNow);

    float seconds = 0.0f;  ///< the length; may be changed while it runs

private:
    bool isUnscaled = false;
    float startTime = std::numeric_limits<float>::lowest();
};

/// A countdown whose owner drives its two events by calling `UpdateActions`.
///
/// Assignment would not carry the handlers over: to replace one, hold it in a `std::optional` or a pointer.
class ActionTimer : public Timer, public Engine::Receiver {
public:
    using Timer::Timer;
    ActionTimer(const ActionTimer&) = delete;
    ActionTimer& operator=(const ActionTimer&) = delete;

    /// Raises `OnUpdate` and then, on every call after the end, `OnFinish`. A handler may destroy the timer.
    void UpdateActions();

    /// These take what `Event::Subscribe` and `Event::Unsubscribe` take. Setting replaces all handlers; with none,
    /// clears.
    Engine::Subscription SubscribeOnFinish(auto* receiver, auto action) { return OnFinish.Subscribe(receiver, action); }
    Engine::Subscription SubscribeOnUpdate(auto* receiver, auto action) { return OnUpdate.Subscribe(receiver, action); }
    void RemoveOnFinish(auto... handler) { OnFinish.Unsubscribe(handler...); }
    void RemoveOnUpdate(auto... handler) { OnUpdate.Unsubscribe(handler...); }
    void SetOnFinish(auto... handler) { Replace(OnFinish, handler...); }
    void SetOnUpdate(auto... handler) { Replace(OnUpdate, handler...); }

    Engine::Event<> OnFinish;
    Engine::Event<> OnUpdate;

private:
    static void Replace(Engine::Event<>& event, auto... handler) {
        event.Clear();
        if constexpr (sizeof...(handler) > 0) event.Subscribe(handler...);
    }
};

}  // namespace GameCore

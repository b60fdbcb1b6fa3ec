#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <source_location>

#include "engine/core/Receiver.h"
#include "engine/routine/Wait.h"

namespace Engine {

namespace Detail {
class Chain;
struct Promise;
}  // namespace Detail

/// A lazy, frame-stepped coroutine. It runs once it is started on a component or awaited by another routine.
///
/// `co_await` takes a nested `Routine`, a `RoutineHandle`, a `Moment`, a `Delay`, a `Wait` or a `Tween`. Parameters are
/// taken by value, a member routine's class is a `Receiver`, and no capturing lambda is a routine; all three are
/// checked at compile time. An empty routine (`return {};`) ends at once.
class [[nodiscard]] Routine {
public:
    Routine() = default;
    explicit Routine(Detail::Promise* promise) : _promise(promise) {}
    Routine(Routine&& other) noexcept : _promise(other.Release()) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_promise, other._promise);
        return *this;
    }
    ~Routine();

    explicit operator bool() const { return _promise != nullptr; }

    /// Hands the frame over to the scheduler.
    Detail::Promise* Release() { return std::exchange(_promise, nullptr); }

private:
    Detail::Promise* _promise = nullptr;
};

/// Names a started routine and owns no frame. Awaiting it waits until the routine has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(std::shared_ptr<Detail::Chain> chain) : _chain(std::move(chain)) {}

    /// Whether it names a routine at all, running or not.
    explicit operator bool() const { return _chain != nullptr; }
    bool operator==(const RoutineHandle&) const = default;

    bool IsRunning() const;

    /// Abandons the routine and what is nested in it. Harmless twice, on an empty handle and from inside the routine,
    /// which then goes on to its next wait.
    void Stop() const;

private:
    std::shared_ptr<Detail::Chain> _chain;
};

namespace Detail {

/// Every suspension returns to the scheduler's loop, which is why nesting costs no stack.
struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const;
};

struct NestedAwaiter : Awaiter {
    Routine routine;
    void await_suspend(std::coroutine_handle<>);
};

struct MomentAwaiter : Awaiter {
    Moment moment;
    void await_suspend(std::coroutine_handle<>) const;
};

struct DelayAwaiter : Awaiter {
    Delay delay;
    void await_suspend(std::coroutine_handle<>) const;
};

struct HandleAwaiter : Awaiter {
    RoutineHandle handle;
    void await_suspend(std::coroutine_handle<>) const;
};

struct WaitAwaiter : Awaiter {
    Wait* wait;
    std::shared_ptr<Wait> held;
    void await_suspend(std::coroutine_handle<>) const;
};

struct Promise {
    Promise();
    explicit Promise(const Receiver* self);
    ~Promise();

    std::suspend_always initial_suspend(std::source_location where = std::source_location::current()) noexcept {
        name = where.function_name();
        return {};
    }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception();

    NestedAwaiter await_transform(Routine&& routine) { return {{}, std::move(routine)}; }
    MomentAwaiter await_transform(Moment moment) { return {{}, moment}; }
    DelayAwaiter await_transform(Delay delay) { return {{}, delay}; }
    HandleAwaiter await_transform(RoutineHandle handle) { return {{}, std::move(handle)}; }
    WaitAwaiter await_transform(Wait& wait) { return {{}, &wait}; }
    WaitAwaiter await_transform(Wait&& wait) { return {{}, &wait}; }
    WaitAwaiter await_transform(std::shared_ptr<Wait> wait) { return {{}, wait.get(), wait}; }

    /// Tweens, tasks and the like join by making one of the awaiters above, or a class derived from it.
    template <class T>
    auto await_transform(T&& awaitable) -> decltype(awaitable.operator co_await()) {
        return awaitable.operator co_await();
    }

    std::coroutine_handle<> frame;
    Promise* awaiter = nullptr;
    const char* name = "";
    LifePointer<true> guard;               ///< the object of a member routine
    std::shared_ptr<const Receiver> held;  ///< the same, if it is shared
};

/// Stands for the object of a routine that has none.
struct NoObject {};

/// Guards the object of a member routine.
template <class Self>
struct GuardingPromise : Promise {
    /// The compiler does not pass a lambda's object.
    GuardingPromise() { static_assert(std::is_empty_v<Self>, "A capturing lambda cannot be a routine."); }

    template <class... Args>
    explicit GuardingPromise(Self& self, Args&...) : Promise(ReceiverOf(self)) {}

    static const Receiver* ReceiverOf(Self& self) {
        if constexpr (std::is_base_of_v<Receiver, Self>) {
            return &self;
        } else {
            static_assert(std::is_empty_v<Self>,
                          "A member routine's class must be a Receiver, and a routine takes its parameters by value.");
            return nullptr;
        }
    }
};

template <class Self>
struct RoutinePromise : GuardingPromise<Self> {
    using GuardingPromise<Self>::GuardingPromise;

    Routine get_return_object() {
        this->frame = std::coroutine_handle<RoutinePromise>::from_promise(*this);
        return Routine(this);
    }

    void return_void() {}
};

}  // namespace Detail
}  // namespace Engine

template <class... Args>
struct std::coroutine_traits<Engine::Routine, Args...> {
    static_assert(!(std::is_reference_v<Args> || ...), "A routine takes its parameters by value.");
    using promise_type = Engine::Detail::RoutinePromise<Engine::Detail::NoObject>;
};

template <class Self, class... Args>
struct std::coroutine_traits<Engine::Routine, Self&, Args...> {
    static_assert(!(std::is_reference_v<Args> || ...), "A routine takes its parameters by value.");
    using promise_type = Engine::Detail::RoutinePromise<Self>;
};

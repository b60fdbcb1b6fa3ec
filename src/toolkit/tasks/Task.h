#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/scene/Component.h"

namespace Template::Tools {

/// The result of a task that carries no value.
struct TaskVoid {};

/// Where a job leaves its result. A handle: copies share the one result, so jobs and callbacks take it by value.
template <class T>
class TaskContext {
public:
    bool IsResultReady() const { return _result->has_value(); }

    /// Throws until a result is set.
    const T& Result() const {
        if (!IsResultReady()) throw std::logic_error("Result is not produced yet");
        return **_result;
    }

    /// A later call replaces the result.
    void SetResult(T result) const { _result->emplace(std::move(result)); }

private:
    std::shared_ptr<std::optional<T>> _result = std::make_shared<std::optional<T>>();
};

template <class T>
using ITaskContext = TaskContext<T>;

/// A routine that yields one value. Failures are values too. Nothing runs until the task is awaited or executed, and
/// copies are the same task.
///
///     Task<bool> Gate::Open(int code) {
///         co_await Seconds(1);
///         co_return code == _code;
///     }
///     const bool opened = co_await gate->Open(7);
///
/// A job whose result comes from a callback, or that goes on after giving it, takes a `TaskContext` instead.
template <class T>
class [[nodiscard]] Task {
public:
    /// Makes the job for a context. A lambda here must return a routine, not be one.
    using Setup = std::function<Engine::Routine(TaskContext<T>)>;

    /// Each run calls `setup` for a fresh job.
    explicit Task(Setup setup) : _state(std::make_shared<State>(State{._taskSetup = std::move(setup)})) {}

    /// A job that exists already, and runs once.
    Task(TaskContext<T> context, Engine::Routine job)
        : _state(std::make_shared<State>(State{._context = std::move(context), ._job = std::move(job)})) {}

    /// Gives `result` as soon as it is run.
    static Task CreateFakeTask(T result);
    /// Gives the result of a task that somebody else runs.
    static Task CreateWaitTask(Task taskToBeWaited);

    bool IsFinished() const { return _state->_context.IsResultReady(); }
    /// Throws until there is one.
    const T& Result() const { return _state->_context.Result(); }

    /// Runs the job nested to its end, whether or not it gives a result.
    Engine::Routine Execute() const { return Run(_state); }
    /// Starts the job as a separate routine of `owner`, and waits only until it has given its result.
    Engine::Routine WaitForResult(Engine::Ref<Engine::Component> owner) const { return RunBeside(_state, owner); }
    /// Waits for the end of the job that `WaitForResult` started, or else runs the existing job. It never makes one.
    Engine::Routine WaitForCompleteness() const { return Complete(_state); }

    /// `Execute`, then `Result`.
    auto operator co_await() const {
        struct Awaiter : Engine::Detail::NestedAwaiter {
            TaskContext<T> context;

            T await_resume() const {
                NestedAwaiter::await_resume();
                return context.Result();
            }
        };
        return Awaiter{{{}, Execute()}, _state->_context};
    }

private:
    struct State {
        TaskContext<T> _context;
        Setup _taskSetup;  ///< none for a job made once
        Engine::Routine _job;
        Engine::RoutineHandle _coroutine;  ///< the job started by `WaitForResult`
    };

    static Engine::Routine Run(std::shared_ptr<State> state) {
        if (state->_taskSetup) state->_job = state->_taskSetup(state->_context);
        co_await std::move(state->_job);
    }

    static Engine::Routine RunBeside(std::shared_ptr<State> state, Engine::Ref<Engine::Component> owner) {
        state->_coroutine = owner->StartRoutine(Run(state));
        while (!state->_context.IsResultReady()) co_await Engine::NextFrame;
    }

    static Engine::Routine Complete(std::shared_ptr<State> state) {
        if (state->_coroutine) {
            co_await state->_coroutine;
        } else if (state->_taskSetup && !state->_context.IsResultReady()) {
            co_await Engine::NextFrame;
        } else {
            co_await std::move(state->_job);
        }
    }

    std::shared_ptr<State> _state;
};

/// What makes a function that returns a `Task` a routine. `Self` is the class of a member function.
template <class T, class Self = Engine::Detail::NoObject>
struct TaskPromise : Engine::Detail::GuardingPromise<Self> {
    using Engine::Detail::GuardingPromise<Self>::GuardingPromise;

    Task<T> get_return_object() {
        this->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
        return Task<T>(context, Engine::Routine(this));
    }

    void return_value(T result) { context.SetResult(std::move(result)); }

    TaskContext<T> context;
};

}  // namespace Template::Tools

template <class T, class... Args>
struct std::coroutine_traits<Template::Tools::Task<T>, Args...> {
    static_assert(!(std::is_reference_v<Args> || ...), "A routine takes its parameters by value.");
    using promise_type = Template::Tools::TaskPromise<T>;
};

template <class T, class Self, class... Args>
struct std::coroutine_traits<Template::Tools::Task<T>, Self&, Args...> {
    static_assert(!(std::is_reference_v<Args> || ...), "A routine takes its parameters by value.");
    using promise_type = Template::Tools::TaskPromise<T, Self>;
};

template <class T>
auto Template::Tools::Task<T>::CreateFakeTask(T result) -> Task {
    co_return result;
}

template <class T>
auto Template::Tools::Task<T>::CreateWaitTask(Task taskToBeWaited) -> Task {
    while (!taskToBeWaited.IsFinished()) co_await Engine::NextFrame;
    co_return taskToBeWaited.Result();
}

namespace Utils {
using Template::Tools::Task;
using Template::Tools::TaskContext;
}  // namespace Utils

namespace CorvellKit::Tools {
using Template::Tools::ITaskContext;
using Template::Tools::Task;
using Template::Tools::TaskContext;
using Template::Tools::TaskVoid;
}  // namespace CorvellKit::Tools

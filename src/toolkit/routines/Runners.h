#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Template::Tools {

/// Starts routines on somebody's behalf and remembers them, so that they can all be stopped at once.
class IRunCoroutines : public virtual Engine::Receiver {
public:
    virtual std::string Name() const = 0;
    virtual Engine::RoutineHandle StartCoroutine(Engine::Routine routine) = 0;
    virtual void StopCoroutine(Engine::RoutineHandle handle) = 0;
    /// Stops only what was started through this runner.
    virtual void StopAllCoroutines() = 0;

    /// The component that the routines run on in the end.
    virtual Engine::Ref<Engine::Component> GetComponent() const = 0;

    /// Destruction alone stops nothing.
    void Dispose() { StopAllCoroutines(); }
};

/// The way to pass and store a runner; use it like a pointer. A component converts to it (and gets a new
/// `ComponentRoutineRunner`), as does a shared runner (which is held) or a plain pointer to one (which is checked).
class Runner {
public:
    Runner() = default;
    Runner(std::nullptr_t) {}

    template <std::derived_from<Engine::Component> T>
    Runner(T* component) : Runner(Over(component)) {}
    template <std::derived_from<Engine::Component> T>
    Runner(const Engine::Ref<T>& component) : Runner(Over(component)) {}

    template <std::derived_from<IRunCoroutines> T>
    Runner(std::shared_ptr<T> runner) : _runner(runner.get()), _held(std::move(runner)) {}
    Runner(IRunCoroutines* runner) : _runner(runner) {}

    explicit operator bool() const { return static_cast<bool>(_runner); }
    IRunCoroutines* operator->() const { return &*_runner; }

private:
    static Runner Over(const Engine::Ref<Engine::Component>& component);

    Engine::Ref<IRunCoroutines> _runner;
    std::shared_ptr<IRunCoroutines> _held;
};

/// The running routines of one owner. Ended ones are forgotten.
class RoutineGroup {
public:
    /// Records the routine that `start` starts, and stops it if `StopAll` was called during its first step.
    Engine::RoutineHandle Track(const std::function<Engine::RoutineHandle()>& start);
    void StopAll();

    /// How many handles it keeps.
    int Count() const { return static_cast<int>(_state->handles.size()); }

private:
    struct State {
        std::vector<Engine::RoutineHandle> handles;
        int stops = 0;
    };

    /// Shared, because a routine's first step may destroy the group's owner.
    std::shared_ptr<State> _state = std::make_shared<State>();
};

/// The base of plain classes that run routines on a component.
class RunCoroutinesBase : public IRunCoroutines {
public:
    const Engine::Ref<Engine::Component>& CoroutineRunner() const { return _coroutineRunner; }
    void SetCoroutineRunner(Engine::Ref<Engine::Component> component) { _coroutineRunner = std::move(component); }

    std::string Name() const override;
    /// Throws while there is no component.
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(Engine::RoutineHandle handle) override { handle.Stop(); }
    void StopAllCoroutines() override { _routines.StopAll(); }
    Engine::Ref<Engine::Component> GetComponent() const override { return _coroutineRunner; }

protected:
    explicit RunCoroutinesBase(Engine::Ref<Engine::Component> component = nullptr);

private:
    Engine::Ref<Engine::Component> _coroutineRunner;
    RoutineGroup _routines;
};

/// A runner that is nothing else.
class ComponentRoutineRunner final : public RunCoroutinesBase {
public:
    explicit ComponentRoutineRunner(Engine::Ref<Engine::Component> component);
};

/// A group of routines on a runner that others use too.
class CoroutineRunningContext : public IRunCoroutines {
public:
    explicit CoroutineRunningContext(Runner runner) : CoroutineRunner(std::move(runner)) {}

    std::string Name() const override { return CoroutineRunner->Name(); }
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(Engine::RoutineHandle handle) override { handle.Stop(); }
    void StopAllCoroutines() override { _routines.StopAll(); }
    Engine::Ref<Engine::Component> GetComponent() const override { return CoroutineRunner->GetComponent(); }

    Runner CoroutineRunner;

private:
    RoutineGroup _routines;
};

/// Anything that can be awaited, as a routine that owns it: `StartRoutine(AsRoutine(Sq_Wait(2)))`.
template <class Awaitable>
Engine::Routine AsRoutine(Awaitable awaitable) {
    co_await std::move(awaitable);
}

inline Engine::Routine AsRoutine(Engine::Routine routine) { return routine; }

inline namespace CoroutineExtensions {

/// Stops the routine in `slot` and keeps the replacement, which may be none, in its place:
/// `CoroutineStopAndReplace(_fade, StartRoutine(Fade()));`
Engine::RoutineHandle CoroutineStopAndReplace(Engine::RoutineHandle& slot, Engine::RoutineHandle replacement);

}  // namespace CoroutineExtensions
}  // namespace Template::Tools

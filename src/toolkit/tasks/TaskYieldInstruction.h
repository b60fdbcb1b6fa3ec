#pragma once

#include <stdexcept>

#include "toolkit/routines/Runners.h"

namespace Template::Tools {

/// A job that runs beside its waiter and can be cancelled, with every routine it started. Keep it shared:
///
///     const auto fight = AndRun(std::make_shared<AttackStationary>(runner, ...));
///     co_await fight;
///
/// One that is cancelled, or never run, keeps its waiter waiting: await it in a `WaitFirst` beside the stop condition.
class TaskYieldInstructionBase : public Engine::Wait, public virtual Engine::Receiver {
public:
    explicit TaskYieldInstructionBase(Runner runner);

    /// What is started through this runner, by waits and sub-tasks too, is cancelled with the task.
    Runner CoroutineRunner() const { return _coroutineRunningContext; }
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine);
    void StopCoroutine(const Engine::RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines() { _coroutineRunningContext->StopAllCoroutines(); }

    void Run();
    /// Stops the work and its routines, then calls `CancelImpl`; also before `Run` and after completion.
    void Cancel();

    /// Whether the work has ended by itself.
    bool IsCompleted() const { return _isCompleted; }
    bool KeepWaiting() override { return !_isCompleted; }

protected:
    virtual Engine::Routine RunTask();
    /// The work.
    virtual Engine::Routine TaskImpl() = 0;
    /// Undoes what the work has set up.
    virtual void CancelImpl() {}

    static void WarnOfMissingResult();

private:
    Runner _coroutineRunner;
    RoutineGroup _mainCoroutine;
    std::shared_ptr<CoroutineRunningContext> _coroutineRunningContext;
    bool _isCompleted = false;
};

/// A cancellable job whose work calls `SetResult` exactly once.
template <class T>
class TaskYieldInstruction : public TaskYieldInstructionBase {
public:
    using TaskYieldInstructionBase::TaskYieldInstructionBase;

    /// The default value until one is set.
    const T& Result() const { return _result; }

protected:
    void SetResult(T result) {
        if (_resultIsSet) throw std::logic_error("Task result must be set once!");
        _result = std::move(result);
        _resultIsSet = true;
    }

    Engine::Routine RunTask() override {
        co_await TaskYieldInstructionBase::RunTask();
        if (!_resultIsSet) WarnOfMissingResult();
    }

private:
    T _result{};
    bool _resultIsSet = false;
};

inline namespace TaskYieldInstructionExtensions {

template <std::derived_from<TaskYieldInstructionBase> T>
std::shared_ptr<T> AndRun(std::shared_ptr<T> instruction) {
    instruction->Run();
    return instruction;
}

}  // namespace TaskYieldInstructionExtensions
}  // namespace Template::Tools

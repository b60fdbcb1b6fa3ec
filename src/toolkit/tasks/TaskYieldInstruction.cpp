/*
 * Runs a job as one tracked main routine, while the routines the job starts go through a separate
 * running context. Cancelling stops both groups and then lets the job clean up.
 */
#include "toolkit/tasks/TaskYieldInstruction.h"

#include "engine/core/Log.h"

using namespace Engine;

namespace Template::Tools {

TaskYieldInstructionBase::TaskYieldInstructionBase(Runner runner)
    : _coroutineRunner(runner), _coroutineRunningContext(std::make_shared<CoroutineRunningContext>(runner)) {}

RoutineHandle TaskYieldInstructionBase::StartCoroutine(Routine routine) {
    return _coroutineRunningContext->StartCoroutine(std::move(routine));
}

void TaskYieldInstructionBase::Run() {
    // The work runs on the runner given at construction, not on the task's own context, so
    // StopAllCoroutines alone doesn't end it.
    _mainCoroutine.Track([this] { return _coroutineRunner->StartCoroutine(RunTask()); });
}

void TaskYieldInstructionBase::Cancel() {
    // The routines about to be stopped may be this task's last owners.
    const auto self = weak_from_this().lock();
    _mainCoroutine.StopAll();
    StopAllCoroutines();
    // Comes last, so the setup is undone only after the routines using it were stopped.
    CancelImpl();
}

Routine TaskYieldInstructionBase::RunTask() {
    co_await TaskImpl();
    _isCompleted = true;
}

void TaskYieldInstructionBase::WarnOfMissingResult() {
    Log::Warning("Task is finished but Task.Result was not set! Use SetResult(T).");
}

}  // namespace Template::Tools

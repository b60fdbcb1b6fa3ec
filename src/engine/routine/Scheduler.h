#pragma once

#include <vector>

#include "engine/routine/Routine.h"

/// Steps the running routines, in the order in which they were started.
namespace Engine::Scheduler {

/// Runs the routine up to its first wait. Its handle is added to `owned` first, so the owner can stop it meanwhile.
RoutineHandle Start(Routine routine, std::vector<RoutineHandle>& owned);

/// Resumes the routines whose wait ends at this moment of the frame.
void Run(Moment moment);

/// How many waits a routine may pass without giving up the frame before it is reported and put off; 0 for no limit.
void SetWaitLimit(int waits);

}  // namespace Engine::Scheduler

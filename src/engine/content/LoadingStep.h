#pragma once

#include <functional>

#include "engine/routine/Routine.h"

namespace Engine {

/// Runs a step of loading. One that meets a damaged content file cannot finish, and the loading cover over it would
/// stay for good: the game ends as when it meets one at the start, naming the file (`Application::EndWith`), and so it
/// does on a file that the step loads by its path and that is not there or holds something else (`UnfitFile`). Every
/// other exception goes on to the caller.
Routine RunLoadingStep(Routine step);
void RunLoadingStep(const std::function<void()>& step);

}  // namespace Engine

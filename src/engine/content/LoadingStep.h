#pragma once

#include <functional>
#include <string_view>

#include "engine/routine/Routine.h"

namespace Engine {

/// Runs a step of loading. One that meets a damaged content file cannot finish, and the loading cover over it would
/// stay for good: the game ends as when it meets one at the start, naming the file (`Application::EndWith`), and so it
/// does on a file that the step loads by its path and that is not there or holds something else (`UnfitFile`). A
/// mistake in content that is logged while a step runs (`LogContentMistake`) ends the game at the frame's end too,
/// naming the first: what the step made goes on without what the mistake touched, a battle that cannot be won or a
/// screen that never opens. Every other exception goes on to the caller.
Routine RunLoadingStep(Routine step);
void RunLoadingStep(const std::function<void()>& step);

/// Runs a step of loading that comes before the first frame (the first scene), so that no frame's end can end it: a
/// mistake in content logged on the way is thrown as a `DamagedFile`, as a damaged file met there is.
void RunFirstLoadingStep(const std::function<void()>& step);

/// Logs a mistake in content, a text that starts with its file and line. Met while a step of loading runs, it ends
/// that step as a damaged file; met in play, it is only logged.
void LogContentMistake(std::string_view text);

/// Whether a step of loading is under way and not within its play.
bool IsLoading();

/// Held by a step of loading over a part of it that is play (a duel's match, a screen built for a button), where a
/// mistake is only logged.
class PlayWithinLoadingStep {
public:
    PlayWithinLoadingStep();
    ~PlayWithinLoadingStep();
    PlayWithinLoadingStep(const PlayWithinLoadingStep&) = delete;
    PlayWithinLoadingStep& operator=(const PlayWithinLoadingStep&) = delete;
};

}  // namespace Engine

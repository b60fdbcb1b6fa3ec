#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>

/// This process as the system sees it.
namespace Engine::Process {

/// The file that this process runs, by its own path: the system names a process after the path it was started by, so
/// a new run started by this path keeps the program's name in ps, top and perf. /proc/self/exe where the file was
/// replaced or removed since this process started, which still reaches the program.
std::filesystem::path ProgramFile();

/// Replaces this process by a new run of `ProgramFile`, with the same id, working folder, environment and files left
/// open; returns only where that cannot be done.
void StartAgain(char** arguments);

/// Makes SIGHUP, SIGTERM and SIGINT (a closed terminal, a logout, Ctrl-C) ask the game to close, as its close box does,
/// instead of ending it at once. A second such signal ends it at once, should closing take too long.
void CatchCloseSignals();
/// Makes each child that this process forks from now on end when it does. The message window of a start that stopped
/// is drawn by such a child: the game ended by its id alone (a task manager's End) left the window on the screen.
void TakeChildrenAlong();
/// Makes a write to a pipe that nobody reads any more fail, rather than end the process: a game whose output was piped
/// into a pager or a launcher that closed ended at its next line of log, wherever it was.
void KeepOnWhenOutputCloses();
/// The signal that asked the game to close; 0 while none has.
int CloseSignal();
/// Ends this process by the signal that asked it to close, once it has closed, for a caller that must learn that it was
/// stopped before its work was done; returns when no signal asked.
void EndByCloseSignal();
/// Makes SIGHUP, SIGTERM and SIGINT end this process at once with `status`, for a program that has closed everything
/// and only waits on the player, as a message window does: asked to close, it must not go on waiting.
void EndOnCloseSignals(int status);

/// The memory of this process that is in RAM now, in bytes; 0 where the system does not tell. Cheap enough to ask
/// every frame: the file that tells stays open and is read again from its start.
int64_t ResidentBytes();

/// The processors that this process may run on: those it is held to (by taskset, a container's share or a parent's
/// affinity), which may be far fewer than the machine has, at least one. The calling thread's own set where it was
/// given one of its own.
int Processors();

/// Does `work` for each index below `count`, on as many threads as the processors that the game may use and no more
/// than `mostThreads`, this one among them, each thread taking the next index left; returns once all are done. Where no
/// more threads can be had, those that started and this one do the rest. `work` must not throw: a thread that it ends
/// ends the game.
void ForEachInParallel(int count, const std::function<void(int)>& work,
                       int mostThreads = std::numeric_limits<int>::max());

}  // namespace Engine::Process

#pragma once

/// This process as the system sees it.
namespace Engine::Process {

/// Replaces this process by a new run of the same program file, with the same id, working folder, environment and
/// files left open; returns only where that cannot be done. The file is named by its own path, not by /proc/self/exe,
/// so that the new run keeps the program's name in ps, top and perf.
void StartAgain(char** arguments);

}  // namespace Engine::Process

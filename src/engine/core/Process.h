#pragma once

#include <cstdint>
#include <filesystem>

/// This process as the system sees it.
namespace Engine::Process {

/// The file that this process runs, by its own path: the system names a process after the path it was started by, so
/// a new run started by this path keeps the program's name in ps, top and perf. /proc/self/exe where the file was
/// replaced or removed since this process started, which still reaches the program.
std::filesystem::path ProgramFile();

/// Replaces this process by a new run of `ProgramFile`, with the same id, working folder, environment and files left
/// open; returns only where that cannot be done.
void StartAgain(char** arguments);

/// The memory of this process that is in RAM now, in bytes; 0 where the system does not tell. Cheap enough to ask
/// every frame: the file that tells stays open and is read again from its start.
int64_t ResidentBytes();

}  // namespace Engine::Process

#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Puts the heap on huge pages where the system gives them only on request.
///
/// A battle's objects and components lie spread over tens of megabytes and are each visited every frame. In pages of
/// 4 KiB every such visit also costs a walk of the page tables, and the more units fight, the fewer of those walks the
/// processor has kept: the frame grew faster than the battle. Pages of 2 MiB cover the whole heap.
namespace Engine::HugePages {

/// Starts the program again, once, with the C library's allocator asking for huge pages; returns where that is not
/// needed, not possible or already done. Call it first in `main`, before any work that must not be done twice.
void Restart(char** arguments);

/// The allocator's settings (`GLIBC_TUNABLES`, none if unset) that ask for huge pages, given the system's
/// transparent huge page modes as /sys/kernel/mm/transparent_hugepage/enabled lists them; none if nothing is to change:
/// the system gives huge pages always or never, or the settings already say whether to ask.
std::optional<std::string> Tunables(const char* current, std::string_view modes);

}  // namespace Engine::HugePages

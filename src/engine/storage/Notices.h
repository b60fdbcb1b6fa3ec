#pragma once

#include <string_view>

/// What the player is still to be told, kept beside the save until it is told, so that a kill or a quit before the
/// telling does not lose it: the next start tells it instead. Kept in the data folder's `notices.txt`, a name a line;
/// where no folder is open or it takes no file, for this run only.
namespace Engine::Notices {

/// The player is to be told `name`. Keeping it again before it is told changes nothing.
void Keep(std::string_view name);
/// As `Keep`, and what was kept before it and not told yet is dropped: for news that makes the rest moot, such as a new
/// game started in place of the save that the rest was about.
void KeepInsteadOfAll(std::string_view name);
/// Kept, in this run or one before, and not yet told.
bool IsPending(std::string_view name);
/// The player has seen it: it is not told again.
void Told(std::string_view name);

}  // namespace Engine::Notices

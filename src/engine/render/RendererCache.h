#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace Engine::RendererCache {

/// The folder that the software renderer keeps the programs it has compiled in: under the folder its own variable
/// names, else under XDG_CACHE_HOME, else under .cache in the user's home from the password database (not HOME, which
/// the renderer does not read). Empty where the renderer has none, as when one of those variables is set but empty.
std::filesystem::path Folder();

/// The bytes free to an unprivileged writer on the filesystem that holds `folder`, or its nearest parent that exists;
/// none where it cannot be read.
std::optional<std::uintmax_t> RoomUnder(const std::filesystem::path& folder);

/// The renderer writes its cache through an index file that it maps whole, and dies the moment a write into the
/// mapping finds no block behind it on a full disk. This makes the folder and the index where they are missing, and
/// has the disk hold every block of the index, so that a disk that fills later costs only the files written after it.
/// Returns why that could not be done; a new index that could not be held is taken away again.
std::error_code HoldIndex(const std::filesystem::path& folder);

/// Where the index under `Folder()` cannot be held, the cache is turned off before the renderer starts, unless whoever
/// started the game has said whether it is on. Returns whether it was turned off.
bool TurnOffWhereThereIsNoRoom();

}  // namespace Engine::RendererCache

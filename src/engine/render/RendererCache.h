#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine::RendererCache {

/// The folder that the software renderer keeps the programs it has compiled in: under the folder its own variable
/// names, else under XDG_CACHE_HOME, else under ~/.cache.
std::filesystem::path Folder();

/// The bytes free to an unprivileged writer on the filesystem that holds `folder`, or its nearest parent that exists;
/// none where it cannot be read.
std::optional<std::uintmax_t> RoomUnder(const std::filesystem::path& folder);

/// The renderer writes its cache through a file that it maps whole before the disk holds it, and dies the moment a
/// write into it finds the disk full. Where the disk under its cache has too little room for what a run compiles, the
/// cache is turned off before the renderer starts, unless whoever started the game has said whether it is on. Returns
/// whether it was turned off.
bool TurnOffWhereThereIsNoRoom();

}  // namespace Engine::RendererCache

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/canvas/drawing/Pixels.h"

namespace Engine::PictureCache {

/// Pictures of at least this many pixels are kept: each takes tens of milliseconds to rasterise, such as a screen's
/// backdrop or a map, where a smaller one takes less than reading it back would save.
constexpr int64_t KeptArea = 256 * 256;

/// Where rasterised pictures are kept between runs: `ironhowl/pictures` under XDG_CACHE_HOME, else under `.cache` in
/// HOME. Empty where neither names a folder.
std::filesystem::path Folder();

/// The pixels kept for `key`, which holds all that decides them (the document as the rasteriser reads it, with its
/// size, and the rasteriser's version); none if there are none, or if what is there is not whole.
std::optional<Pixels> Find(std::string_view key, Vector2Int size);

/// Keeps the pixels for a later `Find`, where the disk has room to spare; the oldest used go once the folder holds
/// more than its budget. A failure only leaves them unkept.
void Keep(std::string_view key, const Pixels& pixels);

}  // namespace Engine::PictureCache

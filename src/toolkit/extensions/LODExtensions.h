#pragma once

#include "engine/render/Renderer.h"

/// Measuring level-of-detail groups.
namespace Template::Tools::LODExtensions {

/// The level of which the main camera sees a mesh. Without one: false, -1 and an empty level.
bool TryGetActiveLODLevel(const Engine::Ref<Engine::LodGroup>& group, int& activeLodIndex,
                          Engine::LodGroup::Level& activeLod);

/// Models that were built at run time do not count.
void CountVerticesAndTris(const Engine::LodGroup::Level& level, int& vertices, int& tris);

}  // namespace Template::Tools::LODExtensions

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace Engine {

enum class PathStatus {
    Complete,
    Partial,  ///< ends as near to the destination as one can get
    Invalid,  ///< the start is nowhere near the mesh
};

struct NavigationPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<Vector3> corners;  ///< from the start to the end, both included
};

/// Whose mesh a query is about.
struct NavigationFilter {
    static constexpr std::uint32_t AllAreas = ~0u;

    int agentTypeId = 0;
    std::uint32_t areaMask = AllAreas;  ///< all walkable ground is area 0
};

/// Questions to the navigation meshes. There is one for each agent type of content/configs/navigation.yaml, built on
/// first need from the static colliders of the loaded scenes.
namespace Navigation {

/// An agent type's id is its place in the list.
int AgentTypeCount();
const std::string& AgentTypeName(int agentTypeId);

std::optional<Vector3> NearestPoint(Vector3 point, float maxDistance, const NavigationFilter& filter);
NavigationPath FindPath(Vector3 from, Vector3 to, const NavigationFilter& filter);

/// How many meshes have been built, not found in the cache, since the engine started.
int BuildCount();

}  // namespace Navigation
}  // namespace Engine

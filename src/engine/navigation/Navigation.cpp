/*
 * Answers one-off questions about the navigation meshes, taking the agent type from the filter and
 * the mesh from the shared MeshSet.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/pathfinding/MeshSet.h"
#include "engine/navigation/pathfinding/Route.h"

namespace Engine::Navigation {
namespace {

/// How far from the mesh a path may start.
constexpr float StartReach = 10.0f;  ///< m

// All ground is area 0, so only the lowest bit matters: a mask of 2 finds no point and no path.
bool AllowsGround(const NavigationFilter& filter) { return (filter.areaMask & 1u) != 0; }

}  // namespace

int AgentTypeCount() { return static_cast<int>(NavigationSettings::Current().agentTypes.size()); }

const std::string& AgentTypeName(int agentTypeId) {
    return NavigationSettings::Current().agentTypes.at(agentTypeId).name;
}

std::optional<Vector3> NearestPoint(Vector3 point, float maxDistance, const NavigationFilter& filter) {
    if (!AllowsGround(filter)) return std::nullopt;
    const auto spot = Pathfinding::MeshSet::Current().MeshOf(filter.agentTypeId).mesh.Nearest(point, maxDistance);
    return spot ? std::optional(spot->position) : std::nullopt;
}

// Uses a route of its own, so no agent's path changes. Follow comes first because it gives the
// route the start from which Plan searches. A filter without ground yields an Invalid path with no
// corners.
NavigationPath FindPath(Vector3 from, Vector3 to, const NavigationFilter& filter) {
    if (!AllowsGround(filter)) return {};
    Pathfinding::Route route(filter.agentTypeId);
    route.Follow(from, StartReach);
    route.Plan(to);
    return route.Path();
}

int BuildCount() { return Pathfinding::MeshSet::Current().BuildCount(); }

}  // namespace Engine::Navigation

#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/navigation/Navigation.h"
#include "engine/scene/Component.h"

namespace GameCore {

class DrawGizmo;

/// The game's queries of the navigation mesh. A point counts as on the mesh within 1 m of it; `result` is that place on
/// the mesh, or zero on failure.
namespace NavMeshUtils {

/// The second agent type, that of vehicles.
int CommonAgentTypeID();
Engine::NavigationFilter CommonQueryFilter();

/// Throws a `DamagedFile` naming the navigation settings where they lack that type: cut after the first, the vehicles
/// would be sent on the infantry's paths, and the mistake would be told of the vehicles' intact template.
void RequireCommonAgentType();

/// -1 if there is none.
int GetAgentTypeIdByName(std::string_view agentTypeName);

/// Gives up after 30 tries. `minRange` only makes near points less likely.
bool RandomPointAround(Engine::Vector3 center, float range, Engine::Vector3& result,
                       std::optional<Engine::NavigationFilter> navFilter = {}, float minRange = 0.0f,
                       const std::function<bool(Engine::Vector3)>& skipPoint = {});

/// The first of `steps` points at one and a half times `range` round the origin that a box of `boundsSize` can get
/// to in a straight line. Straight ahead is tried last.
bool AvailablePointInCircle(const Engine::Ref<Engine::Transform>& origin, float range,
                            const Engine::Ref<Engine::Collider>& obstacle, Engine::Vector3& result,
                            Engine::Vector3 boundsSize, bool clockwise, int steps);

/// Whether the unit's box, half as large again, stays clear of the obstacle's bounds on its way.
bool CheckHaveStraightWayToPosition(const Engine::Ref<Engine::Transform>& unit, Engine::Vector3 target,
                                    Engine::Vector3 unitBoundsSize, const Engine::Ref<Engine::Collider>& obstacle);

bool BackPoint(const Engine::Ref<Engine::Transform>& origin, float range, Engine::Vector3 originDirection,
               Engine::Vector3& result);
bool PointToTarget(Engine::Vector3 sourcePosition, Engine::Vector3& result);

/// The one on or below the obstacle, made if there is none.
Engine::Ref<DrawGizmo> GetGizmo(const Engine::Ref<Engine::Collider>& obstacle);

}  // namespace NavMeshUtils
}  // namespace GameCore

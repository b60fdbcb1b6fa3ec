/*
 * Searches for reachable points by proposing positions and snapping them to the navigation mesh,
 * with the common agent type unless a caller gives another filter. Searches report success by
 * their return value and give the zero vector on failure, so the result must not be read without
 * checking. The test for a straight way looks at one obstacle's bounds and not at the mesh.
 */
#include "toolkit/physics/NavMeshUtils.h"

#include <fmt/format.h>

#include "engine/content/ContentNode.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore::NavMeshUtils {

using namespace Engine;

namespace {

constexpr float SnapDistance = 1.0f;  ///< m
constexpr int RandomPointAttempts = 30;
// Used twice: it places targets beyond the asked range and enlarges the unit's box in the way
// test.
constexpr float SafetyFactor = 1.5f;

/// A box of no size would need endless samples.
constexpr float ShortestStride = 0.01f;  ///< m
constexpr float MostSamples = 10000.0f;

bool Snap(Vector3 point, const NavigationFilter& filter, Vector3& result) {
    const std::optional<Vector3> snapped = Navigation::NearestPoint(point, SnapDistance, filter);
    result = snapped.value_or(Zero);
    return snapped.has_value();
}

}  // namespace

int CommonAgentTypeID() { return 1; }

NavigationFilter CommonQueryFilter() { return {.agentTypeId = CommonAgentTypeID()}; }

void RequireCommonAgentType() {
    // Ids count from 0, so id 1 needs at least two types. The message counts from 1 and therefore
    // names type 2.
    if (Navigation::AgentTypeCount() > CommonAgentTypeID()) return;
    throw DamagedFile(
        fmt::format("content/configs/navigation.yaml: no agent type {} for the vehicles; is the file cut short?",
                    CommonAgentTypeID() + 1));
}

int GetAgentTypeIdByName(std::string_view agentTypeName) {
    for (int id = 0; id < Navigation::AgentTypeCount(); ++id) {
        if (Navigation::AgentTypeName(id) == agentTypeName) return id;
    }
    return -1;
}

bool RandomPointAround(Vector3 center, float range, Vector3& result, std::optional<NavigationFilter> navFilter,
                       float minRange, const std::function<bool(Vector3)>& skipPoint) {
    for (int attempt = 0; attempt < RandomPointAttempts; ++attempt) {
        const float distance = Random::Range(minRange, range);
        const Vector2 offset = Random::InsideUnitCircle() * distance;
        const Vector3 candidate = center + Vector3(offset.x, 0.0f, offset.y);
        // The caller judges the point before it is snapped, so the final result may lie up to the
        // snap distance away from what was approved. A rejected point still uses up an attempt.
        if (skipPoint && skipPoint(candidate)) continue;
        if (Snap(candidate, navFilter.value_or(CommonQueryFilter()), result)) return true;
    }
    result = Zero;
    return false;
}

bool AvailablePointInCircle(const Ref<Transform>& origin, float range, const Ref<Collider>& obstacle, Vector3& result,
                            Vector3 boundsSize, bool clockwise, int steps) {
    for (int step = 1; step <= steps; ++step) {
        // The division is between integers: 8 steps are 45 degrees apart, and the last, at 360, is
        // straight ahead.
        const auto angle = static_cast<float>(step * (360 / steps));
        const Vector3 direction = origin->Rotation() * AngleAxis(clockwise ? angle : -angle, Up) * Forward;
        const Vector3 target = origin->Position() + direction * range * SafetyFactor;
        if (CheckHaveStraightWayToPosition(origin, target, boundsSize, obstacle) && PointToTarget(target, result)) {
            return true;
        }
    }
    // The result may still be untouched here, since a blocked way skips the call that writes it.
    result = Zero;
    return false;
}

bool CheckHaveStraightWayToPosition(const Ref<Transform>& unit, Vector3 target, Vector3 unitBoundsSize,
                                    const Ref<Collider>& obstacle) {
    if (!obstacle) return true;
    const Vector3 size = unitBoundsSize * SafetyFactor;
    const Vector3 way = target - unit->Position();
    // Counts how many box sizes fit into the way on each axis; the larger of x and z then sets the
    // samples, and height is ignored. A way of 12 m along x with a unit 2 m wide gives a box of 3
    // m and 4 samples. A target at the unit's own position gives none, and so a clear way.
    const Vector3 strides = glm::abs(way) / glm::max(size, ShortestStride);
    const float samples = std::min(std::max(strides.x, strides.z), MostSamples);

    // Starting half a box ahead leaves less of the first box behind the unit, where an obstacle
    // would not be in its way.
    const Vector3 start = unit->Position() + Normalized(way) * std::max(size.x, size.z) * 0.5f;
    const Bounds bounds = obstacle->GetBounds();
    for (float sample = 0.0f; sample < samples; ++sample) {
        if (bounds.Intersects({Lerp(start, target, sample / samples), size})) return false;
    }
    return true;
}

bool BackPoint(const Ref<Transform>& origin, float range, Vector3 originDirection, Vector3& result) {
    // The direction must have length 1 for the range to be in metres.
    return PointToTarget(origin->Position() - originDirection * range, result);
}

bool PointToTarget(Vector3 sourcePosition, Vector3& result) {
    return Snap(sourcePosition, CommonQueryFilter(), result);
}

Ref<DrawGizmo> GetGizmo(const Ref<Collider>& obstacle) {
    // Reusing the gizmo keeps repeated calls from piling up children on the obstacle.
    if (const Ref<DrawGizmo> existing = obstacle->GetInChildren<DrawGizmo>()) return existing;
    const Ref<SceneObject> object = SceneObject::Create("gizmo", obstacle->GetTransform());
    // Cancels the rotation inherited from the obstacle, so the cube lines up with the world axes.
    object->GetTransform()->SetRotation(Identity);
    const Ref<DrawGizmo> gizmo = object->Add<DrawGizmo>();
    gizmo->shape = DrawGizmo::GizmoShape::Cube;
    gizmo->color = Color::Black;
    return gizmo;
}

}  // namespace GameCore::NavMeshUtils

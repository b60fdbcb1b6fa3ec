#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

/// Turning and testing transforms. XZ is the horizontal plane (yaw) and XY the screen's (roll). Angles are degrees,
/// speeds degrees a scaled second, and tolerances include their bound.
namespace Template::Tools::TransformExtensions {

using TransformRef = Engine::Ref<Engine::Transform>;
using StopCondition = std::function<bool()>;  ///< may be empty
using TargetRotation = std::function<Engine::Quaternion(const TransformRef& transform, const TransformRef& target)>;

/// Not normalised.
Engine::Vector3 DirectionTo(const TransformRef& transform, const TransformRef& target);
Engine::Vector3 DirectionTo(const TransformRef& transform, Engine::Vector3 targetPosition);

bool HasInRange(const TransformRef& transform, const TransformRef& another, float range);
bool HasInRange(const TransformRef& transform, Engine::Vector3 point, float range);
bool HasBehind(const TransformRef& transform, Engine::Vector3 point);
bool IsFacingRight2D(const TransformRef& transform);

/// The point `offset` metres from `from` towards the target.
Engine::Vector3 OffsetPointToTargetDirection(Engine::Vector3 from, Engine::Vector3 target, float offset);
Engine::Vector3 OffsetPointToTargetDirection(const TransformRef& from, Engine::Vector3 target, float offset);
Engine::Vector3 OffsetPointToTargetDirection(const TransformRef& from, const TransformRef& target, float offset);

/// Its z is the depth in front of the camera, which is the main one if none is given.
Engine::Vector3 WorldToCanvasLocalPosition(Engine::Vector3 worldPosition, const TransformRef& canvas,
                                           const Engine::Ref<Engine::Camera>& camera, Engine::Vector3& screenPosition);
Engine::Vector3 WorldToCanvasLocalPosition(const TransformRef& transform, const TransformRef& canvas,
                                           const Engine::Ref<Engine::Camera>& camera, Engine::Vector3& screenPosition);

/// A direction is flattened, but a target is looked at with its height.
Engine::Quaternion GetLookAtRotationXZ(const TransformRef& transform, Engine::Vector3 direction);
Engine::Quaternion GetLookAtRotationXZ(const TransformRef& transform, const TransformRef& target);
Engine::Quaternion GetLookAtRotationXY(const TransformRef& transform, const TransformRef& target);
Engine::Quaternion GetLookAtRotationXY(const TransformRef& transform, Engine::Vector2 direction);

/// From the own yaw to the target's, in (-180, 180].
float GetLookAtDeltaAngleXZ(const TransformRef& transform, const TransformRef& target);
float GetLookAtDirectionDeltaAngleXZ(const TransformRef& transform, Engine::Vector3 direction);

/// The other way round: from the direction's angle to the own roll.
float GetLookAtDeltaAngleXY(const TransformRef& transform, Engine::Vector2 direction);

bool IsLookingAtXZ(const TransformRef& transform, const TransformRef& target, float angleEpsDegrees);
bool IsLookingAtXZ(const TransformRef& transform, Engine::Vector3 targetPosition, float angleEpsDegrees);
bool IsLookingAtDirectionXZ(const TransformRef& transform, Engine::Vector3 direction, float angleEpsDegrees);
bool IsLookingAtXY(const TransformRef& transform, const TransformRef& target, float angleEpsDegrees);
bool IsLookingAt(const TransformRef& transform, const TransformRef& target, float angleEpsDegrees);
bool IsLookingAtDirection(const TransformRef& transform, Engine::Vector3 direction, float angleEpsDegrees);

/// Each turns by one frame's worth, and tells whether the transform is now within the tolerance.
bool UpdateRotation(const TransformRef& transform, Engine::Quaternion targetRotation, float rotationSpeedDegrees,
                    float angleEpsDegrees);
bool UpdateRotationTowardsTarget(const TransformRef& transform, const TransformRef& target,
                                 const TargetRotation& getTargetRotation, float rotationSpeedDegrees,
                                 float angleEpsDegrees);
bool UpdateRotationTowardsTargetXZ(const TransformRef& transform, const TransformRef& target,
                                   float rotationSpeedDegrees, float angleEpsDegrees);
bool UpdateRotationTowardsTargetXY(const TransformRef& transform, const TransformRef& target,
                                   float rotationSpeedDegrees, float angleEpsDegrees);
bool UpdateRotationTowardsPositionXZ(const TransformRef& transform, Engine::Vector3 position,
                                     float rotationSpeedDegrees, float angleEpsDegrees);
bool UpdateRotationTowardsDirectionXZ(const TransformRef& transform, Engine::Vector3 direction,
                                      float rotationSpeedDegrees, float angleEpsDegrees);

/// The rotation to reach is worked out anew every `updatePeriod` seconds, or every frame without one.
Engine::Routine RotateTowardsTargetUntilCondition(TransformRef transform, TransformRef target,
                                                  TargetRotation getTargetRotation, float rotationSpeedDegrees,
                                                  std::optional<float> updatePeriod,
                                                  std::function<bool(Engine::Quaternion)> stopCondition);

/// These follow the target until they are stopped.
Engine::Routine ChaseRotationToTargetXZ(TransformRef transform, TransformRef target, float speed,
                                        std::optional<float> updatePeriod = {}, StopCondition stopCondition = {});
Engine::Routine ChaseRotationToTargetXY(TransformRef transform, TransformRef target, float speed,
                                        std::optional<float> updatePeriod = {}, StopCondition stopCondition = {});

/// These also end on looking at it.
Engine::Routine RotateTowardsTargetXZ(TransformRef transform, TransformRef target, float speed, float angleEpsDegrees,
                                      std::optional<float> updatePeriod = {}, StopCondition stopCondition = {});
Engine::Routine RotateTowardsTargetXY(TransformRef transform, TransformRef target, float speed, float angleEpsDegrees,
                                      std::optional<float> updatePeriod = {}, StopCondition stopCondition = {});
Engine::Routine RotateTowardsTargetXZ(TransformRef transform, Engine::Vector3 targetPosition, float speed,
                                      float angleEpsDegrees, StopCondition stopCondition = {});

void DestroyChildren(const TransformRef& transform);

/// Depth first, without the root.
std::vector<TransformRef> RecursiveChildrenEnumeration(const TransformRef& root);
bool TryFindChildByName(const TransformRef& parent, std::string_view childName, TransformRef& child);

}  // namespace Template::Tools::TransformExtensions

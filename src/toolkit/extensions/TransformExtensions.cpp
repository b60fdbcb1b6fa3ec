#include "toolkit/extensions/TransformExtensions.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Template::Tools::TransformExtensions {

using namespace Engine;

namespace {

float AngleOf(Vector2 direction) { return std::atan2(direction.y, direction.x) * RadToDeg; }

float YawTo(const TransformRef& transform, Quaternion rotation) {
    return DeltaAngle(transform->EulerAngles().y, EulerAngles(rotation).y);
}

bool IsWithin(const TransformRef& transform, Quaternion rotation, float degrees) {
    return Angle(transform->Rotation(), rotation) <= degrees;
}

void TurnOneFrame(const TransformRef& transform, Quaternion rotation, float speed) {
    transform->SetRotation(RotateTowards(transform->Rotation(), rotation, speed * Time::Delta()));
}

bool Holds(const StopCondition& condition) { return condition && condition(); }

Quaternion FacingXZ(const TransformRef& transform, const TransformRef& target) {
    return GetLookAtRotationXZ(transform, target);
}

Quaternion FacingXY(const TransformRef& transform, const TransformRef& target) {
    return GetLookAtRotationXY(transform, target);
}

void AppendDescendants(const TransformRef& root, std::vector<TransformRef>& descendants) {
    for (Transform* child : root->ChildList()) {
        descendants.emplace_back(child);
        AppendDescendants(child, descendants);
    }
}

}  // namespace

Vector3 DirectionTo(const TransformRef& transform, const TransformRef& target) {
    return DirectionTo(transform, target->Position());
}

Vector3 DirectionTo(const TransformRef& transform, Vector3 targetPosition) {
    return targetPosition - transform->Position();
}

bool HasInRange(const TransformRef& transform, const TransformRef& another, float range) {
    return HasInRange(transform, another->Position(), range);
}

bool HasInRange(const TransformRef& transform, Vector3 point, float range) {
    return Distance(transform->Position(), point) <= range;
}

bool HasBehind(const TransformRef& transform, Vector3 point) {
    return Dot(transform->Forward(), DirectionTo(transform, point)) < 0.0f;
}

bool IsFacingRight2D(const TransformRef& transform) { return transform->Right().x > 0.0f; }

Vector3 OffsetPointToTargetDirection(Vector3 from, Vector3 target, float offset) {
    return from + Normalized(target - from) * offset;
}

Vector3 OffsetPointToTargetDirection(const TransformRef& from, Vector3 target, float offset) {
    return OffsetPointToTargetDirection(from->Position(), target, offset);
}

Vector3 OffsetPointToTargetDirection(const TransformRef& from, const TransformRef& target, float offset) {
    return OffsetPointToTargetDirection(from->Position(), target->Position(), offset);
}

Vector3 WorldToCanvasLocalPosition(Vector3 worldPosition, const TransformRef& canvas, const Ref<Camera>& camera,
                                   Vector3& screenPosition) {
    const Ref<Camera> viewer = camera ? camera : Camera::Main();
    screenPosition = viewer->WorldToScreenPoint(worldPosition);
    const Vector3 local = canvas->InverseTransformPoint({screenPosition.x, screenPosition.y, 0.0f});
    return {local.x, local.y, viewer->GetTransform()->InverseTransformPoint(worldPosition).z};
}

Vector3 WorldToCanvasLocalPosition(const TransformRef& transform, const TransformRef& canvas, const Ref<Camera>& camera,
                                   Vector3& screenPosition) {
    return WorldToCanvasLocalPosition(transform->Position(), canvas, camera, screenPosition);
}

Quaternion GetLookAtRotationXZ(const TransformRef&, Vector3 direction) {
    return LookRotation({direction.x, 0.0f, direction.z});
}

Quaternion GetLookAtRotationXZ(const TransformRef& transform, const TransformRef& target) {
    return target == transform ? transform->Rotation() : LookRotation(DirectionTo(transform, target));
}

Quaternion GetLookAtRotationXY(const TransformRef& transform, const TransformRef& target) {
    return GetLookAtRotationXY(transform, Vector2(DirectionTo(transform, target)));
}

Quaternion GetLookAtRotationXY(const TransformRef& transform, Vector2 direction) {
    const Vector3 angles = transform->EulerAngles();
    return Euler(angles.x, angles.y, AngleOf(direction));
}

float GetLookAtDeltaAngleXZ(const TransformRef& transform, const TransformRef& target) {
    return YawTo(transform, GetLookAtRotationXZ(transform, target));
}

float GetLookAtDirectionDeltaAngleXZ(const TransformRef& transform, Vector3 direction) {
    return YawTo(transform, LookRotation(direction));
}

float GetLookAtDeltaAngleXY(const TransformRef& transform, Vector2 direction) {
    return DeltaAngle(AngleOf(direction), transform->EulerAngles().z);
}

bool IsLookingAtXZ(const TransformRef& transform, const TransformRef& target, float angleEpsDegrees) {
    return std::abs(GetLookAtDeltaAngleXZ(transform, target)) <= angleEpsDegrees;
}

bool IsLookingAtXZ(const TransformRef& transform, Vector3 targetPosition, float angleEpsDegrees) {
    return IsLookingAtDirectionXZ(transform, DirectionTo(transform, targetPosition), angleEpsDegrees);
}

bool IsLookingAtDirectionXZ(const TransformRef& transform, Vector3 direction, float angleEpsDegrees) {
    return std::abs(GetLookAtDirectionDeltaAngleXZ(transform, direction)) <= angleEpsDegrees;
}

bool IsLookingAtXY(const TransformRef& transform, const TransformRef& target, float angleEpsDegrees) {
    return IsWithin(transform, GetLookAtRotationXY(transform, target), angleEpsDegrees);
}

bool IsLookingAt(const TransformRef& transform, const TransformRef& target, float angleEpsDegrees) {
    return IsLookingAtDirection(transform, DirectionTo(transform, target), angleEpsDegrees);
}

bool IsLookingAtDirection(const TransformRef& transform, Vector3 direction, float angleEpsDegrees) {
    return IsWithin(transform, LookRotation(direction), angleEpsDegrees);
}

bool UpdateRotation(const TransformRef& transform, Quaternion targetRotation, float rotationSpeedDegrees,
                    float angleEpsDegrees) {
    if (IsWithin(transform, targetRotation, angleEpsDegrees)) return true;
    TurnOneFrame(transform, targetRotation, rotationSpeedDegrees);
    return IsWithin(transform, targetRotation, angleEpsDegrees);
}

bool UpdateRotationTowardsTarget(const TransformRef& transform, const TransformRef& target,
                                 const TargetRotation& getTargetRotation, float rotationSpeedDegrees,
                                 float angleEpsDegrees) {
    return UpdateRotation(transform, getTargetRotation(transform, target), rotationSpeedDegrees, angleEpsDegrees);
}

bool UpdateRotationTowardsTargetXZ(const TransformRef& transform, const TransformRef& target,
                                   float rotationSpeedDegrees, float angleEpsDegrees) {
    return UpdateRotation(transform, GetLookAtRotationXZ(transform, target), rotationSpeedDegrees, angleEpsDegrees);
}

bool UpdateRotationTowardsTargetXY(const TransformRef& transform, const TransformRef& target,
                                   float rotationSpeedDegrees, float angleEpsDegrees) {
    return UpdateRotation(transform, GetLookAtRotationXY(transform, target), rotationSpeedDegrees, angleEpsDegrees);
}

bool UpdateRotationTowardsPositionXZ(const TransformRef& transform, Vector3 position, float rotationSpeedDegrees,
                                     float angleEpsDegrees) {
    return UpdateRotationTowardsDirectionXZ(transform, DirectionTo(transform, position), rotationSpeedDegrees,
                                            angleEpsDegrees);
}

bool UpdateRotationTowardsDirectionXZ(const TransformRef& transform, Vector3 direction, float rotationSpeedDegrees,
                                      float angleEpsDegrees) {
    return UpdateRotation(transform, GetLookAtRotationXZ(transform, direction), rotationSpeedDegrees, angleEpsDegrees);
}

Routine RotateTowardsTargetUntilCondition(TransformRef transform, TransformRef target, TargetRotation getTargetRotation,
                                          float rotationSpeedDegrees, std::optional<float> updatePeriod,
                                          std::function<bool(Quaternion)> stopCondition) {
    Quaternion rotation = getTargetRotation(transform, target);
    float refreshTime = Time::Now();
    while (!stopCondition(rotation)) {
        TurnOneFrame(transform, rotation, rotationSpeedDegrees);
        if (!updatePeriod || Time::Now() - refreshTime >= *updatePeriod) {
            rotation = getTargetRotation(transform, target);
            refreshTime = Time::Now();
        }
        co_await NextFrame;
    }
}

Routine ChaseRotationToTargetXZ(TransformRef transform, TransformRef target, float speed,
                                std::optional<float> updatePeriod, StopCondition stopCondition) {
    const auto isOver = [=](Quaternion) { return Holds(stopCondition); };
    return RotateTowardsTargetUntilCondition(transform, target, FacingXZ, speed, updatePeriod, isOver);
}

Routine ChaseRotationToTargetXY(TransformRef transform, TransformRef target, float speed,
                                std::optional<float> updatePeriod, StopCondition stopCondition) {
    const auto isOver = [=](Quaternion) { return Holds(stopCondition); };
    return RotateTowardsTargetUntilCondition(transform, target, FacingXY, speed, updatePeriod, isOver);
}

Routine RotateTowardsTargetXZ(TransformRef transform, TransformRef target, float speed, float angleEpsDegrees,
                              std::optional<float> updatePeriod, StopCondition stopCondition) {
    const auto isOver = [=] { return IsLookingAtXZ(transform, target, angleEpsDegrees) || Holds(stopCondition); };
    return ChaseRotationToTargetXZ(transform, target, speed, updatePeriod, isOver);
}

Routine RotateTowardsTargetXY(TransformRef transform, TransformRef target, float speed, float angleEpsDegrees,
                              std::optional<float> updatePeriod, StopCondition stopCondition) {
    const auto isOver = [=] { return IsLookingAtXY(transform, target, angleEpsDegrees) || Holds(stopCondition); };
    return ChaseRotationToTargetXY(transform, target, speed, updatePeriod, isOver);
}

Routine RotateTowardsTargetXZ(TransformRef transform, Vector3 targetPosition, float speed, float angleEpsDegrees,
                              StopCondition stopCondition) {
    const Quaternion rotation = GetLookAtRotationXZ(transform, DirectionTo(transform, targetPosition));
    while (!UpdateRotation(transform, rotation, speed, angleEpsDegrees)) {
        co_await NextFrame;
        if (Holds(stopCondition)) co_return;
    }
}

void DestroyChildren(const TransformRef& transform) {
    for (const TransformRef& child : transform->Children()) Destroy(child->GetObject());
}

std::vector<TransformRef> RecursiveChildrenEnumeration(const TransformRef& root) {
    std::vector<TransformRef> descendants;
    AppendDescendants(root, descendants);
    return descendants;
}

bool TryFindChildByName(const TransformRef& parent, std::string_view childName, TransformRef& child) {
    const std::vector<TransformRef> descendants = RecursiveChildrenEnumeration(parent);
    const auto found = std::ranges::find_if(
        descendants, [&](const TransformRef& descendant) { return descendant->GetObject()->Name() == childName; });
    child = found != descendants.end() ? *found : nullptr;
    return found != descendants.end();
}

}  // namespace Template::Tools::TransformExtensions

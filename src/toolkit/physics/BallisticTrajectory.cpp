/*
 * Describes an arc by its start, launch velocity, downward acceleration and duration, and
 * evaluates it at any moment from those alone. Progress is a share of the duration, and following
 * and sampling both go through it. Drawing and casting replace the arc with straight segments
 * between sampled points, so their accuracy depends on the number of points.
 */
#include "toolkit/physics/BallisticTrajectory.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/effects/Ribbons.h"
#include "toolkit/debug/Gizmos.h"
#include "toolkit/tweens/SimpleTween.h"

namespace GameCore {

using namespace Engine;
namespace SimpleTween = Template::Tools::SimpleTween;

namespace {

constexpr float ShortestFlight = 0.1f;  ///< s, in place of none
constexpr int DrawnPoints = 20;
constexpr float CastShownFor = 1.0f;  ///< s

}  // namespace

BallisticTrajectory::BallisticTrajectory(Vector3 from, Vector3 to, float arcHeight, float eta)
    : _start(from), _destination(to), _eta(eta > 0.0f ? eta : ShortestFlight) {
    // Each half of the flight lasts sqrt(2 * height / gravity), and the halves must add up to the
    // duration, which gives gravity = 2 * pace². With both ends at height 0, an arc of 4 m and 2
    // s, pace is (2 + 2) / 2 = 2, gravity is 8 and the upward speed is sqrt(2 * 8 * 4) = 8. After
    // 1 s the height is 8 - 4 = 4. The apex is never below either end, so both roots are of
    // numbers that are not negative.
    const float apex = std::max(from.y, to.y) + std::max(arcHeight, 0.0f);
    const float rise = apex - from.y;
    const float pace = (std::sqrt(rise) + std::sqrt(apex - to.y)) / _eta;
    _gravity = 2.0f * pace * pace;

    // The horizontal speed is constant, so it is simply the level distance over the duration.
    const Vector3 across = ProjectOnPlane(to - from, Up);
    _launchVector = Normalized(across) * (Length(across) / _eta) + Up * std::sqrt(2.0f * _gravity * rise);
}

// Only the vertical part of the world's gravity is kept for evaluation, so the stored destination
// matches the end of the arc as long as that gravity is vertical.
BallisticTrajectory::BallisticTrajectory(Vector3 from, Vector3 launchVelocity, float eta)
    : _start(from),
      _destination(from + launchVelocity * eta + Physics::Gravity() * eta * eta * 0.5f),
      _launchVector(launchVelocity),
      _gravity(-Physics::Gravity().y),
      _eta(eta) {}

Vector3 BallisticTrajectory::EvaluatePositionByTimeSec(float timePassedSec) const {
    return _start + _launchVector * timePassedSec + Down * _gravity * timePassedSec * timePassedSec * 0.5f;
}

Vector3 BallisticTrajectory::EvaluateVelocityByTimeSec(float timePassedSec) const {
    return _launchVector + Down * _gravity * timePassedSec;
}

Vector3 BallisticTrajectory::EvaluatePositionByProgress(float progress01) const {
    return EvaluatePositionByTimeSec(_eta * progress01);
}

Vector3 BallisticTrajectory::EvaluateVelocityByProgress(float progress01) const {
    return EvaluateVelocityByTimeSec(_eta * progress01);
}

namespace BallisticTrajectoryImpls {

Routine FollowTrajectory(Ref<Transform> transform, BallisticTrajectory trajectory, bool followRotation,
                         std::function<bool()> stopCondition) {
    return SimpleTween::Tween(trajectory.ETA(), [=](float progress) {
        // The object may be destroyed in flight, so the reference is tested at each step before it
        // is used. Returning true ends the tween.
        if (!transform || (stopCondition && stopCondition())) return true;
        transform->SetPosition(trajectory.EvaluatePositionByProgress(progress));
        if (followRotation) transform->SetRotation(LookRotation(trajectory.EvaluateVelocityByProgress(progress)));
        return false;
    });
}

Routine FollowTrajectory(Ref<Rigidbody> body, BallisticTrajectory trajectory, bool followRotation,
                         std::function<bool()> stopCondition) {
    if (!body) co_return;
    // While kinematic, the body follows the positions given below instead of being pulled by
    // gravity as well.
    body->SetKinematic(true);
    co_await SimpleTween::Tween(trajectory.ETA(), [=](float progress) {
        if (!body || (stopCondition && stopCondition())) return true;
        body->MovePosition(trajectory.EvaluatePositionByProgress(progress));
        if (followRotation) body->MoveRotation(LookRotation(trajectory.EvaluateVelocityByProgress(progress)));
        return false;
    });
    if (!body) co_return;
    // The body is handed back to the physics before it gets its velocity, so that the speed goes
    // to a body that moves freely again.
    body->SetKinematic(false);
    body->SetVelocity(trajectory.EvaluateVelocityByProgress(1.0f));
}

std::vector<Vector3> Points(BallisticTrajectory trajectory, int stepCount) {
    std::vector<Vector3> points;
    // Twenty points span 19 steps, so the last has a progress of exactly 1. The lower limit of 1
    // avoids dividing zero by zero for a single point.
    const float lastStep = static_cast<float>(std::max(stepCount - 1, 1));
    for (int step = 0; step < stepCount; ++step) {
        points.push_back(trajectory.EvaluatePositionByProgress(static_cast<float>(step) / lastStep));
    }
    return points;
}

std::vector<std::pair<Vector3, Vector3>> EnumeratePointPairs(BallisticTrajectory trajectory, int stepCount) {
    const std::vector<Vector3> points = Points(trajectory, stepCount);
    std::vector<std::pair<Vector3, Vector3>> pairs;
    // Counting from 1 gives no pairs for an empty list or a single point, without subtracting from
    // an unsigned size of 0.
    for (size_t index = 1; index < points.size(); ++index) pairs.emplace_back(points[index - 1], points[index]);
    return pairs;
}

void Draw(BallisticTrajectory trajectory, const Ref<Line>& polyline) {
    polyline->points = Points(trajectory, DrawnPoints);
}

void Draw(BallisticTrajectory trajectory, Color color, float durationSec) {
    for (const auto& [from, to] : EnumeratePointPairs(trajectory, DrawnPoints)) {
        DebugDraw::Line(from, to, color, durationSec);
    }
}

void DrawGizmos(BallisticTrajectory trajectory) {
    const std::vector<Vector3> points = Points(trajectory, DrawnPoints);
    // Taking every other segment gives a dashed line: 20 points make 10 dashes.
    for (size_t index = 1; index < points.size(); index += 2) Gizmos::DrawLine(points[index - 1], points[index]);
}

// Segments are cast in flight order, so the first hit is on the earliest segment that is blocked.
// Fewer than two points give no segments and count as a miss.
bool Raycast(BallisticTrajectory trajectory, LayerMask layerMask, RaycastHit& hitInfo, int stepCount) {
    for (const auto& [from, to] : EnumeratePointPairs(trajectory, stepCount)) {
        const std::optional<RaycastHit> hit = Physics::Raycast({from, to - from}, Distance(from, to), layerMask);
        DebugDraw::Line(from, hit ? hit->point : to, hit ? Color::Red : Color::Green, CastShownFor);
        if (!hit) continue;
        hitInfo = *hit;
        return true;
    }
    hitInfo = {};
    return false;
}

bool SphereCast(BallisticTrajectory trajectory, float radius, LayerMask layerMask, RaycastHit& hitInfo, int stepCount) {
    for (const auto& [from, to] : EnumeratePointPairs(trajectory, stepCount)) {
        const auto hit = Physics::SphereCast({from, to - from}, radius, Distance(from, to), layerMask);
        // The whole segment is drawn even on a hit, while the ray version stops its line at the
        // hit point.
        DebugDrawImpls::DrawCylinder(from, to, radius, hit ? Color::Red : Color::Green, CastShownFor);
        if (!hit) continue;
        hitInfo = *hit;
        return true;
    }
    hitInfo = {};
    return false;
}

}  // namespace BallisticTrajectoryImpls
}  // namespace GameCore

#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Layers.h"

namespace Engine {
class Line;
class Rigidbody;
class Transform;
struct RaycastHit;
}  // namespace Engine

namespace GameCore {

/// One arc under a constant downward acceleration. Times before 0 and after `ETA` extend it.
class BallisticTrajectory {
public:
    BallisticTrajectory() = default;

    /// Peaks `arcHeight` above the higher end, with whatever gravity makes it last `eta` seconds.
    BallisticTrajectory(Engine::Vector3 from, Engine::Vector3 to, float arcHeight, float eta);

    /// Under the world's gravity.
    BallisticTrajectory(Engine::Vector3 from, Engine::Vector3 launchVelocity, float eta);

    Engine::Vector3 Start() const { return _start; }
    Engine::Vector3 Destination() const { return _destination; }
    Engine::Vector3 LaunchVector() const { return _launchVector; }
    float Gravity() const { return _gravity; }
    float ETA() const { return _eta; }

    Engine::Vector3 EvaluatePositionByTimeSec(float timePassedSec) const;
    Engine::Vector3 EvaluateVelocityByTimeSec(float timePassedSec) const;
    Engine::Vector3 EvaluatePositionByProgress(float progress01) const;
    Engine::Vector3 EvaluateVelocityByProgress(float progress01) const;

private:
    Engine::Vector3 _start;
    Engine::Vector3 _destination;
    Engine::Vector3 _launchVector;  ///< m/s
    float _gravity = 0.0f;          ///< m/s², downwards
    float _eta = 0.0f;              ///< s
};

/// Following, sampling, drawing and casting along an arc.
namespace BallisticTrajectoryImpls {

Engine::Routine FollowTrajectory(Engine::Ref<Engine::Transform> transform, BallisticTrajectory trajectory,
                                 bool followRotation, std::function<bool()> stopCondition = {});

/// The body is kinematic on the way. However that ends, it goes on freely with the arc's last velocity.
Engine::Routine FollowTrajectory(Engine::Ref<Engine::Rigidbody> body, BallisticTrajectory trajectory,
                                 bool followRotation, std::function<bool()> stopCondition = {});

/// Evenly in time, with both ends; a single point is the start.
std::vector<Engine::Vector3> Points(BallisticTrajectory trajectory, int stepCount);
std::vector<std::pair<Engine::Vector3, Engine::Vector3>> EnumeratePointPairs(BallisticTrajectory trajectory,
                                                                             int stepCount);

void Draw(BallisticTrajectory trajectory, const Engine::Ref<Engine::Line>& polyline);
void Draw(BallisticTrajectory trajectory, Engine::Color color, float durationSec);
void DrawGizmos(BallisticTrajectory trajectory);

/// From each of `stepCount` points to the next. A miss empties `hitInfo`.
bool Raycast(BallisticTrajectory trajectory, Engine::LayerMask layerMask, Engine::RaycastHit& hitInfo, int stepCount);
bool SphereCast(BallisticTrajectory trajectory, float radius, Engine::LayerMask layerMask, Engine::RaycastHit& hitInfo,
                int stepCount);

}  // namespace BallisticTrajectoryImpls
}  // namespace GameCore

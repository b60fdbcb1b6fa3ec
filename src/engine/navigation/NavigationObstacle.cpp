/*
 * Keeps one hole in the navigation meshes for an enabled obstacle, under its instance id. Enabling
 * cuts it at once; from then on the crowd's frame update calls `Track`, which lifts the hole after
 * a noticeable move and cuts it again after a rest. `_restingPosition` and `_restingRotation` hold
 * the pose that moves are measured against.
 */
#include "engine/navigation/NavigationObstacle.h"

#include "engine/content/Fields.h"
#include "engine/navigation/pathfinding/Crowd.h"
#include "engine/navigation/pathfinding/MeshSet.h"
#include "engine/render/Roster.h"

namespace Engine {
namespace {

/// Less than this is standing still.
constexpr float NoticedMove = 0.3f;   ///< m
constexpr float NoticedTurn = 10.0f;  ///< degrees

constexpr float TimeToSettle = 0.5f;  ///< s

}  // namespace

REGISTER_TYPE(NavigationObstacle, Component);
REGISTER_TYPE(NavigationSurface, Component);

void NavigationObstacle::Describe(Fields<NavigationObstacle>& fields) {
    fields.Add("size", &NavigationObstacle::_size).Add("center", &NavigationObstacle::_center);
}

void NavigationObstacle::OnEnabled() {
    Pathfinding::Crowd::Start();
    Roster<NavigationObstacle>::Join(this);
    _transform = GetTransform();
    Carve();
}

void NavigationObstacle::OnDisabled() {
    Roster<NavigationObstacle>::Leave(this);
    Lift();
}

void NavigationObstacle::Track(float deltaTime) {
    // An unchanged version spares the distance and angle tests. Moves add up against the resting
    // pose: at 0.1 m a frame, the fourth frame is 0.4 m away and lifts the hole. Each further 0.3
    // m starts the rest anew.
    if (std::exchange(_poseVersion, _transform->PoseVersion()) != _transform->PoseVersion() && HasMoved()) {
        Lift();
        NoteRestingPose();
    } else if (!_carved) {
        _restingTime += deltaTime;
        if (_restingTime >= TimeToSettle) Carve();
    }
}

bool NavigationObstacle::HasMoved() const {
    return Distance(_transform->Position(), _restingPosition) > NoticedMove ||
           Angle(_transform->Rotation(), _restingRotation) > NoticedTurn;
}

void NavigationObstacle::NoteRestingPose() {
    _restingPosition = _transform->Position();
    _restingRotation = _transform->Rotation();
    _restingTime = 0.0f;
}

void NavigationObstacle::Carve() {
    // Only the turn about the vertical is kept, so a tilted object still gets an upright box;
    // `abs` keeps its size positive under a mirrored scale.
    const Bounds box{_transform->TransformPoint(_center), glm::abs(_size * _transform->WorldScale())};
    Pathfinding::MeshSet::Current().Cut(InstanceId(), {box, AngleAxis(_transform->EulerAngles().y, Up)});
    NoteRestingPose();
    _carved = true;
}

void NavigationObstacle::Lift() {
    Pathfinding::MeshSet::Current().Mend(InstanceId());
    _carved = false;
}

void NavigationSurface::Describe(Fields<NavigationSurface>& fields) { fields.Add("size", &NavigationSurface::_size); }

Rect NavigationSurface::Area() const {
    const Vector3 position = GetTransform()->Position();
    const Vector2 center(position.x, position.z);
    return Rect::FromMinMax(center - _size * 0.5f, center + _size * 0.5f);
}

}  // namespace Engine

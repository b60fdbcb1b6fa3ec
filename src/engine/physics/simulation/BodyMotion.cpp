/*
 * Moves bodies through one physics step. `BeginStep` turns gathered forces, gravity, drag and
 * targets into velocities for Bullet, and `EndStep` reads back what Bullet made of them. Pushes
 * and targets are consumed by the step that uses them. Projectiles skip that exchange:
 * `PlanFlight` works out their way and `Land` settles where they end.
 */
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Space.h"

namespace Engine::Simulation {
namespace {

constexpr float Step = Time::PhysicsStep;
constexpr float FastestTurn = 10.0f;  ///< radians a second

/// Bodies that part for no more steps than this have never ceased to touch.
constexpr int TouchMemory = 3;

// Both signs of a quaternion are the same rotation; the one with positive w goes the short way, so
// 350° becomes 10° the other way. Equal rotations have an angle of 0 and give a rate of zero.
Vector3 TurnRate(Quaternion from, Quaternion to) {
    Quaternion turn = to * Inverse(from);
    if (turn.w < 0.0f) turn = -turn;
    return glm::axis(turn) * glm::angle(turn) / Step;
}

}  // namespace

void Body::MoveTo(Vector3 position) {
    _targetPosition = position;
    Wake();
    // A kinematic body at rest is not on the list of movers. The rebuild sees the target and puts
    // it there.
    if (!_moving) Invalidate();
}

void Body::TurnTo(Quaternion rotation) {
    _targetRotation = Normalized(rotation);
    Wake();
    if (!_moving) Invalidate();
}

void Body::Push(Vector3 force, Vector3 torque, ForceMode mode) {
    if (!IsEnabled() || _owner->IsKinematic()) return;
    // Mass and inertia may be out of date after a change of fixtures, so pending changes are
    // applied before they are used.
    Space::Refreshed();
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
        force /= _mass;
        torque = InverseInertia() * torque;
    }
    // On a body of 20 kg, a `Force` of 100 adds 5 m/s² to the next step, while an `Impulse` of 100
    // adds 5 m/s at once. Calls before the same step add up.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        _acceleration += force;
        _angularAcceleration += torque;
    } else {
        velocity += force;
        angularVelocity += torque;
    }
    // A sleeping body skips `BeginStep`, so without this the push would lie unused.
    Wake();
}

void Body::Halt() {
    velocity = angularVelocity = _acceleration = _angularAcceleration = Zero;
    _vehicle.StopWheels();
    _targetPosition.reset();
    _targetRotation.reset();
    if (!IsEnabled()) return;

    // No further step will bring the transform up to the body, so the body stays where it is seen.
    _pose = _lastPose = _written = _shown = ShownPose();
}

bool Body::BeginsTouching(const Body& other) {
    // The record is this body's alone; `other` is not told.
    const auto known = std::ranges::find(_touches, other._id, &Touch::bodyId);
    if (known != _touches.end()) {
        known->age = 0;
        return false;
    }
    _touches.push_back({other._id, 0});
    return true;
}

void Body::AgeTouches() {
    for (Touch& touch : _touches) ++touch.age;
    std::erase_if(_touches, [](const Touch& touch) { return touch.age > TouchMemory; });
}

void Body::BeginStep() {
    // Done for sleepers too, or `Show` would go on blending their last movement.
    _lastPose = _pose;
    if (_simulated && _vehicle.IsDriven()) Wake();
    // Touches do not age in sleep, so a body that wakes where it lay does not begin them anew.
    if (IsAsleep()) return;

    AgeTouches();
    if (_simulated) {
        Accelerate();
    } else if (!_projectile) {
        Travel();
    }
}

/// What gravity, forces and drag do in this step.
Vector3 Body::TakeVelocityChange() {
    const Vector3 gravity = _owner->UseGravity() ? Space::Current().Gravity() : Zero;
    const Vector3 pushed = velocity + (std::exchange(_acceleration, Zero) + gravity) * Step;
    // Dividing by the drag can never reverse the motion, however strong it is. With a step of 0.02
    // s, gravity of -10 and a drag of 1, a body at rest gains -0.2 / 1.02 = -0.196 m/s. Where
    // `Free` is 0, the change cancels the velocity.
    return pushed / (1.0f + _owner->Drag() * Step) * _owner->FrozenPosition().Free() - velocity;
}

void Body::Accelerate() {
    if (_targetPosition || _targetRotation) {
        // A simulated body jumps to its target before Bullet runs, so contacts are found there;
        // `EndStep` sets it there again afterwards.
        _pose = {_targetPosition.value_or(_pose.position), _targetRotation.value_or(_pose.rotation)};
        PlaceInBullet();
    }
    velocity += TakeVelocityChange();
    angularVelocity += std::exchange(_angularAcceleration, Zero) * Step;
    _vehicle.Drive();

    // Frozen rotation applies to the object's own axes, so the turn is taken into them, masked and
    // brought back.
    const Vector3 localTurn = Inverse(_pose.rotation) * angularVelocity * _owner->FrozenRotation().Free();
    angularVelocity = ClampLength(_pose.rotation * localTurn / (1.0f + _owner->AngularDrag() * Step), FastestTurn);
    // Masked once more, because `Drive` has run since frozen axes were last applied.
    _bullet->setLinearVelocity(ToBullet(velocity * _owner->FrozenPosition().Free()));
    _bullet->setAngularVelocity(ToBullet(angularVelocity));
}

/// Bullet is told the speed of a kinematic body so that it pushes and carries what it touches.
void Body::Travel() {
    const Pose end{_targetPosition.value_or(_pose.position), _targetRotation.value_or(_pose.rotation)};
    // A target 0.1 m away with a step of 0.02 s makes 5 m/s; without a target the speed is zero.
    _bullet->setLinearVelocity(ToBullet((end.position - _pose.position) / Step));
    _bullet->setAngularVelocity(ToBullet(TurnRate(_pose.rotation, end.rotation)));
    // Sleeping bodies would not notice that their support moves off.
    if (end != _pose) Space::Current().WakeAround(*this, _bounds);
}

void Body::EndStep() {
    // Before the targets are taken, because `PlanFlight` still needs them.
    if (_projectile) return;
    const std::optional<Vector3> position = std::exchange(_targetPosition, std::nullopt);
    const std::optional<Quaternion> rotation = std::exchange(_targetRotation, std::nullopt);

    if (IsAsleep()) {
        velocity = angularVelocity = Zero;
        _vehicle.StopWheels();
        // Equal to the last bit if Bullet has not moved it since `PlaceInBullet`. If it moved and
        // fell asleep in this same step, the new pose must still be taken over.
        if (FromBullet(_bullet->getWorldTransform().getOrigin()) == CenterOfMass()) return;
    }
    if (_simulated) {
        const Vector3 lastCenter = CenterOfMass();
        velocity = FromBullet(_bullet->getLinearVelocity());
        angularVelocity = FromBullet(_bullet->getAngularVelocity());
        // Bullet reports the centre of mass; stepping back by it in the body's axes gives the
        // object's origin.
        _pose = FromBullet(_bullet->getWorldTransform()) * Pose{-_centerOfMass};
        StopAtWalls(lastCenter);
    }
    // A target overrides what Bullet made of the step. A sleeper is written back so that the exact
    // comparison above holds from the next step on.
    if (position || rotation || IsAsleep()) {
        _pose = {position.value_or(_pose.position), rotation.value_or(_pose.rotation)};
        PlaceInBullet();
    } else if (_simulated) {
        PlaceFixtures();
    }
}

/// Bullet lets a compound body that covers more than its own thickness in a step pass through the ground.
void Body::StopAtWalls(Vector3 lastCenter) {
    const float length = Distance(lastCenter, CenterOfMass());
    const auto solid = std::ranges::find(_fixtures, false, &Fixture::IsTrigger);
    // A 1 m cube has a thickness of 0.5, so it is checked only after moving more than 0.25 m in a
    // step. The first solid fixture stands for the whole body when layers are compared.
    if (length <= 0.5f * _thickness || solid == _fixtures.end()) return;

    const Ray way(lastCenter, CenterOfMass() - lastCenter);
    std::optional<SurfaceHit> hit;
    const Fixture* wall = nullptr;
    Space::Current().ForEachBodyAlong(way, 0.0f, length, [&](const Body& other) {
        if (other._simulated || other._projectile || IsKinOf(other)) return;
        for (const Fixture* fixture : other._fixtures) {
            if (fixture->IsTrigger() || !fixture->Meets(**solid)) continue;
            // Each hit shortens the search, so the nearest wall remains at the end. Surfaces that
            // the centre starts inside do not stop it.
            const auto nearer = fixture->Cast(way, 0.0f, hit ? hit->distance : length);
            if (!nearer || nearer->StartsInside()) continue;
            hit = nearer;
            wall = fixture;
        }
    });
    if (!wall) return;

    if (BeginsTouching(*wall->GetBody())) {
        Space::Current().GetEncounters().AddContact(**solid, *wall, hit->point, hit->normal);
    }
    // Only the part into the wall goes: (3, -8, 0) against a floor becomes (3, 0, 0), and motion
    // away from it is kept.
    velocity -= hit->normal * std::min(Dot(velocity, hit->normal), 0.0f);
    // Puts the centre half the body's smallest side in front of the wall.
    _pose.position += hit->point + hit->normal * _thickness - CenterOfMass();
    PlaceInBullet();
}

/// The parabola itself, not an approach to it step by step, so that a shell lands where the sight has shown.
Body::Flight Body::PlanFlight() {
    Flight flight{_pose};
    if (!_owner->IsKinematic()) {
        // Uses up the gathered acceleration, as the targets below are used up, so it may run only
        // once a step. Velocity and pose are left for the caller to change.
        flight.velocityChange = TakeVelocityChange();
        // The mean of the velocities before and after is exact under constant acceleration: 10 m/s
        // losing 0.2 over 0.02 s covers 9.9 * 0.02 = 0.198 m.
        flight.end.position += (velocity + flight.velocityChange * 0.5f) * Step;
    }
    flight.end.position = std::exchange(_targetPosition, std::nullopt).value_or(flight.end.position);
    flight.end.rotation = std::exchange(_targetRotation, std::nullopt).value_or(flight.end.rotation);
    return flight;
}

void Body::Land(const Pose& pose) {
    _pose = pose;
    PlaceFixtures();
    // A blend of 1 writes the end pose itself.
    Show(1.0f);
}

}  // namespace Engine::Simulation

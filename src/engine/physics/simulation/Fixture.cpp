/*
 * Links a collider to a body in the simulation and answers casts and overlap tests for it. Changes
 * merely raise a flag and register the fixture with the space; `Refresh` later remakes the shape
 * if needed, finds a body and works out the local pose. `Place` then derives the world pose and
 * bounds from the body's pose. The queries rely on these, so they need a fixture that has been
 * attached and placed.
 */
#include "engine/physics/simulation/Fixture.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Space.h"

namespace Engine::Simulation {
namespace {

/// A longer move within one step is a jump from place to place, which passes nothing on the way. Metres.
constexpr float LongestMove = 10.0f;

/// A pose worked out from world poses wobbles by their rounding errors.
bool IsNearlySame(const Pose& a, const Pose& b) {
    constexpr float Tolerance = 0.001f;
    // The vector part of a unit quaternion has the length of the sine of half the angle, so 0.001
    // allows a turn of about 0.002 rad, or 0.11 degrees. Leaving out w makes q and -q count as the
    // same turn.
    const Quaternion turn = Inverse(a.rotation) * b.rotation;
    return SqrDistance(a.position, b.position) < Tolerance * Tolerance &&
           SqrLength(Vector3(turn.x, turn.y, turn.z)) < Tolerance * Tolerance;
}

}  // namespace

Fixture::Fixture(Collider& owner) : _owner(owner) {}

Fixture::~Fixture() = default;

void Fixture::Enable() {
    _id = Space::Current().NextId();
    _transform = &*_owner.GetTransform();
    _transform->AddWatcher(*this);
    MarkChanged();
}

void Fixture::Disable() {
    Detach();
    _transform->RemoveWatcher(*this);
    _transform = nullptr;
    _id = 0;
    // `Detach` has marked the fixture as changed while the transform was still set, so the space's
    // note is withdrawn here.
    if (std::exchange(_changed, false)) Space::Current().Forget(*this);
}

void Fixture::MarkChanged() {
    if (_transform && !std::exchange(_changed, true)) Space::Current().NoteChanged(*this);
}

void Fixture::Detach() {
    if (_body) {
        Space::Current().WakeAround(*_body, _bounds);
        std::exchange(_body, nullptr)->Remove(*this);
    }
    if (_staticBody) _staticBody->Disable();
    _staticBody.reset();
    _placed = false;
    MarkChanged();
}

void Fixture::DropShape() {
    Detach();
    _shape.reset();
}

void Fixture::Refresh() {
    if (_owner.GetObject()->Layer() != _layer || _owner.IsTrigger() != _trigger) Detach();
    if (CurrentShape()) {
        if (!_body) Attach();
        const Pose local = _body->ShownPose().ToLocal(ShownPose());
        // After an attach `_placed` is false, so the body is told even if the local pose matches
        // the old one.
        if (!_placed || !IsNearlySame(local, _local)) {
            _local = local;
            _body->NoteFixtureMoved();
        }
    }
    // Cleared last, since the detaching above may raise it.
    _changed = false;
}

void Fixture::Attach() {
    _layer = _owner.GetObject()->Layer();
    _trigger = _owner.IsTrigger();
    const Ref<Rigidbody> rigidbody = _owner.AttachedRigidbody();
    if (rigidbody && rigidbody->GetBody().IsEnabled()) {
        _body = &rigidbody->GetBody();
    } else {
        _staticBody = std::make_unique<Body>(nullptr);
        _staticBody->Enable(*_transform);
        _body = _staticBody.get();
    }
    _body->Add(*this);
}

const Shape* Fixture::CurrentShape() {
    const Vector3 scale = _owner.GetTransform()->WorldScale();
    // While on a body the recorded answer holds; a change of rigidbody shows here once the fixture
    // has been detached.
    const bool onRigidbody = _body ? _shapeIsOnRigidbody : static_cast<bool>(_owner.AttachedRigidbody());
    if (_shape && Approximately(scale, _shapeScale) && onRigidbody == _shapeIsOnRigidbody) return _shape.get();

    DropShape();
    _shape = _owner.MakeShape(scale);
    _shapeScale = scale;
    _shapeIsOnRigidbody = onRigidbody;
    if (_shape) _shape->Bullet().setUserPointer(this);
    return _shape.get();
}

Pose Fixture::ShownPose() const {
    if (_owner.IsTerrain()) return {};
    const Transform& transform = _transform ? *_transform : *_owner.GetTransform();
    return {transform.TransformPoint(_owner.ShapeCenter()), transform.Rotation() * _owner.ShapeRotation()};
}

void Fixture::Place(const Pose& bodyPose) {
    Space& space = Space::Current();
    // Only the first placing in a step saves the old pose. Moved from A to B to C within one step,
    // the fixture still reports A as its last pose.
    if (_movedInStep != space.StepIndex()) _lastStepPose = _world;
    _movedInStep = space.StepIndex();
    _world = bodyPose * _local;
    _bounds = _world.ToWorld(_shape->LocalBounds());

    const float move = Distance(_world.position, _lastStepPose.position);
    // A first placing or a jump of more than 10 m leaves no path to sweep, so both poses are made
    // equal.
    if (!std::exchange(_placed, true) || move > LongestMove) {
        _lastStepPose = _world;
    } else if (!_body->IsProjectile()) {
        space.NoteMove(move);
    }
}

const Pose& Fixture::LastStepPose() const {
    return _movedInStep == Space::Current().StepIndex() ? _lastStepPose : _world;
}

Rigidbody* Fixture::KnownRigidbody() const { return _body ? _body->Owner() : nullptr; }

bool Fixture::Meets(const Fixture& other) const { return Space::Current().Partners(_layer).Contains(other._layer); }

std::optional<SurfaceHit> Fixture::Cast(const Ray& ray, float radius, float maxDistance) const {
    Ray local;
    local.origin = _world.ToLocal(ray.origin);
    local.direction = Inverse(_world.rotation) * ray.direction;
    const std::optional<SurfaceHit> hit = _shape->Cast(local, radius, maxDistance);
    if (!hit) return std::nullopt;
    // Poses carry no scale, so the local distance holds in the world too.
    return SurfaceHit{hit->distance, _world.ToWorld(hit->point), _world.rotation * hit->normal};
}

bool Fixture::Overlaps(const btConvexShape& shape, const Pose& pose) const {
    return _shape->Overlaps(shape, _world.ToLocal(pose));
}

bool Fixture::Overlaps(const Fixture& other) const {
    if (!_bounds.Intersects(other._bounds)) return false;
    // The test takes a convex shape as its argument. If `other` is not convex the roles are
    // swapped, and two shapes that both are not convex never overlap here.
    if (other._shape->Convex()) return Overlaps(*other._shape->Convex(), other._world);
    return _shape->Convex() && other.Overlaps(*_shape->Convex(), _world);
}

}  // namespace Engine::Simulation

/*
 * Keeps one rigid body, or one static collider, in step between its transform, its fixtures and
 * Bullet. A change only sets flags and reports the body to the space; the work waits for
 * `Refresh`, which first takes over outside writes to the transform and then either rebuilds the
 * Bullet body or moves the existing one. `_pose` is where physics has the body, while `_shown` and
 * `_written` remember the last transform left behind, so that `AdoptTransform` can tell foreign
 * writes from those of `Show`. Bullet places a body by its centre of mass, so poses are shifted by
 * `_centerOfMass` on the way in.
 */
#include "engine/physics/simulation/Body.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Space.h"

namespace Engine::Simulation {
namespace {

// Forces are divided by the mass, so it must stay above zero.
constexpr float LeastMass = 0.001f;    ///< kg
constexpr float Friction = 0.8f;       ///< Bullet multiplies those of the two bodies
constexpr float SleepSpeed = 0.05f;    ///< m/s
constexpr float SleepTurnRate = 0.1f;  ///< radians a second
constexpr Vector3 SizeWithoutSolids{0.5f, 0.5f, 0.5f};

/// Bullet knows each body by a box that is this much too large, so that small moves need not touch its tree.
constexpr float Leeway = 0.5f;       ///< m
constexpr float LeastLeeway = 0.1f;  ///< m

/// The moments of a box of 1 kg about axes through `center`.
Vector3 UnitInertia(const Bounds& box, Vector3 center) {
    // A box has (y² + z²) / 12 about its own x axis, and the squared offset moves that to an axis
    // through `center`. A 1 m cube gives 0.167 on each axis; set 2 m off along x it keeps 0.167
    // about x, but has 4.167 about y and z.
    const Vector3 offset = box.center - center;
    const Vector3 spread = box.size * box.size / 12.0f + offset * offset;
    return {spread.y + spread.z, spread.x + spread.z, spread.x + spread.y};
}

}  // namespace

Body::Body(Rigidbody* owner) : _owner(owner) {}

Body::~Body() = default;

// The transform must be set before `Invalidate`, since `MarkChanged` ignores a body that is not
// enabled. With all four poses equal, the first `Refresh` sees no move and `Show` has nothing to
// blend.
void Body::Enable(Transform& transform) {
    _id = Space::Current().NextId();
    _transform = &transform;
    _transform->AddWatcher(*this);
    _pose = _lastPose = _shown = _written = ShownPose();
    Invalidate();
}

void Body::Disable() {
    // Out of Bullet first, while the fixtures still stand. The loop relies on `Detach` taking each
    // fixture off the list, and `Halt` still needs the transform to read the shown pose.
    Withdraw();
    while (!_fixtures.empty()) _fixtures.back()->Detach();
    Halt();
    _touches.clear();
    _transform->RemoveWatcher(*this);
    _transform = nullptr;
    _id = 0;
    // Detaching may have put the body on the space's list of changed ones, which must not keep it
    // once it is disabled.
    if (std::exchange(_changed, false)) Space::Current().Forget(*this);
}

void Body::Add(Fixture& fixture) {
    Invalidate();
    _fixtures.push_back(&fixture);
}

void Body::Remove(Fixture& fixture) {
    Invalidate();
    std::erase(_fixtures, &fixture);
}

void Body::Invalidate() {
    Withdraw();
    _invalid = true;
    MarkChanged();
}

void Body::NoteFixtureMoved() {
    _fixturesMoved = true;
    MarkChanged();
}

void Body::MarkChanged() {
    // The exchange puts the body on the list once, however many changes come before the next
    // `Refresh`.
    if (IsEnabled() && !std::exchange(_changed, true)) Space::Current().NoteChanged(*this);
}

// May be called repeatedly, as each removal happens only if its flag was set. The Bullet object
// itself lives on until `Rebuild` replaces it, but with `_simulated` false neither `Wake` nor
// `IsAsleep` touches it.
void Body::Withdraw() {
    if (std::exchange(_inBullet, false)) Space::Current().RemoveBody(*this);
    if (std::exchange(_moving, false)) Space::Current().RemoveMover(*this);
    _simulated = false;
}

void Body::Refresh() {
    const Pose before = _pose;
    AdoptTransform();
    const bool moved = _pose != before;

    if (std::exchange(_invalid, false)) {
        Rebuild();
    } else if (moved || _fixturesMoved) {
        // `_bounds` is still the old place here: what rested on the body there must wake and fall.
        // `PlaceInBullet` then overwrites it.
        if (_inBullet) Space::Current().WakeAround(*this, _bounds);
        if (moved) Wake();
        PlaceInBullet();
    }
    _changed = false;
}

void Body::AdoptTransform() {
    // Each on its own: turning an interpolated object must not pull its body back to where that is shown.
    const Pose now = ShownPose();
    // If physics has the body at x = 5.0 but it is shown at 4.9 and a script only turns it, the
    // position stays 5.0 and just the rotation is taken over. A changed part also goes into
    // `_lastPose`, so the jump is not blended.
    if (now.position != _shown.position) _pose.position = _lastPose.position = _written.position = now.position;
    if (now.rotation != _shown.rotation) _pose.rotation = _lastPose.rotation = _written.rotation = now.rotation;
    _shown = now;
}

void Body::Rebuild() {
    Space& space = Space::Current();
    // A static body has no owner, so it is neither projectile nor simulated.
    _projectile = _owner && _owner->IsProjectile();
    _simulated = _owner && !_owner->IsKinematic() && !_projectile;
    FindFamily();
    // Must precede the Bullet body, which is given the mass and inertia, and `PlaceInBullet`,
    // which needs the centre of mass.
    FitMass();

    _layers = _partners = _solidLayers = _solidPartners = 0;
    _hasTriggers = false;
    _compound = std::make_unique<btCompoundShape>(false, static_cast<int>(_fixtures.size()));
    for (const Fixture* fixture : _fixtures) {
        // The identity is a placeholder: `PlaceInBullet` below sets the real place, as
        // `_fixturesMoved` is forced to true.
        _compound->addChildShape(btTransform::getIdentity(), &fixture->GetShape().Bullet());
        _layers = _layers | LayerMask::Of(fixture->Layer());
        _partners = _partners | space.Partners(fixture->Layer());
        _hasTriggers |= fixture->IsTrigger();
        if (fixture->IsTrigger()) continue;
        _solidLayers = _solidLayers | LayerMask::Of(fixture->Layer());
        _solidPartners = _solidPartners | space.Partners(fixture->Layer());
    }

    // Bullet never moves a body of mass 0 by forces. The inertia is set by hand further down
    // instead of being left to Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(_simulated ? _mass : 0.0f, nullptr, _compound.get());
    info.m_friction = Friction;
    info.m_linearSleepingThreshold = SleepSpeed;
    info.m_angularSleepingThreshold = SleepTurnRate;
    _bullet = std::make_unique<btRigidBody>(info);
    _bullet->setUserPointer(this);
    _bullet->setFlags(0);
    int flags = _bullet->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (_simulated) {
        _bullet->setInvInertiaDiagLocal(ToBullet(_inverseInertia));
        _bullet->setLinearFactor(ToBullet(_owner->FrozenPosition().Free()));
    } else if (_owner) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    _bullet->setCollisionFlags(flags);

    _fixturesMoved = true;
    PlaceInBullet();
    // A simulated body without fixtures still goes in, because it has to fall; others without
    // fixtures would only be dead weight.
    _inBullet = _simulated || !_fixtures.empty();
    if (_inBullet) {
        space.Bullet().addRigidBody(_bullet.get());
        // `PlaceFixtures` announced nothing, as the body was not in Bullet yet. The layers are
        // already gathered, which the query trees need to choose a tree.
        AnnounceBounds();
        if (!_simulated) space.WakeAround(*this, _bounds);
    }
    // A kinematic body joins the movers only once it has a target, which is why `MoveTo` and
    // `TurnTo` invalidate one that is at rest.
    _moving = _simulated || _projectile || _targetPosition || _targetRotation;
    if (_moving) space.AddMover(*this);
}

void Body::FindFamily() {
    _family = _transform->InstanceId();
    _depth = 0;
    if (!_owner) return;
    // Each enabled body found replaces the name, so the last one decides and nested bodies share
    // it. Disabled ones count neither for the family nor for the depth.
    for (const Ref<Rigidbody>& above : _owner->GetAllInParents<Rigidbody>()) {
        if (!above->GetBody().IsEnabled()) continue;
        _family = above->InstanceId();
        ++_depth;
    }
}

/// Each solid weighs by the box around it.
void Body::FitMass() {
    if (!_owner) return;
    std::vector<Bounds> solids;
    for (const Fixture* fixture : _fixtures) {
        if (!fixture->IsTrigger()) solids.push_back(fixture->LocalPose().ToWorld(fixture->GetShape().LocalBounds()));
    }
    if (solids.empty()) solids.push_back({Zero, SizeWithoutSolids});

    // The floor keeps a flat box from making the total volume zero, by which the sums are divided.
    const auto volumeOf = [](const Bounds& box) { return std::max(box.size.x * box.size.y * box.size.z, 1e-9f); };
    float volume = 0.0f;
    Vector3 moment;
    Bounds whole = solids.front();
    for (const Bounds& solid : solids) {
        volume += volumeOf(solid);
        moment += solid.center * volumeOf(solid);
        whole.Encapsulate(solid);
    }
    _mass = std::max(_owner->Mass(), LeastMass) + _vehicle.Mass();
    // Without a centre set on the owner, it is the mean weighted by volume: boxes of 1 m³ at x = 0
    // and 3 m³ at x = 4 balance at x = 3.
    _centerOfMass = _owner->_centerOfMass.value_or(moment / volume);
    _thickness = 0.5f * std::min({whole.size.x, whole.size.y, whole.size.z});

    Vector3 inertia;
    for (const Bounds& solid : solids) inertia += UnitInertia(solid, _centerOfMass) * _mass * volumeOf(solid) / volume;
    // Where `Free` is 0 the inverse becomes 0, so no torque turns the body about that axis.
    _inverseInertia = _owner->FrozenRotation().Free() / glm::max(inertia, _vehicle.LeastInertia(_mass));
    _vehicle.ShareLoad();
}

void Body::PlaceFixtures() {
    _bounds = {_pose.position, Zero};
    for (Fixture* fixture : _fixtures) {
        fixture->Place(_pose);
        // The first fixture replaces the starting point; otherwise the object's origin would count
        // as part of the box even when it lies outside all fixtures.
        if (fixture == _fixtures.front()) _bounds = fixture->WorldBounds();
        _bounds.Encapsulate(fixture->WorldBounds());
    }
    // How far the tight box still is from the sides of the announced one, by axis. With 0.5 m to
    // spare, a move of 0.3 m leaves 0.2 and changes nothing; one of 0.45 m leaves 0.05, so a new
    // box is announced.
    const Vector3 room =
        _announcedBounds.Extents() - _bounds.Extents() - glm::abs(_bounds.center - _announcedBounds.center);
    if (_inBullet && std::min({room.x, room.y, room.z}) < LeastLeeway) AnnounceBounds();
}

void Body::AnnounceBounds() {
    _announcedBounds = Padded(_bounds, Leeway);
    Space::Current().SetBounds(*this, _announcedBounds);
}

void Body::PlaceInBullet() {
    if (std::exchange(_fixturesMoved, false)) {
        // Children are matched by index, which holds because `Add` and `Remove` force a rebuild.
        for (int index = 0; const Fixture* fixture : _fixtures) {
            const Pose& local = fixture->LocalPose();
            _compound->updateChildTransform(index++, ToBullet(Pose{local.position - _centerOfMass, local.rotation}),
                                            false);
        }
        _compound->recalculateLocalAabb();
    }
    const btTransform placement = ToBullet(Pose{CenterOfMass(), _pose.rotation});
    _bullet->setWorldTransform(placement);
    _bullet->setInterpolationWorldTransform(placement);
    // The inertia in world space depends on the rotation, and `setWorldTransform` does not renew
    // it.
    _bullet->updateInertiaTensor();
    PlaceFixtures();
}

glm::mat3 Body::InverseInertia() const {
    // Turns a vector into the object's axes, scales it there and turns it back; the transpose of a
    // rotation is its inverse.
    const glm::mat3 axes = glm::mat3_cast(_pose.rotation);
    const glm::mat3 scaled(axes[0] * _inverseInertia.x, axes[1] * _inverseInertia.y, axes[2] * _inverseInertia.z);
    return scaled * glm::transpose(axes);
}

Bounds Body::SolidBounds() const {
    Bounds bounds{CenterOfMass(), Zero};
    for (const Fixture* fixture : _fixtures) {
        if (!fixture->IsTrigger()) bounds.Encapsulate(fixture->WorldBounds());
    }
    return bounds;
}

// Testing `_simulated` first also guards against a Bullet body that does not exist yet.
bool Body::IsAsleep() const { return _simulated && !_bullet->isActive(); }

void Body::Wake() {
    if (_simulated) _bullet->activate();
}

void Body::Teleport(Transform& transform, const Pose& pose) {
    transform.SetPose(pose.position, pose.rotation);
    if (!IsEnabled()) return;
    // Read back after the write, so `AdoptTransform` finds no difference. `Refresh` would then do
    // nothing, hence the explicit note that the fixtures moved.
    _shown = ShownPose();
    _pose = _lastPose = _written = pose;
    NoteFixtureMoved();
    Wake();
}

void Body::Show(float blend) {
    // Needs an owner. A body at rest takes its exact pose, since blending two equal poses could
    // round. Otherwise, from x = 2 to x = 3 a blend of 0.25 shows 2.25.
    if (!_owner->Interpolate() || _lastPose == _pose) blend = 1.0f;
    const Pose pose = blend == 1.0f ? _pose
                                    : Pose{Lerp(_lastPose.position, _pose.position, blend),
                                           Lerp(_lastPose.rotation, _pose.rotation, blend)};
    const bool draggedByParent = ShownPose() != _shown;
    // A parent that moved carries the transform with it. A kinematic body goes along, but any
    // other is written again to hold its own place in the world.
    if (pose == _written && !(draggedByParent && !_owner->IsKinematic())) return;

    _transform->SetPose(pose.position, pose.rotation);
    _written = pose;
    // What the transform returns may differ slightly from what was asked, so the result is kept
    // too.
    _shown = ShownPose();
}

}  // namespace Engine::Simulation

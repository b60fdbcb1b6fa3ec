/*
 * Holds a limb to a trunk by Bullet's cone-twist constraint. The joint's place in both objects is
 * taken from their poses at construction. `BeginStep` connects once both bodies are ready, and on
 * later steps damps the limb's turning. After a `Disconnect`, the next `BeginStep` may connect
 * again.
 */
#include "engine/physics/simulation/Link.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Space.h"

namespace Engine::Simulation {
namespace {

/// The share of a limb's turning against its trunk that is lost in a step. Without it round limbs roll for ever.
constexpr float JointFriction = 0.15f;

btTransform FromCenterOfMass(const Body& body, const Pose& inObject) {
    // Bullet puts a body's origin at its centre of mass.
    return ToBullet(Pose{inObject.position - body.LocalCenterOfMass(), inObject.rotation});
}

}  // namespace

Link::Link(Ref<Rigidbody> limb, Ref<Rigidbody> trunk, Vector3 axis, float swing, float twist)
    : _limb(std::move(limb)), _trunk(std::move(trunk)), _swing(swing), _twist(twist) {
    // The constraint twists around x, so x is turned onto the given axis.
    _inLimb = {Zero, FromToRotation(Right, axis)};
    _inTrunk = PoseOf(*_trunk->GetTransform()).ToLocal(PoseOf(*_limb->GetTransform()) * _inLimb);
    Space::Current().Add(*this);
}

Link::~Link() {
    Disconnect();
    Space::Current().Remove(*this);
}

void Link::BeginStep() {
    if (!_constraint) return Connect();
    Vector3& turn = _limb->GetBody().angularVelocity;
    // A limb turning at 10 rad/s against a resting trunk drops to 8.5 in one step; the trunk's own
    // turning is left as it is.
    turn = Lerp(turn, _trunk->GetBody().angularVelocity, JointFriction);
}

void Link::Connect() {
    if (!_limb || !_trunk) return;
    Body& limb = _limb->GetBody();
    Body& trunk = _trunk->GetBody();
    if (!limb.IsSimulated() || !trunk.IsEnabled()) return;

    _constraint = std::make_unique<btConeTwistConstraint>(
        trunk.Bullet(), limb.Bullet(), FromCenterOfMass(trunk, _inTrunk), FromCenterOfMass(limb, _inLimb));
    _constraint->setLimit(_swing * DegToRad, _swing * DegToRad, _twist * DegToRad);
    Space::Current().Bullet().addConstraint(_constraint.get());
    limb.links.push_back(this);
    trunk.links.push_back(this);
}

void Link::Disconnect() {
    if (!_constraint) return;
    Space::Current().Bullet().removeConstraint(_constraint.get());
    _constraint.reset();
    // Follows both refs, so the constraint has to go while both rigidbodies still exist.
    std::erase(_limb->GetBody().links, this);
    std::erase(_trunk->GetBody().links, this);
}

}  // namespace Engine::Simulation

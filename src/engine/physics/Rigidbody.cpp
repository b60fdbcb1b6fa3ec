/*
 * Keeps the settings of a rigid body and passes changes on to its simulated body, which exists
 * from construction on. Changes to mass, frozen axes or the kinematic state invalidate that body,
 * while new velocities wake it. Poses, velocities and forces must be finite to get through; others
 * are logged and dropped. Pose getters refresh the space first and fall back to the transform
 * while the component is inactive.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/simulation/Space.h"

namespace Engine {

using Simulation::Space;

namespace {

/// One value that is not a number would spread to every body near it.
template <class Value>
bool IsUsable(const Rigidbody& body, Value value) {
    // One component that is infinite or not a number spoils the whole dot product, so a single
    // test serves vectors and quaternions. Finite values whose squares overflow, such as 1e20, are
    // refused as well.
    if (std::isfinite(glm::dot(value, value))) return true;
    Log::Error("The rigid body of {} was given a value that is not finite.", body.GetObject()->Path());
    return false;
}

}  // namespace

Axes Axes::FromContent(const ContentNode& node) {
    const std::string& letters = node.Text();
    // Order and repetition do not matter: `zx` and `xzz` both choose x and z. Without letters no
    // axis is chosen.
    if (letters.find_first_not_of("xyz") != std::string::npos) node.Fail("expected some of the letters x, y and z");
    const auto has = [&](char letter) { return letters.find(letter) != std::string::npos; };
    return {has('x'), has('y'), has('z')};
}

REGISTER_TYPE(Rigidbody, Component);

void Rigidbody::Describe(Fields<Rigidbody>& fields) {
    fields.Add("mass", &Rigidbody::_mass)
        .Add("drag", &Rigidbody::_drag)
        .Add("angularDrag", &Rigidbody::_angularDrag)
        .Add("centerOfMass", &Rigidbody::_centerOfMass)
        .Add("kinematic", &Rigidbody::_kinematic)
        .Add("useGravity", &Rigidbody::_useGravity)
        .Add("interpolate", &Rigidbody::_interpolate)
        .Add("projectile", &Rigidbody::_projectile)
        .Add("freezePosition", &Rigidbody::_freezePosition)
        .Add("freezeRotation", &Rigidbody::_freezeRotation);
}

Rigidbody::Rigidbody() : _body(std::make_unique<Simulation::Body>(this)) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    _body->Invalidate();
}

Vector3 Rigidbody::CenterOfMass() const {
    Space::Refreshed();
    return _centerOfMass.value_or(_body->LocalCenterOfMass());
}

void Rigidbody::SetCenterOfMass(Vector3 center) {
    _centerOfMass = center;
    _body->Invalidate();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == _kinematic) return;
    _kinematic = kinematic;
    // Halts on switching on alone; switching off leaves the velocity as it is.
    if (kinematic) _body->Halt();
    _body->Invalidate();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    _body->Wake();
}

void Rigidbody::SetFrozenPosition(Axes axes) {
    // Stores the new axes and compares the old ones in one go, so that setting the same axes again
    // does not invalidate the body.
    if (std::exchange(_freezePosition, axes) != axes) _body->Invalidate();
}

void Rigidbody::SetFrozenRotation(Axes axes) {
    if (std::exchange(_freezeRotation, axes) != axes) _body->Invalidate();
}

Vector3 Rigidbody::Position() const {
    Space::Refreshed();
    return IsActiveAndEnabled() ? _body->GetPose().position : GetTransform()->Position();
}

void Rigidbody::SetPosition(Vector3 position) {
    // A teleport takes a whole pose, so the current rotation is read back and kept.
    if (IsUsable(*this, position)) _body->Teleport(*GetTransform(), {position, Rotation()});
}

Quaternion Rigidbody::Rotation() const {
    Space::Refreshed();
    return IsActiveAndEnabled() ? _body->GetPose().rotation : GetTransform()->Rotation();
}

void Rigidbody::SetRotation(Quaternion rotation) {
    if (IsUsable(*this, rotation)) _body->Teleport(*GetTransform(), {Position(), rotation});
}

void Rigidbody::MovePosition(Vector3 position) {
    // An inactive body has no next step to travel in, so it is put there at once.
    if (!IsActiveAndEnabled()) return SetPosition(position);
    if (IsUsable(*this, position)) _body->MoveTo(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!IsActiveAndEnabled()) return SetRotation(rotation);
    if (IsUsable(*this, rotation)) _body->TurnTo(rotation);
}

Vector3 Rigidbody::Velocity() const { return _body->velocity; }

void Rigidbody::SetVelocity(Vector3 velocity) {
    // Returning before the wake lets a resting body stay asleep when the same velocity is written
    // every frame.
    if (!IsUsable(*this, velocity) || velocity == _body->velocity) return;
    _body->velocity = velocity;
    _body->Wake();
}

Vector3 Rigidbody::AngularVelocity() const { return _body->angularVelocity; }

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!IsUsable(*this, velocity) || velocity == _body->angularVelocity) return;
    _body->angularVelocity = velocity;
    _body->Wake();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (IsUsable(*this, force)) _body->Push(force, Zero, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    Space::Refreshed();
    // The lever arm runs from the centre of mass: 10 N along y, applied 2 m from it along x, give
    // 20 N m about z.
    const Vector3 torque = Cross(position - _body->CenterOfMass(), force);
    // Checking the torque covers both inputs, as a force or position that is not finite makes the
    // cross product so too.
    if (IsUsable(*this, torque)) _body->Push(force, torque, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (IsUsable(*this, torque)) _body->Push(Zero, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) { AddTorque(Rotation() * localTorque, mode); }

void Rigidbody::AddExplosionForce(float force, Vector3 origin, float radius, float upwardsModifier, ForceMode mode) {
    Space::Refreshed();
    const Vector3 point = _body->SolidBounds().ClosestPoint(origin);
    // With a radius of 4 m, a point 1 m away gets 0.75 of the force, and one at 4 m or beyond gets
    // none.
    const float share = radius > 0.0f ? 1.0f - Distance(point, origin) / radius : 1.0f;
    if (share <= 0.0f) return;

    const Vector3 source = origin + Down * upwardsModifier;
    const Vector3 away = Normalized(point - source);
    // If the nearest point lies on the source there is no direction away from it, and the push
    // goes up.
    AddForceAtPosition((away == Zero ? Up : away) * force * share, point, mode);
}

bool Rigidbody::IsSleeping() const { return _body->IsAsleep(); }

void Rigidbody::OnEnabled() {
    _body->Enable(*GetTransform());
    RegroupColliders();
}

void Rigidbody::OnDisabled() {
    _body->Disable();
    RegroupColliders();
}

void Rigidbody::OnParentChanged() { _body->Invalidate(); }

// Switching this body on or off changes which rigid body is the nearest for the colliders below,
// so their fixtures let go of the old one. Nested bodies are invalidated because their outermost
// body may now be another.
void Rigidbody::RegroupColliders() {
    for (const Ref<Collider>& collider : GetAllInChildren<Collider>()) collider->GetFixture().Detach();
    for (const Ref<Rigidbody>& nested : GetAllInChildren<Rigidbody>()) nested->_body->Invalidate();
}

}  // namespace Engine

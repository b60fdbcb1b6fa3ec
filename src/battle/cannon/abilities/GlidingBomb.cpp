/*
 * Switches a physics bullet between hanging and falling by one flag. While attached, the body is
 * kinematic and the frame, contact and physics handlers do nothing; Set passes on the damage,
 * returns the body to physics and clears the flag. After that, physics steps turn the stick input
 * into added velocity.
 */
#include "battle/cannon/abilities/GlidingBomb.h"

#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

namespace {

// The result is not normalised: with the nose 60 degrees down, the forward part has length 0.5 and
// pushes half as hard.
Vector3 Flat(Vector3 direction) { return {direction.x, 0, direction.z}; }

}  // namespace

REGISTER_TYPE(GlidingBomb, PhysicsBullet);

void GlidingBomb::Describe(Fields<GlidingBomb>& fields) {
    fields.Add("acceleration", &GlidingBomb::_acceleration).Required("camera", &GlidingBomb::_camera);
}

void GlidingBomb::OnCreated() { SetBulletType(BulletType::BombingHeavy); }

void GlidingBomb::SetAttached() {
    Rigidbody& body = *RigidBody();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    body.SetInterpolate(false);
    IsAttached = true;
}

void GlidingBomb::Set(const DamagePtr& damageData, const PhysicsBulletData& data) {
    PhysicsBullet::Set(damageData, data);
    if (const auto explosion = ExplodingBehaviour()) explosion->SetDamage(damageData);
    Rigidbody& body = *RigidBody();
    body.SetKinematic(false);
    body.SetUseGravity(true);
    body.SetInterpolate(true);
    IsAttached = false;
}

// Under the plane it neither ages nor hits anything.
void GlidingBomb::OnFrame() {
    if (!IsAttached) PhysicsBullet::OnFrame();
}

void GlidingBomb::OnContact(const Contact& contact) {
    if (!IsAttached) PhysicsBullet::OnContact(contact);
}

void GlidingBomb::OnPhysicsStep() {
    if (IsAttached) return;
    PhysicsBullet::OnPhysicsStep();
    if (!Input) return;
    // Both axes are flattened, so steering never adds vertical speed.
    const Vector3 push = Flat(GetTransform()->Forward()) * Input->y + Flat(GetTransform()->Right()) * Input->x;
    Rigidbody& body = *RigidBody();
    body.SetVelocity(body.Velocity() + push * (Time::PhysicsStep * _acceleration));
}

}  // namespace GameCore

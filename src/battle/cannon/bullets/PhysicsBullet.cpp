/*
 * Sets a pooled shell moving and, if it started beside its aimed path, lets it drift back onto it.
 */
#include "battle/cannon/bullets/PhysicsBullet.h"

#include "engine/content/Fields.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PhysicsBullet, BulletBase);

Ref<PhysicsBullet> PhysicsBullet::Take(std::string_view name, Vector3 position, Quaternion rotation) {
    return TakeOf<PhysicsBullet>(name, position, rotation);
}

void PhysicsBullet::Set(const DamagePtr&, const PhysicsBulletData& data) {
    RigidBody()->SetVelocity(data.velocity);
    if (data.offsetDuration > 0) StartRoutine(CorrectOffset(data.offset / data.offsetDuration, data.offsetDuration));
}

// With an offset of 0.5 m over 0.25 s, 2 m/s is taken off and later given back. Adding it back,
// instead of restoring the first velocity, keeps what gravity has done meanwhile.
Routine PhysicsBullet::CorrectOffset(Vector3 correction, float seconds) {
    const Ref<Rigidbody> body = RigidBody();
    body->SetVelocity(body->Velocity() - correction);
    co_await Seconds(seconds);
    if (!body->IsKinematic()) body->SetVelocity(body->Velocity() + correction);
}

}  // namespace GameCore

/*
 * Throws a spent case with physics and gives it back to the shared pool when its lifetime is over.
 * Force wakes the object and restarts its clock, OnFrame counts the time, and Destroy ends the
 * flight.
 */
#include "battle/cannon/gun/Sleeve.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(Sleeve, Component);

void Sleeve::Describe(Fields<Sleeve>& fields) { fields.Add("lifeTime", &Sleeve::_lifeTime); }

Ref<Sleeve> Sleeve::GetTemplate(std::string_view name) {
    return Resources::Load<Sleeve>(fmt::format("Sleeves/{}", name));
}

Ref<Rigidbody> Sleeve::RigidBody() const {
    // Looked up at the first use and kept for later throws.
    if (!rigidBody) rigidBody = Get<Rigidbody>();
    return rigidBody;
}

void Sleeve::Force(Vector3 direction, float force) {
    GetObject()->SetActive(true);
    currentlifeTime = 0;
    RigidBody()->AddForce(direction * force);
    RigidBody()->AddTorque(GetTransform()->Up() * force);
}

void Sleeve::OnFrame() {
    currentlifeTime += Time::Delta();
    if (currentlifeTime > _lifeTime) Destroy();
}

// Both velocities are zeroed because the same body is thrown again, and a new force adds to
// whatever motion is left.
void Sleeve::Destroy() {
    RigidBody()->SetVelocity({});
    RigidBody()->SetAngularVelocity({});
    GetObject()->SetActive(false);
    Pool->Return(this);
}

}  // namespace GameCore

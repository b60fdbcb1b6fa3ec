/*
 * Finds the colliders in a sphere round the object and pushes the bodies they belong to, on demand
 * or each time the component is enabled.
 */
#include "toolkit/physics/ExplosionForce.h"

#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(ExplosionForce, Component);

void ExplosionForce::Describe(Fields<ExplosionForce>& fields) {
    fields.Add("range", &ExplosionForce::range)
        .Add("force", &ExplosionForce::force)
        .Add("playOnEnable", &ExplosionForce::playOnEnable)
        .Operation("Explode", &ExplosionForce::Explode);
}

void ExplosionForce::OnEnabled() {
    if (playOnEnable) Explode();
}

void ExplosionForce::Explode() {
    const Vector3 origin = GetTransform()->Position();
    const auto radius = static_cast<float>(range);
    std::set<Ref<Rigidbody>> pushed;
    for (const Ref<Collider>& collider : Physics::OverlapSphere(origin, radius)) {
        const Ref<Rigidbody> body = collider->AttachedRigidbody();
        // A body with several colliders is found several times; the failed insertion on a repeat
        // keeps it from being pushed twice. Colliders without a body are passed over.
        if (!body || body->GetObject() == GetObject() || !pushed.insert(body).second) continue;
        body->AddExplosionForce(static_cast<float>(force), origin, radius);
    }
}

}  // namespace GameCore

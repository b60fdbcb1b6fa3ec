/*
 * Checks the body's speed on each physics step and starts or stops the particle system as it
 * crosses a small threshold.
 */
#include "battle/cannon/environment/VehicleMovementVFX.h"

#include "engine/content/Fields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/ParticleSystem.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(VehicleMovementVFX, Component);

void VehicleMovementVFX::Describe(Fields<VehicleMovementVFX>& fields) {
    fields.Required("ridigbody", &VehicleMovementVFX::_ridigbody)
        .Required("particles", &VehicleMovementVFX::_particles);
}

void VehicleMovementVFX::OnPhysicsStep() {
    constexpr float MovingSpeed = 0.1f;  ///< m/s

    const float speed = Length(_ridigbody->Velocity());
    // The emitting checks keep Play and Stop from being called again on every step. At exactly the
    // threshold neither branch runs, so the particles stay as they are.
    if (speed > MovingSpeed && !_particles->IsEmitting()) {
        _particles->Play();
    } else if (speed < MovingSpeed && _particles->IsEmitting()) {
        _particles->Stop();
    }
}

}  // namespace GameCore

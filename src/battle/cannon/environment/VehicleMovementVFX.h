#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class ParticleSystem;
class Rigidbody;

}  // namespace Engine

namespace GameCore {

/// Runs a vehicle's dust or exhaust only while it moves.
class VehicleMovementVFX : public Engine::Component {
public:
    static void Describe(Engine::Fields<VehicleMovementVFX>& fields);

protected:
    void OnPhysicsStep() override;

private:
    Engine::Ref<Engine::Rigidbody> _ridigbody;
    Engine::Ref<Engine::ParticleSystem> _particles;
};

}  // namespace GameCore

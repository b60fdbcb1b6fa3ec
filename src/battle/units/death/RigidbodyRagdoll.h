#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {

/// Switches all the rigid bodies and colliders on and below its object between limp and still.
class RigidbodyRagdoll : public Engine::Component {
public:
    static void Describe(Engine::Fields<RigidbodyRagdoll>& fields);

    /// With a delay the limbs first fall through everything for that long.
    void SetOn(std::optional<float> enableColliderDelaySec = {});
    void SetOff();

    /// Throws it away from a blast, spinning.
    void AddExplosionForce(Engine::Vector3 origin, float force, float explosionRange);

private:
    Engine::Routine EnableCollidersAfter(float delaySec);
    void SetLimp(bool limp);
    void SetCollidersEnabled(bool enabled);

    Engine::Ref<Engine::Rigidbody> _forceTargetBody;
    float _upwardsModifier = 5;  ///< m
    float _forceMultiplier = 50;
    Engine::RoutineHandle _delayedCollidersEnable;
};

/// Stills a ragdoll some time after each activation.
class RagdollDisabler : public Engine::Component {
public:
    static void Describe(Engine::Fields<RagdollDisabler>& fields);

protected:
    void OnEnabled() override;

private:
    Engine::Routine DisableLater();

    float delay = 0;  ///< s
    Engine::Ref<RigidbodyRagdoll> ragdoll;
};

}  // namespace GameCore

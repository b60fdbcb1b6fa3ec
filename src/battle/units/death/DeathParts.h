#pragma once

#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/content/Bindings.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

namespace Vuroza::UnitComponents {

/// Switches objects at its unit's death, and then lowers its own whole object into the ground. In content it is a
/// `SinkingDeathHandler`. A revival undoes only the switching.
class DeathHandler : public Engine::Component, public GameCore::IDeathable, public GameCore::IReviveable {
public:
    static void Describe(Engine::Fields<DeathHandler>& fields);

    void Death() override;
    void Revive() override;
    /// For authored triggers.
    void SwitchToDestroyed() { Death(); }
    void SwitchToRevived() { Revive(); }

private:
    Engine::Routine Sink();
    float RandomTilt() const;

    std::vector<Engine::Ref<Engine::SceneObject>> _disableOnDeath;
    std::vector<Engine::Ref<Engine::SceneObject>> _enableOnDeath;
    Engine::Bindings _onDeath;
    Engine::Bindings _onRevive;
    bool _hideUnderground = true;
    float _hideDepth = 3;  ///< m, along its own up axis
    float _hideDelaySec = 5;
    float _hideTimeSec = 3;
    bool _canRotate = false;  ///< keels over as it sinks
    int _minRotation = 5;     ///< degrees either way, about each axis
    int _maxRotation = 30;
};

using SinkingDeathHandler = DeathHandler;

}  // namespace Vuroza::UnitComponents

namespace GameCore {

/// Throws a part of its unit into the air, and leaves it lying where it lands.
class PartFlyOnDeath : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<PartFlyOnDeath>& fields);

    void Death() override;
    void Revive() override;

    float PartMass = 100;  ///< kg
    Engine::Vector3 CenterOfMass;
    /// The share of the force, by a random number from `MinRangeForce` to 1.
    Engine::Curve ForceChance = Engine::Curve::EaseInOut(0, 0, 1, 1);
    float MinRangeForce = 0;
    float Force = 25000;       ///< N s
    float TorqueForce = 2000;  ///< N m, for one physics step
    float FreezeDelaySec = 4;

protected:
    void OnStarted() override;

private:
    Engine::Routine Fly();
    void Throw();
    void Reattach();

    Engine::Ref<Engine::SceneObject> _part;  ///< has a collider, and no rigid body

    Engine::RoutineHandle _flight;
    Engine::Ref<Engine::Rigidbody> _partRigidbody;
    Engine::Ref<Engine::Transform> _defaultPartParent;
    Engine::Vector3 _defaultPartPosition;  ///< local, since the unit may move
    Engine::Quaternion _defaultPartRotation;
};

/// Lets looping effects, such as exhaust, run out when their unit dies.
class DisableParticleLoopingDeathHandler : public Engine::Component, public IDeathable {
public:
    static void Describe(Engine::Fields<DisableParticleLoopingDeathHandler>& fields);

    void Death() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
};

}  // namespace GameCore
